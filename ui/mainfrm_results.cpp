// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The result list's part of the main window: the Mark menu's commands, the marked totals in
// status panel 1 and the list's context menu. The commands themselves are in results/marking.h;
// the list's own pointer and key behaviour is in results/gui/resultview.h.
#include "ui/mainfrm.h"

#include "results/gui/resultview.h"
#include "results/marking.h"
#include "results/resultmodel.h"

#include <QLabel>
#include <QMenu>

namespace twh {

void MainFrm::connectResultList()
{
    // Connected while the controls are built, before the status bar exists.
    connect(m_RLV, &ResultView::marksChanged, this,
            [this](const QString& totals) { panel(1)->setText(totals); });
    connect(m_RLV, &ResultView::contextMenuRequested, this,
            [this](const QPoint& globalPos) { m_actions.MAction->popup(globalPos); });
}

void MainFrm::MNone_Click()
{
    panel(1)->setText(twh::MNone_Click(*m_resultModel));
}

void MainFrm::MMarkAll_Click()
{
    panel(1)->setText(twh::MMarkAll_Click(*m_resultModel));
}

void MainFrm::MMarkingSelected_Click()
{
    panel(1)->setText(twh::MMarkingSelected_Click(*m_resultModel, m_RLV->selectedPositions()));
}

void MainFrm::mnuUnMarkSelected_Click()
{
    panel(1)->setText(twh::mnuUnMarkSelected_Click(*m_resultModel, m_RLV->selectedPositions()));
}

void MainFrm::MMarkFolder_Click()
{
    if (const std::optional<QString> text = twh::MMarkFolder_Click(*m_resultModel, m_RLV->currentPosition()))
        panel(1)->setText(*text);
}

void MainFrm::MMarkAllDuplicates_Click()
{
    panel(1)->setText(twh::MMarkAllDuplicates_Click(*m_resultModel));
}

} // namespace twh
