// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/scanproblemsfrm.h"

#include "platform/bytepath.h"
#include "platform/clipboard.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace twh {

ScanProblemsFrm::ScanProblemsFrm(const ScanProblems& problems, Clipboard& clipboard, QWidget* parent)
    : QDialog(parent), m_problems(problems), m_clipboard(clipboard)
{
    setWindowTitle(tr("Scan Problems"));
    setObjectName(QStringLiteral("ScanProblemsFrm"));

    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(tr("These files and folders could not be searched or compared:"), this);
    layout->addWidget(intro);

    m_list = new QTreeWidget(this);
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({tr("Path"), tr("Reason")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true); // a long list paints in constant time
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(problems.size()));
    for (const ScanProblem& problem : problems)
        items.push_back(new QTreeWidgetItem(QStringList{displayText(problem.path), problem.reason()}));
    m_list->addTopLevelItems(items);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_list->header()->setStretchLastSection(false);
    layout->addWidget(m_list);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cmdCopy = new QPushButton(tr("Copy"), this);
    m_cmdClose = new QPushButton(tr("Close"), this);
    m_cmdClose->setDefault(true);
    buttons->addWidget(m_cmdCopy);
    buttons->addWidget(m_cmdClose);
    layout->addLayout(buttons);

    connect(m_cmdCopy, &QPushButton::clicked, this, [this] { m_clipboard.setText(listText(m_problems)); });
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    resize(720, 360);
}

QString ScanProblemsFrm::listText(const ScanProblems& problems)
{
    QString text;
    for (const ScanProblem& problem : problems)
        text += problem.text() + QLatin1Char('\n');
    return text;
}

} // namespace twh
