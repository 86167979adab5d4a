// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/resultrows.h"
#include "results/hardlinks.h"
#include "results/resultcolumns.h"

#include <QAbstractTableModel>
#include <QLocale>
#include <QVariant>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace twh {

// Roles of the result list's model beyond Qt's own.
enum ResultRole {
    MarkedRole = Qt::UserRole + 1, // bool: whether the row is marked (column 0)
    RowShadeRole,                  // int: the row-shade value of the display position (any column)
    HeaderIconRole,                // int, header data: 0 none, 1 sorted ascending, 2 descending
    GoneRole,                      // bool: the row's file is no longer at its path (any column)
};

enum class SortOrder { Ascending = 0, Descending = 1 };

// Header icons of the six shown columns.
inline constexpr int HeaderIconNone = 0;
inline constexpr int HeaderIconAscending = 1;
inline constexpr int HeaderIconDescending = 2;
inline constexpr int ShownColumnCount = 6;

// The result list's model: the rows of the last scan, shown in display order, with the list's
// own state: each row's mark, the sort state (key column, order, sorted switch) and the icons
// of the column headers. The view is a QTreeView with uniform row heights, so a million rows
// cost no widget each.
//
// Sorting works like the list control it stands for: the rows are put in order by the text of
// the key column whenever the sorted switch is on and the key, the order or the switch is set.
// The sort is stable, so rows of equal key keep their relative display order (this decides
// which file of a group "Mark All Duplicates" leaves unmarked). The text comparison ignores
// letter case (Unicode case folding, then code point order of the folded text; it does not
// follow the locale's collation), so "abc" and "ABC" are equal and "apple" < "Banana". The
// hidden columns hold fixed-width digits and are compared as the numbers they spell, which is
// the same order as their text. Each column's order is computed once per set of rows
// (O(n log n) for a text column, by folder for "Path") and kept; every later sort by that
// column is a counting sort, O(n).
class ResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ResultModel(QObject* parent = nullptr);

    // Replaces every row, as the scan fills the list: the header icons are cleared, sorting is
    // switched off and the display order is loading order. The sort key and order stay.
    void setResults(ResultSet results);
    // Empties the list the same way (a new scan, New Session).
    void clear();

    const ResultSet& results() const { return m_results; }
    // The names among the rows that are one file, found when the rows are set.
    const HardLinks& hardLinks() const { return m_links; }
    // The index into results().rows of display position `position`.
    std::uint32_t rowIndexAt(int position) const { return m_order[static_cast<std::size_t>(position)]; }
    // The row shown at display position `position` (0-based).
    const ResultRow& rowAt(int position) const
    {
        return m_results.rows[m_order[static_cast<std::size_t>(position)]];
    }
    // The row-shade value of display position `position`: the shade of the row loaded at that
    // position (groupShades), so after a sort the shades stay where they were. 0 past the rows.
    std::int16_t rowShadeAt(int position) const;

    // Gives the row at display position `position` a new file name (bytes), as after a rename;
    // the row's other columns stay as they are and the row keeps its place. `stamp`, when given,
    // replaces the row's stamp (a rename moves the file's change time).
    void setRowName(int position, std::string name, const std::optional<FileStamp>& stamp = std::nullopt);

    // Marks. A gone row and a row of a reference location stay unmarked: every way of marking
    // leaves them as they are.
    bool isMarked(int position) const { return rowAt(position).marked; }
    void setMark(int position, bool marked);
    void toggleMark(int position);
    // For commands that change many marks in one pass: set quietly, then tell the views once.
    void setMarkQuietly(int position, bool marked)
    {
        const std::uint32_t row = m_order[static_cast<std::size_t>(position)];
        if (!isGoneRow(row) && !m_results.rows[row].reference)
            m_results.rows[row].marked = marked;
    }

    // Rows whose file a command removed from its path (deleted, trashed, moved away): they stay
    // in their groups, drawn greyed, and lose their mark, so they leave the marked totals and
    // no later command lists them. `row` indexes results().rows (loading order), not a display
    // position. A new set of rows has none.
    void setGone(const std::vector<std::uint32_t>& rows);
    // After a command replaced files by links or clones: rows (indices into results().rows)
    // get the stamps their files have now, so a hard link made shows as one and later commands
    // see the files as they are; `unmark` rows lose their mark. The hard links are worked out
    // again, O(n log m) as when the rows were loaded.
    void updateStamps(const std::vector<std::pair<std::uint32_t, FileStamp>>& stamps,
                      const std::vector<std::uint32_t>& unmark);
    bool isGone(int position) const { return isGoneRow(m_order[static_cast<std::size_t>(position)]); }
    bool isGoneRow(std::uint32_t row) const { return row < m_gone.size() && m_gone[row]; }
    void notifyMarksChanged();

    // Sort state: the key is a column (0 "File Name" ... 8 "TempGrpNo").
    int sortKey() const { return m_sortKey; }
    SortOrder sortOrder() const { return m_sortOrder; }
    bool isSorted() const { return m_sorted; }
    // Sets the whole sort state; when the switch ends up on, the rows are sorted (once).
    void setSortState(int key, SortOrder order, bool sorted);
    void setSorted(bool sorted) { setSortState(m_sortKey, m_sortOrder, sorted); }

    // Header icons of the shown columns 0 to 5.
    int headerIcon(int column) const;

    // A click on the header of `column` (0-based): clears the six icons; "Grp.No." sets key
    // "TempGrpNo", ascending, icon 2 and sorts only if sorting is already on; any other shown
    // column sets its key ("Size(Bytes)" -> "TempSize", "Last Modified." -> "TempDate"),
    // toggles the list-wide order (icon 2 when it became descending, 1 when ascending) and
    // switches sorting on.
    void ColumnClick(int column);

    // What the views show for a mark (DecorationRole of column 0) and for header icons 1 and 2
    // (DecorationRole of the header). The model links QtCore only, so the window hands it the
    // icons.
    void setMarkDecorations(QVariant marked, QVariant unmarked);
    void setHeaderDecorations(QVariant ascending, QVariant descending);
    // What the "Size(Bytes)" cell of a row shows when its file has other names in the list (a
    // link icon); the row's tool tip names them.
    void setHardLinkDecoration(QVariant linked);
    // What column 0 shows, in place of the mark, on a row of a reference location.
    void setReferenceDecoration(QVariant reference);

    // The locale whose date form "Last Modified." shows (see screenModified); the program's
    // default locale unless set.
    void setLocale(const QLocale& locale);
    const QLocale& locale() const { return m_locale; }

    // The tool tip of a row of a reference location.
    static QString referenceToolTip();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void sortRows();
    const std::vector<std::uint32_t>& ranksOf(int column);
    void emitHeaderIconsChanged();

    QString hardLinkToolTip(int position) const;
    // What a screen reader says of a row beside its texts (Qt::AccessibleDescriptionRole): a
    // reference file, a gone file, a hard link; empty for a plain row.
    QString accessibleDescription(int position) const;

    ResultSet m_results;
    HardLinks m_links;
    std::vector<std::int16_t> m_shades; // by loading position, drawn by display position
    std::vector<std::uint32_t> m_order; // display position -> index into m_results.rows
    std::vector<bool> m_gone;           // by index into m_results.rows; empty while none is gone
    // Per column, the dense rank of every row (index into m_results.rows) in the list's text
    // order; empty until the column is first sorted by.
    std::array<std::vector<std::uint32_t>, ResultColumnCount> m_ranks;

    int m_sortKey = ColName;
    SortOrder m_sortOrder = SortOrder::Ascending;
    bool m_sorted = false;
    std::array<int, ShownColumnCount> m_headerIcons{};

    QVariant m_markedDecoration;
    QVariant m_unmarkedDecoration;
    QVariant m_ascendingDecoration;
    QVariant m_descendingDecoration;
    QVariant m_hardLinkDecoration;
    QVariant m_referenceDecoration;
    QLocale m_locale;
};

} // namespace twh
