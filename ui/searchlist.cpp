// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/searchlist.h"

#include "platform/bytepath.h"
#include "ui/locationicons.h"
#include "ui/twips.h"

#include <QHeaderView>

namespace twh {

namespace {
constexpr int BytesRole = Qt::UserRole;
constexpr int IconRole = Qt::UserRole + 1;
} // namespace

SearchList::SearchList(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(3);
    setHeaderLabels(
        {QStringLiteral("Search Locations "), QStringLiteral("Sub Folders"), QStringLiteral("File Type")});
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setIconSize(QSize(16, 16));
    // A long path loses its middle, not the folder's own name at its end; the whole path and
    // the whole type list show as the row's tool tip.
    setTextElideMode(Qt::ElideMiddle);
    header()->setStretchLastSection(true);
    header()->setSectionsMovable(false);
    setColumnWidth(0, twipsToPixels(2600, this));
    setColumnWidth(1, twipsToPixels(1100, this));

    QAbstractItemModel* m = model();
    connect(m, &QAbstractItemModel::rowsInserted, this, [this] { emit countChanged(count()); });
    connect(m, &QAbstractItemModel::rowsRemoved, this, [this] { emit countChanged(count()); });
    connect(m, &QAbstractItemModel::modelReset, this, [this] { emit countChanged(count()); });
}

// The tree widget's base destructor removes the rows, which would run the handlers above on an
// object that is no longer a SearchList.
SearchList::~SearchList()
{
    model()->disconnect(this);
}

SearchLocation SearchList::location(int index) const
{
    SearchLocation loc;
    const QTreeWidgetItem* item = topLevelItem(index);
    if (!item)
        return loc;
    const QByteArray bytes = item->data(0, BytesRole).toByteArray();
    loc.folder.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    loc.subFolder = item->text(1);
    loc.fileTypes = item->text(2);
    loc.icon = item->data(0, IconRole).toInt();
    return loc;
}

std::vector<SearchLocation> SearchList::locations() const
{
    std::vector<SearchLocation> out;
    out.reserve(static_cast<std::size_t>(count()));
    for (int i = 0; i < count(); ++i)
        out.push_back(location(i));
    return out;
}

void SearchList::addLocation(const SearchLocation& location)
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, displayText(location.folder));
    item->setData(0, BytesRole,
                  QByteArray(location.folder.data(), static_cast<qsizetype>(location.folder.size())));
    item->setData(0, IconRole, location.icon);
    item->setIcon(0, LocationIcons::location(location.icon));
    item->setText(1, location.subFolder);
    item->setText(2, location.fileTypes);
    item->setToolTip(0, item->text(0));
    item->setToolTip(2, location.fileTypes);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    addTopLevelItem(item);
}

void SearchList::setLocations(const std::vector<SearchLocation>& locations)
{
    clear();
    for (const SearchLocation& loc : locations)
        addLocation(loc);
}

void SearchList::removeLocation(int index)
{
    if (index < 0 || index >= count())
        return;
    delete takeTopLevelItem(index);
}

int SearchList::selectedIndex() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.constFirst());
}

void SearchList::selectLocation(int index)
{
    clearSelection();
    if (QTreeWidgetItem* item = topLevelItem(index)) {
        setCurrentItem(item);
        item->setSelected(true);
    }
}

} // namespace twh
