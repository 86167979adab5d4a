// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/searchlist.h"

#include "platform/bytepath.h"
#include "session/locationfields.h"
#include "ui/locationicons.h"
#include "ui/twips.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

namespace twh {

namespace {

// The row shows the sub-folder switch as session files hold it ("Yes", "No"), in the user's
// language.
QString subFolderText(bool subFolders)
{
    return subFolders ? QCoreApplication::translate("twh::SearchList", "Yes")
                      : QCoreApplication::translate("twh::SearchList", "No");
}

// A row that keeps its location and answers the view from it. A plain QTreeWidgetItem stores
// every text, tool tip and picture as a value of its own; this one holds the location once,
// and the texts are made only for the rows on screen.
class LocationItem : public QTreeWidgetItem {
public:
    LocationItem(SearchLocation location, QIcon icon)
        : QTreeWidgetItem(UserType), m_location(std::move(location)), m_icon(std::move(icon))
    {
        setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }

    const SearchLocation& location() const { return m_location; }

    QVariant data(int column, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
            switch (column) {
            case 0:
                if (role == Qt::ToolTipRole && m_location.isReference())
                    return displayText(m_location.folder) + QLatin1Char('\n') +
                           SearchList::referenceToolTip();
                return displayText(m_location.folder);
            case 1:
                return role == Qt::DisplayRole ? QVariant(subFolderText(m_location.subFolders)) : QVariant();
            case 2:
                return fileTypesField(m_location);
            default:
                return QVariant();
            }
        }
        if (role == Qt::DecorationRole && column == 0)
            return m_icon;
        return QTreeWidgetItem::data(column, role);
    }

private:
    SearchLocation m_location;
    QIcon m_icon;
};

} // namespace

SearchList::SearchList(QWidget* parent)
    : QTreeWidget(parent), m_searchedIcon(LocationIcons::location(LocationKind::Searched)),
      m_excludedIcon(LocationIcons::location(LocationKind::Excluded)),
      m_referenceIcon(LocationIcons::location(LocationKind::Reference))
{
    setColumnCount(3);
    setHeaderLabels({tr("Search Locations "), tr("Sub Folders"), tr("File Type")});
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
    fitColumns(logicalDpiY());
    setAccessibleName(tr("Search Locations"));
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DropOnly);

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

QIcon SearchList::iconOf(LocationKind kind) const
{
    switch (kind) {
    case LocationKind::Excluded:
        return m_excludedIcon;
    case LocationKind::Reference:
        return m_referenceIcon;
    case LocationKind::Searched:
        break;
    }
    return m_searchedIcon;
}

QString SearchList::referenceToolTip()
{
    return tr("Reference location: its files are compared, but never marked or changed");
}

SearchLocation SearchList::location(int index) const
{
    const auto* item = dynamic_cast<const LocationItem*>(topLevelItem(index));
    return item ? item->location() : SearchLocation();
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
    addTopLevelItem(new LocationItem(location, iconOf(location.kind)));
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

void SearchList::fitColumns(qreal dpi)
{
    setColumnWidth(0, std::max(twipsToPixels(2600, dpi), header()->sectionSizeHint(0)));
    setColumnWidth(1, std::max(twipsToPixels(1100, dpi), header()->sectionSizeHint(1)));
}

namespace {

QStringList droppedFolders(const QMimeData* mime)
{
    QStringList folders;
    if (!mime || !mime->hasUrls())
        return folders;
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (QFileInfo(path).isDir())
            folders << path;
    }
    return folders;
}

} // namespace

void SearchList::dragEnterEvent(QDragEnterEvent* event)
{
    if (droppedFolders(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void SearchList::dragMoveEvent(QDragMoveEvent* event)
{
    if (droppedFolders(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void SearchList::dropEvent(QDropEvent* event)
{
    const QStringList folders = droppedFolders(event->mimeData());
    if (folders.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit foldersDropped(folders);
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
