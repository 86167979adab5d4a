#pragma once

#include "engine/searchoptions.h"

#include <QTreeWidget>

#include <vector>

namespace twh {

// The location list of the main window: one row per search location, columns "Folder",
// "Sub Folder" and "File Types", the row's icon telling an exclusion (16) from a searched
// location (15).
class SearchList : public QTreeWidget {
    Q_OBJECT
public:
    explicit SearchList(QWidget* parent = nullptr);

    std::vector<SearchLocation> locations() const;
    void addLocation(const SearchLocation& location);
    void setLocations(const std::vector<SearchLocation>& locations);
};

} // namespace twh
