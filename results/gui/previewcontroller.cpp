// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/gui/previewcontroller.h"

#include "platform/bytepath.h"
#include "platform/dialogs.h"
#include "platform/gui/twips.h"
#include "platform/gui/windowplacement.h"
#include "results/gui/fileinfofrm.h"
#include "results/resultmodel.h"
#include "session/settingsstore.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace twh {

PreviewController::PreviewController(QWidget* mainWindow, QWidget* resultList, Dialogs& dialogs,
                                     SettingsStore& settings, QObject* parent)
    : QObject(parent), m_mainWindow(mainWindow), m_resultList(resultList), m_dialogs(dialogs),
      m_settings(settings)
{
    if (m_mainWindow) {
        m_mainWindowPlace = m_mainWindow->pos();
        m_mainWindow->installEventFilter(this);
    }
}

// The viewer follows the main window as the user drags it.
bool PreviewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_mainWindow && event->type() == QEvent::Move) {
        const QPoint now = m_mainWindow->pos();
        if (m_viewer && m_viewer->isVisible() && platformPlacesWindows())
            m_viewer->move(m_viewer->pos() + (now - m_mainWindowPlace));
        m_mainWindowPlace = now;
    }
    return QObject::eventFilter(watched, event);
}

PreviewController::~PreviewController()
{
    closeViewer();
}

bool PreviewController::toggle()
{
    if (m_on)
        closeViewer();
    setAndSave(!m_on);
    return m_on;
}

void PreviewController::setAndSave(bool on)
{
    m_on = on;
    emit viewerSwitched(on);
    if (!m_settings.saveViewerOn(on)) {
        MessageRequest error;
        error.text = tr("The setting \"Show Picture Viewer\" could not be saved: ") + m_settings.errorText();
        error.title = tr("Error");
        error.icon = MsgIcon::Warning;
        m_dialogs.message(error);
    }
}

bool PreviewController::isPictureName(const std::string& name)
{
    const QString lower = displayText(name).toLower();
    if (PictureExtensions.contains(lower.right(4)))
        return true;
    const qsizetype dot = lower.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && MoreExtensions.contains(lower.mid(dot + 1));
}

void PreviewController::preview(const ResultModel& model, int position)
{
    if (position < 0 || position >= model.rowCount())
        return;
    const ResultRow& row = model.rowAt(position);
    const ResultSet& set = model.results();
    // A row of the picture search is shown beside its group's reference.
    if (set.pictures && row.picture != 0 && isOn() && isPictureName(row.name)) {
        const PictureInfo& info = (*set.pictures)[row.picture - 1];
        if (!info.isReference) {
            for (const ResultRow& other : set.rows) {
                if (other.group == row.group && other.picture != 0 &&
                    (*set.pictures)[other.picture - 1].isReference) {
                    previewPair(set.fullPath(other), row.name, set.fullPath(row));
                    return;
                }
            }
        }
    }
    preview(row.name, set.fullPath(row));
}

void PreviewController::previewPair(const std::string& referencePath, const std::string& name,
                                    const std::string& fullPath)
{
    preview(name, fullPath);
    if (m_viewer && m_viewer->isVisible()) {
        m_viewer->LoadPair(referencePath, fullPath);
        // The pair may have widened the window: it is placed again beside the main window.
        if (platformPlacesWindows())
            m_viewer->move(viewerPlace());
    }
}

void PreviewController::preview(const std::string& name, const std::string& fullPath)
{
    if (!isOn())
        return;
    if (!isPictureName(name)) {
        if (m_viewer)
            m_viewer->hide();
        return;
    }
    if (!m_viewer) {
        m_viewer = new FileInfoFrm(m_dialogs, m_mainWindow);
        m_viewer->setKeyTarget(m_resultList);
        connect(m_viewer.data(), &FileInfoFrm::closedByUser, this, &PreviewController::viewerClosedByUser);
    }
    m_viewer->LoadPic(fullPath);
    if (!m_viewer->isVisible()) {
        // The frame's width is known only once the window is shown: place it before (so it
        // appears where it belongs) and again after, with the real width.
        if (platformPlacesWindows())
            m_viewer->move(viewerPlace());
        m_viewer->show();
        if (platformPlacesWindows())
            m_viewer->move(viewerPlace());
        if (m_mainWindow)
            m_mainWindow->activateWindow();
    }
}

QPoint PreviewController::viewerPlace() const
{
    if (!m_mainWindow)
        return QPoint();
    QSize viewerSize = m_viewer ? m_viewer->frameGeometry().size()
                                : QSize(twipsToPixels(FileInfoFrm::ClientWidthTwips, m_mainWindow),
                                        twipsToPixels(FileInfoFrm::ClientHeightTwips, m_mainWindow));
    // Until the window manager has framed the viewer, its frame is a guess: a title bar and a
    // thin border.
    if (!m_viewer || m_viewer->frameGeometry() == m_viewer->geometry())
        viewerSize += QSize(8, m_mainWindow->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8);
    const QRect main = m_mainWindow->frameGeometry();
    const int top = m_resultList ? m_resultList->mapToGlobal(QPoint(0, 0)).y() : main.top();
    QPoint place(main.right() + 1, top);
    const QScreen* screen = m_mainWindow->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    if (!area.isValid())
        return place;
    if (place.x() + viewerSize.width() > area.right() + 1)
        place.setX(main.left() + main.width() -
                   (viewerSize.width() + twipsToPixels(ViewerMarginTwips, m_mainWindow)));
    place.setX(
        std::clamp(place.x(), area.left(), std::max(area.left(), area.right() + 1 - viewerSize.width())));
    place.setY(
        std::clamp(place.y(), area.top(), std::max(area.top(), area.bottom() + 1 - viewerSize.height())));
    return place;
}

FileInfoFrm* PreviewController::viewer() const
{
    return m_viewer.data();
}

void PreviewController::closeViewer()
{
    if (m_viewer) {
        FileInfoFrm* viewer = m_viewer.data();
        m_viewer = nullptr;
        viewer->closeByProgram();
    }
}

void PreviewController::viewerClosedByUser(bool disableViewer)
{
    // The window deletes itself; the next preview makes a new one.
    m_viewer = nullptr;
    if (disableViewer)
        setAndSave(false);
}

} // namespace twh
