// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/searchoptions.h"

#include <QIcon>
#include <QTreeWidget>

#include <vector>

namespace twh {

// The location list of the main window: one row per search location, in the order they were
// added. Columns "Search Locations " (the folder), "Sub Folders" ("Yes"/"No") and "File Type"
// ("*.*" or ".mp3;.jpg"), as session/locationfields.h writes them; the row's small icon shows
// the location's kind (image 15 searched, 16 excluded, 17 reference). The folder is kept as the
// file system's bytes; the row shows it decoded. Nothing checks for duplicate or nested
// folders. Folders dropped from a file manager (text/uri-list) are announced by
// foldersDropped(); files and remote addresses are refused.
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

    // Column widths for a layout at `dpi`, each at least as wide as its caption needs.
    void fitColumns(qreal dpi);

    // The 0-based index of the selected row, or -1 when no row is selected.
    int selectedIndex() const;
    void selectLocation(int index);

    // The tool tip a reference location's row adds below its path.
    static QString referenceToolTip();

signals:
    // After every add, remove and clear, with the new row count.
    void countChanged(int count);
    // Folders dropped on the list from a file manager (local paths, in the order dropped).
    void foldersDropped(const QStringList& folders);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QIcon iconOf(LocationKind kind) const;

    // The row pictures, drawn once and shared by every row: a picture of its own made each
    // row cost some 33 KB, so that a session of 600,000 locations took 19 GB.
    QIcon m_searchedIcon;
    QIcon m_excludedIcon;
    QIcon m_referenceIcon;
};

} // namespace twh
