// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Find Duplicate Folders...": the duplicate-folder search of twinhound-cli --folders, run in
// scan mode over the search locations; its groups go to a list of their own, and the result
// list keeps what it shows.
#include "ui/mainfrm.h"

#include "engine/duplicatefolders.h"
#include "ui/duplicatefoldersfrm.h"

#include <algorithm>

namespace twh {

DuplicateFoldersFrm* MainFrm::duplicateFoldersFrm() const
{
    return m_duplicateFoldersFrm.data();
}

void MainFrm::MFindDuplicateFolders_Click()
{
    if (m_scanning)
        return;
    const SearchRequest request = searchRequest();
    if (std::none_of(request.locations.begin(), request.locations.end(),
                     [](const SearchLocation& l) { return l.kind == LocationKind::Searched; })) {
        showNote(tr("Find Duplicate Folders"),
                 tr("Please add a searched folder first: the folders below it whose whole content is the "
                    "same are listed."));
        return;
    }
    startSearchClock();
    resetCancel();
    FolderOutcome outcome = findDuplicateFolders(request, *this);
    finishSideSearch(outcome.cancelled, std::move(outcome.problems));
    if (outcome.cancelled)
        return;
    if (m_duplicateFoldersFrm)
        m_duplicateFoldersFrm->close();
    m_duplicateFoldersFrm =
        new DuplicateFoldersFrm(std::move(outcome.groups), m_dialogs, m_clock, m_recycleOn, this);
    m_duplicateFoldersFrm->setAttribute(Qt::WA_DeleteOnClose);
    m_duplicateFoldersFrm->open();
}

} // namespace twh
