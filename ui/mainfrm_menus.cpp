// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The menu tree, the toolbar and the status bar of the main window.
#include "ui/mainfrm.h"

#include "results/marking.h"
#include "ui/mainfrmimages.h"
#include "ui/statuspanel.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>

namespace twh {

namespace {

QAction* entry(QMenu* menu, const QString& caption, const QKeySequence& shortcut = QKeySequence())
{
    QAction* a = menu->addAction(caption);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    return a;
}

} // namespace

void MainFrm::buildMenus()
{
    m_actions.MnuFile = menuBar()->addMenu(tr("&File"));
    m_actions.MScan = entry(m_actions.MnuFile, tr("&Scan"), QKeySequence(Qt::Key_F5));
    m_actions.MCancel = entry(m_actions.MnuFile, tr("&Cancel"), QKeySequence(Qt::Key_F6));
    m_actions.MnuFile->addSeparator();
    m_actions.MNewSession = entry(m_actions.MnuFile, tr("&New Session"), QKeySequence(Qt::CTRL | Qt::Key_N));
    m_actions.MLoadSession =
        entry(m_actions.MnuFile, tr("&Load Session"), QKeySequence(Qt::CTRL | Qt::Key_L));
    m_actions.MSaveSession =
        entry(m_actions.MnuFile, tr("S&ave Session"), QKeySequence(Qt::CTRL | Qt::Key_S));
    m_actions.MnuFile->addSeparator();
    m_actions.MExport = m_actions.MnuFile->addMenu(tr("&Export"));
    m_actions.MHTML = entry(m_actions.MExport, tr("Export in &HTML"));
    m_actions.MCSV = entry(m_actions.MExport, tr("Export in &CSV"));
    m_actions.MJSON = entry(m_actions.MExport, tr("Export in &JSON"));
    m_actions.MnuFile->addSeparator();
    m_actions.MPicViewer = entry(m_actions.MnuFile, tr("Show &Picture Viewer"));
    m_actions.MPicViewer->setCheckable(true);
    m_actions.MPicViewer->setChecked(true);
    m_actions.MSendToRecycleBin = entry(m_actions.MnuFile, tr("Send to &Recycle Bin"));
    m_actions.MSendToRecycleBin->setCheckable(true);
    m_actions.MSendToRecycleBin->setChecked(true);
    m_actions.MDigestCache = entry(m_actions.MnuFile, tr("Use &Digest Cache"));
    m_actions.MDigestCache->setCheckable(true);
    m_actions.MDigestCache->setChecked(true);
    m_actions.MClearDigestCache = entry(m_actions.MnuFile, tr("Clear Digest Cac&he..."));
    m_actions.MnuFile->addSeparator();
    m_actions.MClose = entry(m_actions.MnuFile, tr("Cl&ose"), QKeySequence(Qt::CTRL | Qt::Key_X));

    m_actions.MAction = menuBar()->addMenu(tr("&Action"));
    m_actions.MMark = m_actions.MAction->addMenu(tr("&Mark"));
    m_actions.MNone = entry(m_actions.MMark, tr("&None"));
    m_actions.MMarkAll = entry(m_actions.MMark, tr("Mark &All"));
    m_actions.MarkSep1 = m_actions.MMark->addSeparator();
    m_actions.MMarkingSelected = entry(m_actions.MMark, tr("Mark &Selected"));
    m_actions.mnuUnMarkSelected = entry(m_actions.MMark, tr("&UnMark Selected"));
    m_actions.MarkSep2 = m_actions.MMark->addSeparator();
    m_actions.MMarkFolder = entry(m_actions.MMark, tr("Mark &Folder"));
    m_actions.MMarkAllDuplicates = entry(m_actions.MMark, tr("Mark All &Duplicates"));
    buildGroupMarkingMenu();
    m_actions.MAction->addSeparator();
    m_actions.MCopyMarkFiles = entry(m_actions.MAction, tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    m_actions.MMoveSelected = entry(m_actions.MAction, tr("Mo&ve "), QKeySequence(Qt::CTRL | Qt::Key_M));
    m_actions.MDelete = entry(m_actions.MAction, tr("&Delete"), QKeySequence(Qt::Key_Delete));
    m_actions.MRename = entry(m_actions.MAction, tr("&Rename"), QKeySequence(Qt::CTRL | Qt::Key_R));
    m_actions.MReplaceWithHardLink = entry(m_actions.MAction, tr("Replace with &Hard Link"));
    m_actions.MReplaceWithClone = entry(m_actions.MAction, tr("Replace with C&lone"));
    m_actions.MAction->addSeparator();
    m_actions.MOpenFile = entry(m_actions.MAction, tr("&Open File"), QKeySequence(Qt::CTRL | Qt::Key_O));
    m_actions.MOpenFolder = entry(m_actions.MAction, tr("Open &Folder"), QKeySequence(Qt::CTRL | Qt::Key_F));
    m_actions.MAction->addSeparator();
    m_actions.MCopyPath =
        entry(m_actions.MAction, tr("Copy &Path to Clipboard"), QKeySequence(Qt::CTRL | Qt::Key_W));
    m_actions.MAction->addSeparator();
    m_actions.MFileProperties =
        entry(m_actions.MAction, tr("File Propert&ies"), QKeySequence(Qt::CTRL | Qt::Key_P));
    m_actions.MAction->addSeparator();
    m_actions.MScanProblems = entry(m_actions.MAction, tr("&Scan Problems..."));
    m_actions.MScanProblems->setEnabled(false); // until a scan leaves problems
    m_actions.MFindMissing = entry(m_actions.MAction, tr("Find Files Missing from Refere&nce..."));
    m_actions.MFindSimilarPictures = entry(m_actions.MAction, tr("Find Similar Pic&tures..."));
    m_actions.MFindDuplicateFolders = entry(m_actions.MAction, tr("Find D&uplicate Folders..."));

    m_actions.MHelp = menuBar()->addMenu(tr("&Help"));
    m_actions.MHelpTopics = entry(m_actions.MHelp, tr("&Help Topics"), QKeySequence(Qt::Key_F1));
    m_actions.MHelp->addSeparator();
    m_actions.MAbout = entry(m_actions.MHelp, tr("&About Twinhound"));

    m_actions.MnuFile->setObjectName(QStringLiteral("MnuFile"));
    m_actions.MExport->setObjectName(QStringLiteral("MExport"));
    m_actions.MAction->setObjectName(QStringLiteral("MAction"));
    m_actions.MMark->setObjectName(QStringLiteral("MMark"));
    m_actions.MHelp->setObjectName(QStringLiteral("MHelp"));

    // While a scan runs the File menu is disabled, which also silences the shortcuts of its
    // entries; F6 must still reach Cancel, so the window carries that entry as well.
    addAction(m_actions.MCancel);

    const std::pair<QAction*, void (MainFrm::*)()> handlers[] = {
        {m_actions.MScan, &MainFrm::MScan_Click},
        {m_actions.MCancel, &MainFrm::MCancel_Click},
        {m_actions.MNewSession, &MainFrm::MNewSession_Click},
        {m_actions.MLoadSession, &MainFrm::MLoadSession_Click},
        {m_actions.MSaveSession, &MainFrm::MSaveSession_Click},
        {m_actions.MHTML, &MainFrm::MHTML_Click},
        {m_actions.MCSV, &MainFrm::MCSV_Click},
        {m_actions.MJSON, &MainFrm::MJSON_Click},
        {m_actions.MPicViewer, &MainFrm::MPicViewer_Click},
        {m_actions.MSendToRecycleBin, &MainFrm::MSendToRecycleBin_Click},
        {m_actions.MDigestCache, &MainFrm::MDigestCache_Click},
        {m_actions.MClearDigestCache, &MainFrm::MClearDigestCache_Click},
        {m_actions.MClose, &MainFrm::MClose_Click},
        {m_actions.MNone, &MainFrm::MNone_Click},
        {m_actions.MMarkAll, &MainFrm::MMarkAll_Click},
        {m_actions.MMarkingSelected, &MainFrm::MMarkingSelected_Click},
        {m_actions.mnuUnMarkSelected, &MainFrm::mnuUnMarkSelected_Click},
        {m_actions.MMarkFolder, &MainFrm::MMarkFolder_Click},
        {m_actions.MMarkAllDuplicates, &MainFrm::MMarkAllDuplicates_Click},
        {m_actions.MCopyMarkFiles, &MainFrm::MCopyMarkFiles_Click},
        {m_actions.MMoveSelected, &MainFrm::MMoveSelected_Click},
        {m_actions.MDelete, &MainFrm::MDelete_Click},
        {m_actions.MRename, &MainFrm::MRename_Click},
        {m_actions.MReplaceWithHardLink, &MainFrm::MReplaceWithHardLink_Click},
        {m_actions.MReplaceWithClone, &MainFrm::MReplaceWithClone_Click},
        {m_actions.MOpenFile, &MainFrm::MOpenFile_Click},
        {m_actions.MOpenFolder, &MainFrm::MOpenFolder_Click},
        {m_actions.MCopyPath, &MainFrm::MCopyPath_Click},
        {m_actions.MFileProperties, &MainFrm::MFileProperties_Click},
        {m_actions.MScanProblems, &MainFrm::MScanProblems_Click},
        {m_actions.MFindMissing, &MainFrm::MFindMissing_Click},
        {m_actions.MFindSimilarPictures, &MainFrm::MFindSimilarPictures_Click},
        {m_actions.MFindDuplicateFolders, &MainFrm::MFindDuplicateFolders_Click},
        {m_actions.MHelpTopics, &MainFrm::MHelpTopics_Click},
        {m_actions.MAbout, &MainFrm::MAbout_Click},
    };
    for (const auto& [action, handler] : handlers)
        connect(action, &QAction::triggered, this, handler);
}

void MainFrm::buildToolbar()
{
    const std::pair<int, QString> buttons[] = {
        {1, tr("Scan")},   {2, tr("Cancel")}, {4, tr("Mark")},    {5, tr("Copy")},    {6, tr("Move")},
        {7, tr("Delete")}, {8, tr("Rename")}, {10, tr("Export")}, {11, tr("Viewer")}, {12, tr("Recycle")},
    };
    // Buttons 1, 2, 4, 5, 6, 7, 8 and 10 show the images 1 to 8; 11 and 12 show their switch
    // (on until the settings are read).
    const int image[] = {0, 1, 2, 0, 3, 4, 5, 6, 7, 0, 8, 0, 0};
    for (const auto& [index, caption] : buttons) {
        if (index == 4 || index == 10)
            m_actions.toolButton[static_cast<std::size_t>(index - 1)] = m_Toolbar1->addSeparator();
        const QIcon icon = index == 11   ? viewerSwitchIcon(true)
                           : index == 12 ? recycleSwitchIcon(true)
                                         : imageListIcon(image[index]);
        QAction* a = m_Toolbar1->addAction(icon, caption);
        connect(a, &QAction::triggered, this, [this, i = index] { Toolbar1_ButtonClick(i); });
        m_actions.toolButton[static_cast<std::size_t>(index)] = a;
    }
    m_actions.toolButton[3]->setObjectName(QStringLiteral("Toolbar1Separator3"));
    m_actions.toolButton[9]->setObjectName(QStringLiteral("Toolbar1Separator9"));
}

void MainFrm::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(true);
    for (int p = 1; p <= 5; ++p) {
        auto* label = new StatusPanel(bar);
        label->setObjectName(QStringLiteral("Panel%1").arg(p));
        // Panel 1 takes the room the others leave.
        bar->addPermanentWidget(label, p == 1 ? 1 : 0);
        m_panel[static_cast<std::size_t>(p)] = label;
    }
    // During the comparison and the loading, beside the first panel.
    m_progressBar = new QProgressBar(bar);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar"));
    m_progressBar->setAccessibleName(tr("Progress"));
    m_progressBar->setRange(0, ProgressSteps);
    // Wide enough for its longest text ("100% - 0:00:00 left"), also translated.
    const QString longest =
        progressFormat(QStringLiteral("00:00:00")).replace(QStringLiteral("%p"), QStringLiteral("100"));
    m_progressBar->setFixedWidth(m_progressBar->fontMetrics().horizontalAdvance(longest) + 40);
    m_progressBar->setVisible(false);
    bar->insertPermanentWidget(1, m_progressBar);
    m_panel[1]->setText(tr("Add search path and click on the scan button to start search."));
    m_panel[5]->setText(QStringLiteral("00:00:00"));
    m_panel[5]->setAlignment(Qt::AlignCenter);
}

void MainFrm::EnableMenus(bool enable)
{
    m_actions.MScan->setEnabled(enable);
    m_actions.MNewSession->setEnabled(enable);
    m_actions.MSaveSession->setEnabled(enable);
    m_actions.MLoadSession->setEnabled(enable);
    m_actions.MExport->menuAction()->setEnabled(enable);
    m_actions.MClose->setEnabled(enable);
    m_actions.MAction->menuAction()->setEnabled(enable);
    m_actions.MHelp->menuAction()->setEnabled(enable);
    m_actions.MnuFile->menuAction()->setEnabled(enable);
}

// After a scan whose stage ran: the content and same-name methods offer the group-wise marking
// commands and the link commands, the zero-size listing (which has no groups) only "Mark All".
void MainFrm::showMarkingMenusFor(Method method)
{
    const MarkMenuItems items = markMenuItemsFor(method);
    m_actions.MNone->setVisible(items.MNone);
    m_actions.MMarkAll->setVisible(items.MMarkAll);
    m_actions.MarkSep1->setVisible(items.MarkSep1);
    m_actions.MMarkingSelected->setVisible(items.MMarkingSelected);
    m_actions.mnuUnMarkSelected->setVisible(items.mnuUnMarkSelected);
    m_actions.MarkSep2->setVisible(items.MarkSep2);
    m_actions.MMarkFolder->setVisible(items.MMarkFolder);
    m_actions.MMarkAllDuplicates->setVisible(items.MMarkAllDuplicates);
    const bool groups = method != Method::ZeroSize;
    m_actions.MReplaceWithHardLink->setVisible(groups);
    m_actions.MReplaceWithClone->setVisible(groups);
    showGroupMarkingMenus(groups);
}

} // namespace twh
