#include "ui/searchlist.h"

#include "platform/bytepath.h"

namespace twh {

namespace {
constexpr int BytesRole = Qt::UserRole;
constexpr int IconRole = Qt::UserRole + 1;
} // namespace

SearchList::SearchList(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(3);
    setHeaderLabels({QStringLiteral("Folder"), QStringLiteral("Sub Folder"), QStringLiteral("File Types")});
    setRootIsDecorated(false);
    setUniformRowHeights(true);
}

std::vector<SearchLocation> SearchList::locations() const
{
    std::vector<SearchLocation> out;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = topLevelItem(i);
        SearchLocation loc;
        const QByteArray bytes = item->data(0, BytesRole).toByteArray();
        loc.folder.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        loc.subFolder = item->text(1);
        loc.fileTypes = item->text(2);
        loc.icon = item->data(0, IconRole).toInt();
        out.push_back(std::move(loc));
    }
    return out;
}

void SearchList::addLocation(const SearchLocation& location)
{
    auto* item = new QTreeWidgetItem(this);
    item->setText(0, displayText(location.folder));
    item->setData(0, BytesRole, QByteArray(location.folder.data(), static_cast<qsizetype>(location.folder.size())));
    item->setData(0, IconRole, location.icon);
    item->setText(1, location.subFolder);
    item->setText(2, location.fileTypes);
}

void SearchList::setLocations(const std::vector<SearchLocation>& locations)
{
    clear();
    for (const SearchLocation& loc : locations)
        addLocation(loc);
}

} // namespace twh
