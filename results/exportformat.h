// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/resultrows.h"
#include "engine/scanhost.h"
#include "results/exporttypes.h"
#include "results/htmlexport.h"

#include <QString>

#include <string>
#include <vector>

namespace twh {

// What an export writes from: the scan's rows and groups in loading order (`set`) and the
// rows in the order the list shows them (`rows`), with the totals and the vendor's link of
// the HTML page header.
struct ExportData {
    const ResultSet& set;
    const ExportSource& rows;
    HtmlPageHeader header;
};

// One export format, as both programs offer it: the window's Export menu asks for the file with
// the format's filter and default extension and tells the user the format's message when it is
// written; twinhound-cli writes it where an option names. The formats are CSV, HTML and JSON
// (csvexport.h, htmlexport.h, jsonexport.h): a new one is one more implementation here and an
// entry in each program.
class ExportFormat {
public:
    virtual ~ExportFormat() = default;
    // The save dialog's filter ("Comma Separated Values(CSV)|*.csv") and default extension.
    virtual QString dialogFilter() const = 0;
    virtual QString extension() const = 0;
    // The message the window shows once the file is written, and its title.
    virtual QString doneText() const = 0;
    virtual QString doneTitle() const = 0;
    // Writes the export to `path` (bytes; for HTML the chosen page name). Nothing is written
    // when there are no rows (NothingToExport).
    virtual ExportOutcome write(const std::string& path, const ExportData& data, ScanHost& host) const = 0;
};

const ExportFormat& csvExportFormat();
const ExportFormat& htmlExportFormat();
const ExportFormat& jsonExportFormat();

// The title of the export's dialogs, "Export Result".
QString exportTitle();

} // namespace twh
