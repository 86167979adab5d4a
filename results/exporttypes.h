// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace twh {

// The six shown columns of one result row, as the result list displays them, in UTF-8.
struct ExportRow {
    std::string name;     // "File Name"
    std::string size;     // "Size(Bytes)"
    std::string modified; // "Last Modified."
    std::string version;  // "File Version"
    std::string group;    // "Grp.No."
    std::string path;     // "Path"
};

// The rows an export writes, in the order they are written. The window hands the result list
// in display order (ResultModelExportSource), the command-line program a scan's rows in loading
// order (ResultSetExportSource).
class ExportSource {
public:
    virtual ~ExportSource() = default;
    virtual std::int64_t rowCount() const = 0;
    // Fills `row` with the texts of the row at `position` (0-based).
    virtual void readRow(std::int64_t position, ExportRow& row) const = 0;
};

// How an export ended. On failure `failedPath` names the file that could not be written and
// `reason` says why (the system's words); files written before it stay written, and the file
// that failed keeps its old content. Paths are the file system's bytes.
struct ExportOutcome {
    enum Status { Written, NothingToExport, Failed } status = NothingToExport;
    std::vector<std::string> written; // every file written, in order
    std::string failedPath;
    QString reason;

    bool ok() const { return status != Failed; }
};

} // namespace twh
