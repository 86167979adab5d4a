// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/missingfilesfrm.h"

#include "platform/bytepath.h"
#include "platform/clipboard.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace twh {

MissingFilesFrm::MissingFilesFrm(std::vector<std::string> paths, Clipboard& clipboard, QWidget* parent)
    : QDialog(parent), m_paths(std::move(paths)), m_clipboard(clipboard)
{
    setWindowTitle(tr("Files Missing from Reference"));
    setObjectName(QStringLiteral("MissingFilesFrm"));

    auto* layout = new QVBoxLayout(this);
    m_intro =
        new QLabel(m_paths.empty() ? tr("Every searched file has a copy in the reference folders.")
                                   : tr("%n searched file(s) with no copy in the reference folders:", nullptr,
                                        static_cast<int>(m_paths.size())),
                   this);
    layout->addWidget(m_intro);

    m_list = new QTreeWidget(this);
    m_list->setColumnCount(1);
    m_list->setHeaderLabels({tr("Path")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true); // a long list paints in constant time
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(m_paths.size()));
    for (const std::string& path : m_paths)
        items.push_back(new QTreeWidgetItem(QStringList{displayText(path)}));
    m_list->addTopLevelItems(items);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    layout->addWidget(m_list);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cmdCopy = new QPushButton(tr("Copy"), this);
    m_cmdCopy->setEnabled(!m_paths.empty());
    m_cmdClose = new QPushButton(tr("Close"), this);
    m_cmdClose->setDefault(true);
    buttons->addWidget(m_cmdCopy);
    buttons->addWidget(m_cmdClose);
    layout->addLayout(buttons);

    connect(m_cmdCopy, &QPushButton::clicked, this, [this] {
        QString text;
        for (const std::string& path : m_paths)
            text += displayText(path) + QLatin1Char('\n');
        m_clipboard.setText(text);
    });
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    resize(720, 360);
}

} // namespace twh
