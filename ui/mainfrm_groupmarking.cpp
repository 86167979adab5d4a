// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The group-wise marking commands of the Mark menu, placed after its own items: "Mark by
// Rule...", "Invert Marks in Groups" and "Unmark Group". The commands themselves are in
// results/groupmarking.h; the rule dialog is MarkRuleFrm.
#include "ui/mainfrm.h"

#include "results/groupmarking.h"
#include "results/resultmodel.h"
#include "ui/markrulefrm.h"

#include <QLabel>
#include <QMenu>

namespace twh {

void MainFrm::buildGroupMarkingMenu()
{
    m_actions.MarkSep3 = m_actions.MMark->addSeparator();
    m_actions.MMarkByRule = m_actions.MMark->addAction(tr("Mark by &Rule..."));
    m_actions.MInvertMarksInGroups = m_actions.MMark->addAction(tr("&Invert Marks in Groups"));
    m_actions.MUnmarkGroup = m_actions.MMark->addAction(tr("Unmark &Group"));
    connect(m_actions.MMarkByRule, &QAction::triggered, this, &MainFrm::MMarkByRule_Click);
    connect(m_actions.MInvertMarksInGroups, &QAction::triggered, this, &MainFrm::MInvertMarksInGroups_Click);
    connect(m_actions.MUnmarkGroup, &QAction::triggered, this, &MainFrm::MUnmarkGroup_Click);
}

// The zero-size listing has no groups, so it offers none of these.
void MainFrm::showGroupMarkingMenus(bool groups)
{
    for (QAction* a :
         {m_actions.MarkSep3, m_actions.MMarkByRule, m_actions.MInvertMarksInGroups, m_actions.MUnmarkGroup})
        a->setVisible(groups);
}

void MainFrm::MMarkByRule_Click()
{
    MarkRuleFrm dialog(m_dialogs, m_lastKeepChoice, this, m_resultModel->results().similarPictures);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_lastKeepChoice = dialog.choice();
    panel(1)->setText(twh::MMarkByRule_Click(*m_resultModel, m_lastKeepChoice));
}

void MainFrm::MInvertMarksInGroups_Click()
{
    panel(1)->setText(twh::MInvertMarksInGroups_Click(*m_resultModel));
}

void MainFrm::MUnmarkGroup_Click()
{
    if (const std::optional<QString> text = twh::MUnmarkGroup_Click(*m_resultModel, m_RLV->currentPosition()))
        panel(1)->setText(*text);
}

} // namespace twh
