// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Scan and Cancel commands, the scan mode of the window, the two timers, and the ScanHost
// through which the engine reaches the window while it runs.
#include "ui/mainfrm.h"

#include "engine/insidereference.h"
#include "engine/pictures/codecdecoder.h"
#include "engine/picturesearch.h"
#include "engine/protectedlocations.h"
#include "platform/dialogs.h"
#include "platform/sound.h"
#include "results/gui/fileinfofrm.h"
#include "results/gui/previewcontroller.h"
#include "results/gui/resultview.h"
#include "results/resultmodel.h"
#include "results/scanstatus.h"
#include "ui/scanproblemsfrm.h"
#include "ui/searchlist.h"
#include "ui/similarpicturesfrm.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>

namespace twh {

void MainFrm::MScan_Click()
{
    runScanWith(m_scan);
}

void MainFrm::MFindSimilarPictures_Click()
{
    if (m_scanning)
        return;
    SimilarPicturesFrm ask(m_similarity, this);
    if (ask.exec() != QDialog::Accepted)
        return;
    m_similarity = ask.similarity();
    const Similarity similarity = m_similarity;
    runScanWith([similarity, cache = m_digestCache](const SearchRequest& request, ScanHost& host) {
        const CodecPictureDecoder decoder;
        return runPictureScan(request, similarity, decoder, host, cache).scan;
    });
}

void MainFrm::runScanWith(const ScanFunction& scan)
{
    if (m_scanning)
        return;
    if (m_SearchList->topLevelItemCount() == 0) {
        showNote(tr("Error"), tr("Please add search path first."));
        cmdAdd_Click();
        return;
    }

    const SearchRequest request = searchRequest();
    // What "Protect Windows Folders" keeps out whole is said before the walk, not after it.
    const std::vector<std::string> protectedBefore = protectedSearchLocations(request);
    if (!protectedBefore.empty())
        showProtectedLocations(protectedBefore);
    // A searched location wholly inside a reference location gives no group of its own.
    if (const std::vector<std::string> inside = searchedInsideReference(request); !inside.empty())
        showNote(tr("Reference location"), insideReferenceText(inside));

    startSearchClock();
    panel(2)->setText(QString());
    panel(3)->setText(QString());
    panel(4)->setText(QString());
    panel(5)->setText(QStringLiteral("00:00:00"));
    resetCancel();
    // The header icons go with the rows; the row shading is off until new rows are loaded.
    m_RLV->removeRowShading();
    m_resultModel->clear();

    ScanOutcome outcome = scan(request, *this);
    // A text the engine left after its last yield is out of date now.
    m_pendingStatus = QString();
    m_pendingCaption = QString();

    m_scanProblems = std::move(outcome.problems);
    if (m_scanProblemsFrm)
        m_scanProblemsFrm->close(); // it lists the problems of the scan before
    // The picture search's groups are groups whatever method the options show.
    const bool pictures = outcome.results.similarPictures;
    const Method grouped = pictures ? Method::ByteToByte : request.options.method;
    if (outcome.stageRan)
        showMarkingMenusFor(grouped);
    m_resultModel->setResults(std::move(outcome.results));
    // The picture search's facts stand in the version column ("Picture"), far longer than a
    // version: the column takes the width of its texts then, at most half the list, and the
    // width the window gave it again after any other search.
    if (pictures) {
        m_RLV->resizeColumnToContents(ColVersion);
        m_RLV->setColumnWidth(ColVersion, std::max(m_versionWidth, std::min(m_RLV->columnWidth(ColVersion),
                                                                            m_RLV->viewport()->width() / 2)));
    } else if (outcome.stageRan)
        m_RLV->setColumnWidth(ColVersion, m_versionWidth);
    // Loading the groups of the first three methods switches the row shading on (also when no
    // group was found); the zero-size listing has none.
    if (outcome.stageRan && grouped != Method::ZeroSize)
        m_RLV->installRowShading();
    // What the digest cache has to say comes once (it is switched off, or its file was damaged
    // and moved aside), after the status it qualifies.
    const QString finalStatus = finalStatusText(cancelRequested(), m_scanProblems.size());
    panel(1)->setText(outcome.cacheNote.isEmpty() ? finalStatus
                                                  : finalStatus + QLatin1Char(' ') + outcome.cacheNote);
    panel(3)->setText(filesText(outcome.filesFound));
    panel(4)->setText(foldersText(outcome.foldersFound));
    panel(2)->setText(duplicatesText(outcome.duplicateCount));

    stopSearchClock();
    if (pictures)
        panel(2)->setVisible(true); // "Duplicates : ", hidden for the zero-size listing
    m_actions.MScanProblems->setEnabled(!m_scanProblems.empty());
    // The window may have been closed while the scan ran: no sound after that.
    if (!m_unloaded)
        m_Timer2->start();
    // Those the walk found beside the ones said before it (a folder replaced while it ran).
    std::vector<std::string> protectedLater;
    for (const std::string& location : outcome.protectedLocations)
        if (std::find(protectedBefore.begin(), protectedBefore.end(), location) == protectedBefore.end())
            protectedLater.push_back(location);
    if (!protectedLater.empty() && !m_unloaded)
        showProtectedLocations(protectedLater);
    // The results are what the user turns to next.
    if (m_resultModel->rowCount() > 0 && !m_unloaded) {
        m_RLV->setFocus(Qt::OtherFocusReason);
        if (!m_RLV->currentIndex().isValid())
            m_RLV->setCurrentIndex(m_resultModel->index(0, 0));
    }
}

void MainFrm::showProtectedLocations(const std::vector<std::string>& locations)
{
    showNote(tr("Protect Windows Folders"), protectedLocationsText(locations));
}

void MainFrm::startSearchClock()
{
    SetScanMode(true);
    m_scanning = true;
    m_elapsed.Reset();
    m_Timer1->start();
}

void MainFrm::stopSearchClock()
{
    m_Timer1->stop();
    m_pendingProgress.reset();
    m_progressStage.reset();
    m_progressBar->setVisible(false);
    m_scanning = false;
    SetScanMode(false);
}

void MainFrm::finishSideSearch(bool cancelled, ScanProblems problems)
{
    // A text the engine left after its last yield is out of date now.
    m_pendingStatus = QString();
    m_pendingCaption = QString();
    stopSearchClock();
    panel(1)->setText(finalStatusText(cancelled, problems.size()));
    if (m_scanProblemsFrm)
        m_scanProblemsFrm->close();
    m_scanProblems = std::move(problems);
    m_actions.MScanProblems->setEnabled(!m_scanProblems.empty());
}

void MainFrm::showNote(const QString& title, const QString& text)
{
    MessageRequest note;
    note.text = text;
    note.title = title;
    note.icon = MsgIcon::Information;
    note.buttons = MsgButtons::Ok;
    note.defaultButton = MsgResult::Ok;
    m_dialogs.message(note);
}

ScanProblemsFrm* MainFrm::scanProblemsFrm() const
{
    return m_scanProblemsFrm.data();
}

void MainFrm::forgetScanProblems()
{
    m_scanProblems.clear();
    if (m_scanProblemsFrm)
        m_scanProblemsFrm->close();
    m_actions.MScanProblems->setEnabled(false);
}

void MainFrm::MScanProblems_Click()
{
    if (m_scanProblems.empty())
        return;
    if (m_scanProblemsFrm)
        m_scanProblemsFrm->close();
    m_scanProblemsFrm = new ScanProblemsFrm(m_scanProblems, m_clipboard, this);
    m_scanProblemsFrm->setAttribute(Qt::WA_DeleteOnClose);
    // Window-modal without a nested event loop: the window waits, the caller does not.
    m_scanProblemsFrm->open();
}

void MainFrm::MCancel_Click()
{
    MessageRequest ask;
    ask.text = tr("Are you sure to cancel searching?");
    ask.title = tr("Cancel Search");
    ask.icon = MsgIcon::None;
    ask.buttons = MsgButtons::YesNo;
    ask.defaultButton = MsgResult::No;
    if (m_dialogs.message(ask) == MsgResult::Yes)
        requestCancel();
}

void MainFrm::Command1_Click()
{
    if (m_actions.MCancel->isEnabled())
        MCancel_Click();
}

void MainFrm::SetScanMode(bool busy)
{
    for (int i = 1; i <= 12; ++i) {
        if (i == 3 || i == 9)
            continue;
        toolbarButton(i)->setEnabled(i == 2 ? busy : !busy);
    }
    m_actions.MCancel->setEnabled(busy);
    if (busy)
        m_preview->closeViewer();
    EnableMenus(!busy);
    const std::initializer_list<QWidget*> controls = {
        m_SearchList, m_cmdAdd,    m_cmdRemove,  m_Option[1],        m_Option[2],
        m_Option[3],  m_Option[4], m_chkProtect, m_chkIncludeHidden, m_RLV};
    for (QWidget* w : controls)
        w->setEnabled(!busy);
    // Remove is there only for a selected row to remove.
    if (!busy)
        m_cmdRemove->setEnabled(m_SearchList->selectedIndex() >= 0);
    if (busy) {
        panel(2)->setVisible(false);
        panel(3)->setVisible(false);
        panel(4)->setVisible(false);
    } else {
        panel(2)->setVisible(selectedMethod() != Method::ZeroSize);
        panel(3)->setVisible(true);
        panel(4)->setVisible(true);
        // The walk writes its progress into the caption while the window is minimised.
        if (m_captionShowsProgress)
            setWindowTitle(tr("100% Completed"));
    }
}

void MainFrm::Timer1_Timer()
{
    panel(5)->setText(durationText(m_elapsed.Elapsed()));
}

void MainFrm::Timer2_Timer()
{
    m_Timer2->stop();
    m_sound.play(endSoundFile());
}

void MainFrm::applyPendingTexts()
{
    if (!m_pendingStatus.isNull()) {
        panel(1)->setText(m_pendingStatus);
        m_pendingStatus = QString();
    }
    if (!m_pendingCaption.isNull()) {
        setWindowTitle(m_pendingCaption);
        m_captionShowsProgress = true;
        m_pendingCaption = QString();
    }
    if (m_pendingProgress) {
        showProgress(*m_pendingProgress);
        m_pendingProgress.reset();
    }
}

// The bar and the time the stage still needs, extrapolated from its own elapsed time (the walk
// before it reads no contents and says nothing about the speed of reading).
void MainFrm::showProgress(const ScanProgress& progress)
{
    if (m_progressStage != progress.stage) {
        m_progressStage = progress.stage;
        m_stageElapsed.Reset();
    }
    const std::int64_t total = std::max<std::int64_t>(progress.total, 1);
    const std::int64_t done = std::clamp<std::int64_t>(progress.done, 0, total);
    const auto steps = static_cast<std::int32_t>(double(done) / double(total) * ProgressSteps);
    m_progressBar->setValue(steps);
    // An estimate from the first seconds or the first hundredth of a stage overshoots many
    // times (files open, caches fill): the bar says it is estimating until then.
    const bool estimable = m_stageElapsed.Elapsed() >= EstimateAfterSeconds && steps >= ProgressSteps / 100;
    const std::optional<std::int64_t> left =
        estimable ? m_stageElapsed.Remaining(steps, ProgressSteps) : std::nullopt;
    const QString remaining = left ? durationText(*left) : QString();
    m_progressBar->setFormat(progressFormat(remaining));
    m_progressBar->setToolTip(remaining.isEmpty() ? QString() : tr("Time left: %1").arg(remaining));
    m_progressBar->setVisible(true);
}

// The engine calls these at its yields only; the texts reach the widgets just before the event
// loop runs, so a burst of progress texts costs one repaint.
void MainFrm::processEvents()
{
    applyPendingTexts();
    QCoreApplication::processEvents();
}

bool MainFrm::isMinimised() const
{
    return isMinimized();
}

void MainFrm::setCaption(const QString& text)
{
    m_pendingCaption = text.isNull() ? QStringLiteral("") : text;
}

QString MainFrm::progressFormat(const QString& remaining) const
{
    return remaining.isEmpty() ? tr("%p% - estimating...") : tr("%p% - %1 left").arg(remaining);
}

QString MainFrm::statusText(const ScanStatus& status) const
{
    return scanStatusTextBesideBar(status);
}

void MainFrm::setProgress(const ScanProgress& progress)
{
    m_pendingProgress = progress;
}

void MainFrm::setStatusText(const QString& text)
{
    m_pendingStatus = text.isNull() ? QStringLiteral("") : text;
}

} // namespace twh
