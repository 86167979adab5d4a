// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the main window opens, how it is kept inside its screen, and the place and size it
// remembers between runs.
#include "platform/clock.h"
#include "platform/gui/windowplacement.h"
#include "session/settingsstore.h"
#include "ui/mainfrm.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace twh {

namespace {

// The window opens at this size, in twips.
constexpr int OpeningWidth = 12300;
constexpr int OpeningHeight = 9000;
// The least room the content needs, in twips: the fixed controls reach 11820 to the right, and
// the result list starts at 2205 below the menu bar; a few of its rows below that.
constexpr int ContentWidth = 11900;
constexpr int ContentHeight = 2205 + 1500;

// The frame's width at each side. Under a fractional scale the logical margins are the device
// pixels' rounded down: a pixel more on each framed side keeps the frame's last row on screen.
QMargins marginsOf(const QRect& frame, const QRect& inner, qreal devicePixelRatio)
{
    QMargins m(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
               frame.bottom() - inner.bottom());
    if (m.isNull() || devicePixelRatio == std::floor(devicePixelRatio))
        return m;
    auto more = [](int side) { return side > 0 ? side + 1 : side; };
    return {more(m.left()), more(m.top()), more(m.right()), more(m.bottom())};
}

} // namespace

QRect MainFrm::fitIntoArea(const QRect& wanted, const QRect& area, const QMargins& frame)
{
    const QRect room = area.marginsRemoved(frame);
    if (room.isEmpty())
        return wanted;
    QRect r(wanted.topLeft(), wanted.size().boundedTo(room.size()));
    r.moveLeft(std::clamp(r.left(), room.left(), room.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), room.top(), room.bottom() + 1 - r.height()));
    return r;
}

QSize MainFrm::contentMinimum() const
{
    return {px(ContentWidth), px(ContentHeight) + menuBar()->sizeHint().height() + statusBar()->height()};
}

// The window opens where it was last closed, at its last size, or else at the size its
// controls were drawn for, centred; either way inside the available area of its screen (a
// scaled desktop may have fewer pixels than the drawn size needs). A remembered size smaller
// than the controls need (a run with a smaller font or another language) grows to it.
void MainFrm::applyOpeningGeometry()
{
    m_geometryTimer = m_clock.makeTimer(500, true, [this] { storeGeometry(); });

    auto stored = [this](const QString& key) { return m_settings.getNumber(WindowSection, key, -1); };
    const int width = stored(QStringLiteral("Width"));
    const int height = stored(QStringLiteral("Height"));
    const bool remembered = width > 0 && height > 0;
    const bool placed = remembered && platformPlacesWindows() &&
                        !m_settings.get(WindowSection, QStringLiteral("Left")).isEmpty();
    QRect wanted(stored(QStringLiteral("Left")), stored(QStringLiteral("Top")), width, height);
    if (remembered)
        wanted.setSize(wanted.size().expandedTo(contentMinimum()));
    else
        wanted = QRect(0, 0, px(OpeningWidth), px(OpeningHeight));
    QScreen* place = placed ? QGuiApplication::screenAt(wanted.center()) : nullptr;
    if (!place)
        place = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!place) {
        resize(wanted.size());
        return;
    }
    const QRect area = place->availableGeometry();
    if (!placed)
        wanted.moveCenter(area.center());
    // The frame is not known before the window manager has framed the window: allow for a
    // title bar until then (fitOnScreen measures the real one).
    const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8;
    const QRect r = fitIntoArea(wanted, area, QMargins(4, title, 4, 4));
    resize(r.size());
    if (platformPlacesWindows())
        move(r.topLeft());
    m_openingSize = r.size();
    if (stored(QStringLiteral("Maximized")) == 1)
        setWindowState(windowState() | Qt::WindowMaximized);
}

// Fits the window again once its frame is known, and whenever its screen, the screen's
// available area or its scale changes: the frame with the window manager's decorations lies
// inside the available area.
void MainFrm::placementEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
        // The window manager frames the window after it is shown; its first move or
        // activation after that carries the frame.
        if (m_fitUntilFramed)
            queueFit();
        break;
    case QEvent::ScreenChangeInternal:
        watchScreen();
        queueFit();
        break;
    default:
        break;
    }
}

void MainFrm::watchScreen()
{
    for (const QMetaObject::Connection& c : m_screenConnections)
        disconnect(c);
    m_screenConnections.clear();
    QScreen* s = screen();
    if (!s)
        return;
    auto refit = [this] {
        m_fitUntilFramed = true;
        queueFit();
    };
    m_screenConnections.push_back(connect(s, &QScreen::availableGeometryChanged, this, refit));
    m_screenConnections.push_back(connect(s, &QScreen::geometryChanged, this, refit));
    m_screenConnections.push_back(connect(s, &QScreen::logicalDotsPerInchChanged, this, [this, refit] {
        computeLayoutDpi();
        placeControls();
        Form_Resize();
        refit();
    }));
}

void MainFrm::queueFit()
{
    if (m_fitQueued)
        return;
    m_fitQueued = true;
    QTimer::singleShot(0, this, &MainFrm::fitOnScreen);
}

void MainFrm::fitOnScreen()
{
    m_fitQueued = false;
    QScreen* s = screen();
    if (!s || !isVisible() || isMaximized() || isFullScreen() || isMinimized())
        return;
    // A size given by a caller before the window was shown is theirs.
    if (size() != m_openingSize)
        return;
    const QRect inner = geometry();
    QMargins margins = marginsOf(frameGeometry(), inner, devicePixelRatioF());
    if (!margins.isNull())
        m_fitUntilFramed = false;
    else if (m_fitUntilFramed)
        margins = QMargins(4, style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8, 4, 4);
    QRect r = fitIntoArea(inner, s->availableGeometry(), margins);
    if (r.size() != inner.size()) {
        resize(r.size());
        m_openingSize = r.size();
        fitResultColumns(r.width());
    }
    if (platformPlacesWindows() && r.topLeft() != inner.topLeft())
        move(r.topLeft() - QPoint(margins.left(), margins.top()));
}

void MainFrm::geometryChanged()
{
    if (m_geometryTimer && isVisible() && !isMinimized() && m_activated && !m_unloaded)
        m_geometryTimer->start();
}

// Where the platform cannot tell a window's place (Wayland), only the size is written, and the
// place an X11 run stored is kept for that run.
void MainFrm::storeGeometry()
{
    const bool maximized = isMaximized();
    const bool placed = platformPlacesWindows();
    std::vector<SettingsStore::Entry> entries;
    auto keep = [&](const char* key) {
        const QString k = QString::fromLatin1(key);
        const QString text = m_settings.get(WindowSection, k);
        if (!text.isEmpty())
            entries.push_back({k, text});
    };
    if (maximized) {
        // The place to come back to when the maximized window is restored.
        for (const char* key : {"Left", "Top", "Width", "Height"})
            keep(key);
    } else {
        if (placed) {
            entries = {{QStringLiteral("Left"), QString::number(x())},
                       {QStringLiteral("Top"), QString::number(y())}};
        } else {
            keep("Left");
            keep("Top");
        }
        entries.push_back({QStringLiteral("Width"), QString::number(width())});
        entries.push_back({QStringLiteral("Height"), QString::number(height())});
    }
    entries.push_back({QStringLiteral("Maximized"), maximized ? QStringLiteral("1") : QStringLiteral("0")});
    m_settings.replaceSection(WindowSection, entries);
}

} // namespace twh
