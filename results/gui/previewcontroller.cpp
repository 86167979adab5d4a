// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/gui/previewcontroller.h"

#include "platform/bytepath.h"
#include "platform/dialogs.h"
#include "platform/gui/twips.h"
#include "results/gui/fileinfofrm.h"
#include "results/resultmodel.h"
#include "session/settingsstore.h"

#include <QMainWindow>
#include <QWidget>

namespace twh {

PreviewController::PreviewController(QWidget* mainWindow, QWidget* resultList, Dialogs& dialogs,
                                     SettingsStore& settings, QObject* parent)
    : QObject(parent), m_mainWindow(mainWindow), m_resultList(resultList), m_dialogs(dialogs),
      m_settings(settings)
{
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
    preview(row.name, model.results().fullPath(row));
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
        connect(m_viewer.data(), &FileInfoFrm::closedByUser, this, &PreviewController::viewerClosedByUser);
    }
    m_viewer->LoadPic(fullPath);
    if (!m_viewer->isVisible()) {
        // The frame's width is known only once the window is shown: place it before (so it
        // appears where it belongs) and again after, with the real width.
        m_viewer->move(viewerPlace());
        m_viewer->show();
        m_viewer->move(viewerPlace());
        if (m_mainWindow)
            m_mainWindow->activateWindow();
    }
}

QPoint PreviewController::viewerPlace() const
{
    if (!m_mainWindow)
        return QPoint();
    const int viewerWidth = m_viewer ? m_viewer->frameGeometry().width()
                                     : twipsToPixels(FileInfoFrm::ClientWidthTwips, m_mainWindow);
    const int left = m_mainWindow->frameGeometry().width() -
                     (viewerWidth + twipsToPixels(ViewerMarginTwips, m_mainWindow));
    // The list's top in the window's client area, below the menu bar and the toolbar's edge,
    // as the window lays its controls out.
    int top = 0;
    if (m_resultList) {
        QWidget* client = m_mainWindow;
        if (auto* main = qobject_cast<QMainWindow*>(m_mainWindow);
            main && main->centralWidget() && main->centralWidget()->isAncestorOf(m_resultList))
            client = main->centralWidget();
        top = client->isAncestorOf(m_resultList) ? m_resultList->mapTo(client, QPoint(0, 0)).y()
                                                 : m_resultList->y();
    }
    return QPoint(left, top);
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
