// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The commands of the main window whose work is done elsewhere: the switches, the file
// operations and the exports (results/), and the slots of the session files, marking, the
// digest cache and the shell actions.
#include "ui/mainfrm.h"

#include "engine/digestcache/digestcache.h"
#include "engine/digestcachehandle.h"
#include "platform/dialogs.h"
#include "results/exportcommands.h"
#include "results/fileoperations.h"
#include "results/gui/fileinfofrm.h"
#include "results/gui/fileoperationsprogress.h"
#include "results/gui/previewcontroller.h"
#include "results/gui/resultview.h"
#include "results/marking.h"
#include "results/resultmodel.h"
#include "results/shellactions.h"
#include "results/toolbardispatch.h"
#include "session/sessioncommands.h"
#include "session/settingsstore.h"
#include "ui/mainfrmcommandhost.h"
#include "ui/searchlist.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QToolButton>
#include <QTreeView>

namespace twh {

// New Session: an empty search with the default options, an empty result list.
void MainFrm::MNewSession_Click()
{
    m_RLV->removeRowShading();
    m_preview->closeViewer();
    m_SearchList->clear();
    m_resultModel->clear();
    forgetScanProblems();
    selectMethod(Method::ByteToByte);
    m_chkProtect->setChecked(true);
    m_chkIncludeHidden->setChecked(false);
    m_cmdRemove->setEnabled(false);
    panel(1)->setText(tr(NewSessionStatusText.toUtf8().constData()));
    panel(2)->setVisible(false);
    panel(3)->setVisible(false);
    panel(4)->setVisible(false);
    panel(5)->setText(QStringLiteral("00:00:00"));
}

void MainFrm::MLoadSession_Click()
{
    carryOut(loadSessionFromMenu(m_dialogs));
}

void MainFrm::MSaveSession_Click()
{
    saveSessionFromMenu(m_dialogs, searchRequest());
}

void MainFrm::carryOut(const SessionLoadPlan& plan)
{
    if (plan.replaceWindow) {
        MNewSession_Click();
        showSearch(plan.request);
    }
    if (plan.message)
        m_dialogs.message(*plan.message);
    if (plan.startScan)
        MScan_Click();
}

void MainFrm::showSearch(const SearchRequest& request)
{
    selectMethod(request.options.method);
    setProtectTag(ProtectTag::ThruFile);
    m_chkProtect->setChecked(request.options.protect);
    setProtectTag(ProtectTag::Direct);
    m_chkIncludeHidden->setChecked(request.options.includeHidden);
    m_SearchList->setLocations(request.locations);
    m_cmdRemove->setEnabled(m_SearchList->count() > 0);
}

void MainFrm::MHTML_Click()
{
    HtmlPageHeader header;
    header.filesPanel = panel(3)->text();
    header.duplicatesPanel = panel(2)->text();
    readVendorSettings(header, m_settings);
    exportHtmlCommand(*m_resultModel, header, m_dialogs, *m_commandHost);
}

void MainFrm::MCSV_Click()
{
    exportCsvCommand(*m_resultModel, m_dialogs, *m_commandHost);
}

// The groups as twinhound-cli --json prints them.
void MainFrm::MJSON_Click()
{
    exportCommand(jsonExportFormat(), *m_resultModel, {}, m_dialogs, *m_commandHost);
}

// The viewer switch: the controller closes the viewer when it goes off and stores the state;
// its viewerSwitched() shows the state on button 11 and the menu check.
void MainFrm::MPicViewer_Click()
{
    m_preview->toggle();
}

void MainFrm::MSendToRecycleBin_Click()
{
    setRecycleOn(toggleRecycleSwitch(m_recycleOn, m_dialogs, m_settings));
}

// The switch is stored at once; a failed write leaves the switch as clicked for this session.
void MainFrm::MDigestCache_Click()
{
    m_settings.saveDigestCache(m_actions.MDigestCache->isChecked());
}

// Empties the cache after asking: the next scan reads every file again. The groups never
// depend on the cache, so nothing else changes.
void MainFrm::MClearDigestCache_Click()
{
    MessageRequest ask;
    ask.text = tr("Forget the digests of every file read in earlier scans?\n"
                  "The next scan reads all files again.");
    ask.title = tr("Clear Digest Cache");
    ask.icon = MsgIcon::Question;
    ask.buttons = MsgButtons::YesNo;
    ask.defaultButton = MsgResult::No;
    if (m_dialogs.message(ask) != MsgResult::Yes)
        return;
    if (m_digestCache == nullptr)
        return;
    DigestCache& cache = m_digestCache->get();
    if (cache.clear())
        return;
    MessageRequest failed;
    const QString note = cache.takeMessage();
    failed.text = note.isEmpty() ? tr("The digest cache could not be cleared.") : note;
    failed.title = tr("Clear Digest Cache");
    failed.icon = MsgIcon::Warning;
    failed.buttons = MsgButtons::Ok;
    failed.defaultButton = MsgResult::Ok;
    m_dialogs.message(failed);
}

// Copy, Move and Delete show their progress (and a Cancel button) when they last; the rows and
// marks stay as they were, and panel 1 shows the marked totals again afterwards.
void MainFrm::MCopyMarkFiles_Click()
{
    FileOperationsProgress progress(this, m_clock);
    FileOperations(m_dialogs, progress).copyMarked(*m_resultModel);
    refreshMarkedTotals();
}

void MainFrm::MMoveSelected_Click()
{
    FileOperationsProgress progress(this, m_clock);
    FileOperations(m_dialogs, progress).moveMarked(*m_resultModel);
    refreshMarkedTotals();
}

void MainFrm::MDelete_Click()
{
    FileOperationsProgress progress(this, m_clock);
    FileOperations(m_dialogs, progress).deleteMarked(*m_resultModel, m_recycleOn);
    refreshMarkedTotals();
}

void MainFrm::MRename_Click()
{
    FileOperationsProgress progress(this, m_clock);
    FileOperations(m_dialogs, progress).renameCurrent(*m_resultModel, currentRow());
}

// The link commands unmark the files they replaced, and a hard link makes two rows one file:
// panel 1 shows the marked totals again afterwards.
void MainFrm::MReplaceWithHardLink_Click()
{
    FileOperationsProgress progress(this, m_clock);
    FileOperations(m_dialogs, progress).replaceMarked(*m_resultModel, LinkKind::HardLink);
    refreshMarkedTotals();
}

void MainFrm::MReplaceWithClone_Click()
{
    FileOperationsProgress progress(this, m_clock);
    FileOperations(m_dialogs, progress).replaceMarked(*m_resultModel, LinkKind::Clone);
    refreshMarkedTotals();
}

void MainFrm::refreshMarkedTotals()
{
    if (m_resultModel->rowCount() > 0)
        panel(1)->setText(markedTotalsText(*m_resultModel));
}

// The shell actions work on the current row. Open File is the list's double-click action: in
// the marking zone (the pointer x of the last move over the list, for the context menu the
// right click's) it marks or unmarks the selected rows instead.
void MainFrm::MOpenFile_Click()
{
    m_shellActions->MOpenFile(*m_resultModel, m_RLV->currentPosition(), m_RLV->pointerInMarkingZone(),
                              [this] { m_RLV->markOrUnmarkSelected(); });
}

void MainFrm::MOpenFolder_Click()
{
    m_shellActions->MOpenFolder(*m_resultModel, m_RLV->currentPosition());
}

void MainFrm::MCopyPath_Click()
{
    m_shellActions->MCopyPath(*m_resultModel, m_RLV->currentPosition());
}

void MainFrm::MFileProperties_Click()
{
    m_shellActions->MFileProperties(*m_resultModel, m_RLV->currentPosition());
}

void MainFrm::connectShellActions()
{
    connect(m_RLV, &ResultView::openRequested, this,
            [this](int position) { m_shellActions->openRow(*m_resultModel, position); });
    connect(m_RLV, &ResultView::previewRequested, this,
            [this](int position) { m_preview->preview(*m_resultModel, position); });
    connect(m_preview, &PreviewController::viewerSwitched, this, &MainFrm::setViewerOn);
}

// The display position of the result list's current row, or -1 when it has none.
int MainFrm::currentRow() const
{
    const QModelIndex current = m_RLV->currentIndex();
    return current.isValid() ? current.row() : -1;
}

} // namespace twh
