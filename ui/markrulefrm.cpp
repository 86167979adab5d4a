// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/markrulefrm.h"

#include "ui/commondlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <vector>

namespace twh {

MarkRuleFrm::MarkRuleFrm(Dialogs& dialogs, const KeepChoice& initial, QWidget* owner, bool pictures)
    : QDialog(owner), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("MarkRuleFrm"));
    setWindowTitle(tr("Mark by Rule"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("In every group, keep one file and mark all the others.\nKeep:"), this));

    std::vector<std::pair<KeepRule, QString>> rules = {
        {KeepRule::Newest, tr("The &newest file")},
        {KeepRule::Oldest, tr("The &oldest file")},
        {KeepRule::ShortestPath, tr("The file with the &shortest path")},
        {KeepRule::LongestPath, tr("The file with the &longest path")},
        {KeepRule::NoCopySuffix, tr("A name &without a copy suffix (\" (2)\", \" - Copy\", \"Copy of \")")},
        {KeepRule::InsideFolder, tr("A file &inside this folder:")},
        {KeepRule::FirstInList, tr("The &first file in the list")},
    };
    if (pictures) {
        rules.emplace_back(KeepRule::LargestPicture,
                           tr("The largest &picture: mark those of smaller pixel size"));
        rules.emplace_back(KeepRule::BestQuality,
                           tr("The best &quality: mark those of lower quality (bytes per pixel)"));
    }
    auto* group = new QButtonGroup(this);
    auto* grid = new QGridLayout;
    int line = 0;
    for (const auto& [rule, caption] : rules) {
        auto* button = new QRadioButton(caption, this);
        group->addButton(button);
        m_rule[static_cast<std::size_t>(rule)] = button;
        grid->addWidget(button, line++, 0, 1, 3);
        if (rule == KeepRule::InsideFolder) {
            m_folder = new QLineEdit(QFile::decodeName(QByteArray::fromStdString(initial.folder)), this);
            m_folder->setAccessibleName(tr("Folder of the file to keep"));
            m_browse = new QPushButton(tr("&Browse..."), this);
            grid->setColumnMinimumWidth(0, 20);
            grid->addWidget(m_folder, line, 1);
            grid->addWidget(m_browse, line++, 2);
        }
    }
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(tr("Where files rank equal, the first of them in the list is kept."), this));

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_browse, &QPushButton::clicked, this, &MarkRuleFrm::browse);
    connect(m_folder, &QLineEdit::textChanged, this, &MarkRuleFrm::updateOk);
    connect(group, &QButtonGroup::buttonToggled, this, &MarkRuleFrm::updateOk);

    (ruleButton(initial.rule) != nullptr ? ruleButton(initial.rule) : ruleButton(KeepRule::FirstInList))
        ->setChecked(true);
    updateOk();
}

KeepChoice MarkRuleFrm::choice() const
{
    KeepChoice choice;
    for (std::size_t r = 0; r < m_rule.size(); ++r) {
        if (m_rule[r] != nullptr && m_rule[r]->isChecked())
            choice.rule = static_cast<KeepRule>(r);
    }
    if (choice.rule == KeepRule::InsideFolder)
        choice.folder = QFile::encodeName(m_folder->text().trimmed()).toStdString();
    return choice;
}

QPushButton* MarkRuleFrm::okButton() const
{
    return m_buttons->button(QDialogButtonBox::Ok);
}

void MarkRuleFrm::browse()
{
    const QString folder =
        CommonDlg::BrowseForFolder(m_dialogs, tr("Keep the files inside this folder"), m_folder->text());
    if (folder.isEmpty())
        return;
    m_folder->setText(folder);
    ruleButton(KeepRule::InsideFolder)->setChecked(true);
}

void MarkRuleFrm::updateOk()
{
    const bool inside = ruleButton(KeepRule::InsideFolder)->isChecked();
    m_folder->setEnabled(inside);
    okButton()->setEnabled(!inside || !m_folder->text().trimmed().isEmpty());
}

} // namespace twh
