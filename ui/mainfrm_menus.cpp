// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The menu tree, the toolbar and the status bar of the main window.
#include "ui/mainfrm.h"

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
    m_MnuFile = menuBar()->addMenu(tr("&File"));
    m_MScan = entry(m_MnuFile, tr("&Scan"), QKeySequence(Qt::Key_F5));
    m_MCancel = entry(m_MnuFile, tr("&Cancel"), QKeySequence(Qt::Key_F6));
    m_MnuFile->addSeparator();
    m_MNewSession = entry(m_MnuFile, tr("&New Session"), QKeySequence(Qt::CTRL | Qt::Key_N));
    m_MLoadSession = entry(m_MnuFile, tr("&Load Session"), QKeySequence(Qt::CTRL | Qt::Key_L));
    m_MSaveSession = entry(m_MnuFile, tr("S&ave Session"), QKeySequence(Qt::CTRL | Qt::Key_S));
    m_MnuFile->addSeparator();
    m_MExport = m_MnuFile->addMenu(tr("&Export"));
    m_MHTML = entry(m_MExport, tr("Export in &HTML"));
    m_MCSV = entry(m_MExport, tr("Export in &CSV"));
    m_MnuFile->addSeparator();
    m_MPicViewer = entry(m_MnuFile, tr("Show &Picture Viewer"));
    m_MPicViewer->setCheckable(true);
    m_MPicViewer->setChecked(true);
    m_MSendToRecycleBin = entry(m_MnuFile, tr("Send to &Recycle Bin"));
    m_MSendToRecycleBin->setCheckable(true);
    m_MSendToRecycleBin->setChecked(true);
    m_MDigestCache = entry(m_MnuFile, tr("Use &Digest Cache"));
    m_MDigestCache->setCheckable(true);
    m_MDigestCache->setChecked(true);
    m_MClearDigestCache = entry(m_MnuFile, tr("Clear Digest Cac&he..."));
    m_MnuFile->addSeparator();
    m_MClose = entry(m_MnuFile, tr("Cl&ose"), QKeySequence(Qt::CTRL | Qt::Key_X));

    m_MAction = menuBar()->addMenu(tr("&Action"));
    m_MMark = m_MAction->addMenu(tr("&Mark"));
    m_MNone = entry(m_MMark, tr("&None"));
    m_MMarkAll = entry(m_MMark, tr("Mark &All"));
    m_MarkSep1 = m_MMark->addSeparator();
    m_MMarkingSelected = entry(m_MMark, tr("Mark &Selected"));
    m_mnuUnMarkSelected = entry(m_MMark, tr("&UnMark Selected"));
    m_MarkSep2 = m_MMark->addSeparator();
    m_MMarkFolder = entry(m_MMark, tr("Mark &Folder"));
    m_MMarkAllDuplicates = entry(m_MMark, tr("Mark All &Duplicates"));
    buildGroupMarkingMenu();
    m_MAction->addSeparator();
    m_MCopyMarkFiles = entry(m_MAction, tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    m_MMoveSelected = entry(m_MAction, tr("Mo&ve "), QKeySequence(Qt::CTRL | Qt::Key_M));
    m_MDelete = entry(m_MAction, tr("&Delete"), QKeySequence(Qt::Key_Delete));
    m_MRename = entry(m_MAction, tr("&Rename"), QKeySequence(Qt::CTRL | Qt::Key_R));
    m_MReplaceWithHardLink = entry(m_MAction, tr("Replace with &Hard Link"));
    m_MReplaceWithClone = entry(m_MAction, tr("Replace with C&lone"));
    m_MAction->addSeparator();
    m_MOpenFile = entry(m_MAction, tr("&Open File"), QKeySequence(Qt::CTRL | Qt::Key_O));
    m_MOpenFolder = entry(m_MAction, tr("Open &Folder"), QKeySequence(Qt::CTRL | Qt::Key_F));
    m_MAction->addSeparator();
    m_MCopyPath = entry(m_MAction, tr("Copy &Path to Clipboard"), QKeySequence(Qt::CTRL | Qt::Key_W));
    m_MAction->addSeparator();
    m_MFileProperties = entry(m_MAction, tr("File Propert&ies"), QKeySequence(Qt::CTRL | Qt::Key_P));
    m_MAction->addSeparator();
    m_MScanProblems = entry(m_MAction, tr("&Scan Problems..."));
    m_MScanProblems->setEnabled(false); // until a scan leaves problems
    m_MFindMissing = entry(m_MAction, tr("Find Files Missing from Refere&nce..."));
    m_MFindSimilarPictures = entry(m_MAction, tr("Find Similar Pic&tures..."));

    m_MHelp = menuBar()->addMenu(tr("&Help"));
    m_MHelpTopics = entry(m_MHelp, tr("&Help Topics"), QKeySequence(Qt::Key_F1));
    m_MHelp->addSeparator();
    m_MAbout = entry(m_MHelp, tr("&About Twinhound"));

    m_MnuFile->setObjectName(QStringLiteral("MnuFile"));
    m_MExport->setObjectName(QStringLiteral("MExport"));
    m_MAction->setObjectName(QStringLiteral("MAction"));
    m_MMark->setObjectName(QStringLiteral("MMark"));
    m_MHelp->setObjectName(QStringLiteral("MHelp"));

    // While a scan runs the File menu is disabled, which also silences the shortcuts of its
    // entries; F6 must still reach Cancel, so the window carries that entry as well.
    addAction(m_MCancel);

    const std::pair<QAction*, void (MainFrm::*)()> handlers[] = {
        {m_MScan, &MainFrm::MScan_Click},
        {m_MCancel, &MainFrm::MCancel_Click},
        {m_MNewSession, &MainFrm::MNewSession_Click},
        {m_MLoadSession, &MainFrm::MLoadSession_Click},
        {m_MSaveSession, &MainFrm::MSaveSession_Click},
        {m_MHTML, &MainFrm::MHTML_Click},
        {m_MCSV, &MainFrm::MCSV_Click},
        {m_MPicViewer, &MainFrm::MPicViewer_Click},
        {m_MSendToRecycleBin, &MainFrm::MSendToRecycleBin_Click},
        {m_MDigestCache, &MainFrm::MDigestCache_Click},
        {m_MClearDigestCache, &MainFrm::MClearDigestCache_Click},
        {m_MClose, &MainFrm::MClose_Click},
        {m_MNone, &MainFrm::MNone_Click},
        {m_MMarkAll, &MainFrm::MMarkAll_Click},
        {m_MMarkingSelected, &MainFrm::MMarkingSelected_Click},
        {m_mnuUnMarkSelected, &MainFrm::mnuUnMarkSelected_Click},
        {m_MMarkFolder, &MainFrm::MMarkFolder_Click},
        {m_MMarkAllDuplicates, &MainFrm::MMarkAllDuplicates_Click},
        {m_MCopyMarkFiles, &MainFrm::MCopyMarkFiles_Click},
        {m_MMoveSelected, &MainFrm::MMoveSelected_Click},
        {m_MDelete, &MainFrm::MDelete_Click},
        {m_MRename, &MainFrm::MRename_Click},
        {m_MReplaceWithHardLink, &MainFrm::MReplaceWithHardLink_Click},
        {m_MReplaceWithClone, &MainFrm::MReplaceWithClone_Click},
        {m_MOpenFile, &MainFrm::MOpenFile_Click},
        {m_MOpenFolder, &MainFrm::MOpenFolder_Click},
        {m_MCopyPath, &MainFrm::MCopyPath_Click},
        {m_MFileProperties, &MainFrm::MFileProperties_Click},
        {m_MScanProblems, &MainFrm::MScanProblems_Click},
        {m_MFindMissing, &MainFrm::MFindMissing_Click},
        {m_MFindSimilarPictures, &MainFrm::MFindSimilarPictures_Click},
        {m_MHelpTopics, &MainFrm::MHelpTopics_Click},
        {m_MAbout, &MainFrm::MAbout_Click},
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
            m_toolButton[static_cast<std::size_t>(index - 1)] = m_Toolbar1->addSeparator();
        const QIcon icon = index == 11   ? viewerSwitchIcon(true)
                           : index == 12 ? recycleSwitchIcon(true)
                                         : imageListIcon(image[index]);
        QAction* a = m_Toolbar1->addAction(icon, caption);
        connect(a, &QAction::triggered, this, [this, i = index] { Toolbar1_ButtonClick(i); });
        m_toolButton[static_cast<std::size_t>(index)] = a;
    }
    m_toolButton[3]->setObjectName(QStringLiteral("Toolbar1Separator3"));
    m_toolButton[9]->setObjectName(QStringLiteral("Toolbar1Separator9"));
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
    m_MScan->setEnabled(enable);
    m_MNewSession->setEnabled(enable);
    m_MSaveSession->setEnabled(enable);
    m_MLoadSession->setEnabled(enable);
    m_MExport->menuAction()->setEnabled(enable);
    m_MClose->setEnabled(enable);
    m_MAction->menuAction()->setEnabled(enable);
    m_MHelp->menuAction()->setEnabled(enable);
    m_MnuFile->menuAction()->setEnabled(enable);
}

// After a scan whose stage ran: the content and same-name methods offer the group-wise marking
// commands and the link commands, the zero-size listing (which has no groups) only "Mark All".
void MainFrm::showMarkingMenusFor(Method method)
{
    const bool groups = method != Method::ZeroSize;
    m_MMarkAll->setVisible(!groups);
    m_MMarkAllDuplicates->setVisible(groups);
    m_MMarkingSelected->setVisible(groups);
    m_mnuUnMarkSelected->setVisible(groups);
    m_MMarkFolder->setVisible(groups);
    m_MarkSep1->setVisible(groups);
    m_MarkSep2->setVisible(groups);
    m_MReplaceWithHardLink->setVisible(groups);
    m_MReplaceWithClone->setVisible(groups);
    showGroupMarkingMenus(groups);
}

} // namespace twh
