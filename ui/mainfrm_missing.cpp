// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Find Files Missing from Reference...": a search of its own, in scan mode, whose answer is a
// list of its own; the result list keeps what it shows.
#include "ui/mainfrm.h"

#include "engine/uniquefiles.h"
#include "platform/dialogs.h"
#include "ui/missingfilesfrm.h"

#include <QLabel>
#include <QTimer>

#include <algorithm>

namespace twh {

MissingFilesFrm* MainFrm::missingFilesFrm() const
{
    return m_missingFilesFrm.data();
}

void MainFrm::MFindMissing_Click()
{
    if (m_scanning)
        return;
    const SearchRequest request = searchRequest();
    const auto has = [&](LocationKind kind) {
        return std::any_of(request.locations.begin(), request.locations.end(),
                           [kind](const SearchLocation& l) { return l.kind == kind; });
    };
    if (!has(LocationKind::Reference) || !has(LocationKind::Searched)) {
        showNote(tr("Find Files Missing from Reference"),
                 tr("Please add a searched folder and a reference folder first: the files of the searched "
                    "folders that the reference folders hold no copy of are listed."));
        return;
    }
    startSearchClock();
    resetCancel();
    UniqueOutcome outcome = findFilesMissingFromReference(request, *this);
    finishSideSearch(outcome.cancelled, std::move(outcome.problems));
    if (outcome.cancelled)
        return;
    if (m_missingFilesFrm)
        m_missingFilesFrm->close();
    m_missingFilesFrm = new MissingFilesFrm(std::move(outcome.paths), m_clipboard, this);
    m_missingFilesFrm->setAttribute(Qt::WA_DeleteOnClose);
    m_missingFilesFrm->open();
}

} // namespace twh
