// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/resultrows.h"
#include "engine/scanhost.h"
#include "results/exportformat.h"
#include "results/exporttypes.h"
#include "results/htmlexport.h"
#include "results/resultcolumns.h"

#include <string>

namespace twh {

// The texts of `row` as the result list shows them (cellText of the six shown columns).
void exportRowOf(const ResultSet& set, const ResultRow& row, ExportRow& out);

// The rows of a scan in loading order, which is the order a fresh result list shows.
class ResultSetExportSource : public ExportSource {
public:
    explicit ResultSetExportSource(const ResultSet& set) : m_set(set) {}
    std::int64_t rowCount() const override { return static_cast<std::int64_t>(m_set.rows.size()); }
    void readRow(std::int64_t position, ExportRow& row) const override;

private:
    const ResultSet& m_set;
};

// The export of a scan's rows without a window (twinhound-cli --csv FILE / --html FILE): the
// same files the window writes for the same rows. `path` is the file system's bytes. For HTML,
// it is the chosen page name (pages "NAME 1.htm", ... when there are 1000 rows or more, see
// htmlexport.h) and `header` carries the totals (HtmlPageHeader::forCounts) and the vendor's
// link; the other formats ignore it. Nothing is written for an empty set (NothingToExport).
ExportOutcome exportResults(const ResultSet& set, const ExportFormat& format, const std::string& path,
                            const HtmlPageHeader& header, ScanHost& host);

} // namespace twh
