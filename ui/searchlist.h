// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/searchoptions.h"

#include <QTreeWidget>

#include <vector>

namespace twh {

// The location list of the main window: one row per search location, in the order they were
// added. Columns "Search Locations " (the folder), "Sub Folders" ("Yes"/"No") and "File Type"
// ("*.*" or ".mp3;.jpg"); the row's small icon is image 15 for a searched folder and 16 for an
// excluded one. The folder is kept as the file system's bytes; the row shows it decoded.
// Nothing checks for duplicate or nested folders.
class SearchList : public QTreeWidget {
    Q_OBJECT
public:
    explicit SearchList(QWidget* parent = nullptr);
    ~SearchList() override;

    std::vector<SearchLocation> locations() const;
    SearchLocation location(int index) const; // 0-based
    int count() const { return topLevelItemCount(); }
    void addLocation(const SearchLocation& location);
    void setLocations(const std::vector<SearchLocation>& locations);
    void removeLocation(int index); // 0-based; out of range removes nothing

    // The 0-based index of the selected row, or -1 when no row is selected.
    int selectedIndex() const;
    void selectLocation(int index);

signals:
    // After every add, remove and clear, with the new row count.
    void countChanged(int count);
};

} // namespace twh
