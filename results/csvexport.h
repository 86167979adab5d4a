// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/scanhost.h"
#include "results/exporttypes.h"

#include <QString>

#include <string>
#include <string_view>

namespace twh {

// The CSV export of the result list: the line "File Name,Size(Bytes),Last Modified,Version,
// Grp#,Path", one line per row in the order given, and an empty last line; UTF-8 with CR LF.
// A field that holds a comma, a double quote or a line break is put in double quotes with its
// quotes doubled (RFC 4180), so every line keeps six columns; every other field is written as
// it stands.

// The file's whole content. The rows are gathered in an AppendString; the work yields through
// `host` at every row (throttled by time) and never tests the cancel flag.
std::string csvExportText(const ExportSource& rows, ScanHost& host);

// Writes the export to `path` (bytes) whole, as writeWholeFile does: a regular file is replaced
// only once every byte is written, a device or FIFO is written through. Nothing is written when
// there are no rows (NothingToExport).
ExportOutcome writeCsvExport(const std::string& path, const ExportSource& rows, ScanHost& host);

// Appends `field` to `out`, quoted when it holds ",", "\"", CR or LF.
void appendCsvField(std::string& out, std::string_view field);

} // namespace twh
