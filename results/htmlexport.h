// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/scanhost.h"
#include "results/exporttypes.h"

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace twh {

// The HTML export of the result list: pages of at most HtmlRowsPerPage rows, linked by
// "<<Previous" and "Next>>", each made of the page header (title, the vendor's link, the scan
// totals, the time of the export), a navigation cell, the table header, the page's rows and the
// closing text; UTF-8 with CR LF. Rows of an even group are drawn #99CCFF, of an odd group
// #FFCC99. Cell texts, the vendor's link and the page links are escaped, so every name shows as
// it is and every link leads to its page.
//
// Page names: with the chosen path "/out/dups.htm" the base is "/out/dups " (the ".htm" cut
// off in any case, a space added). Fewer than HtmlRowsPerPage rows make one page, written to
// the chosen path itself, exactly as chosen ("UP.HTM" stays "UP.HTM"; only a name without any
// extension gets ".htm", as the save dialog's default extension gives it); otherwise the
// pages are "/out/dups 1.htm", "/out/dups 2.htm", ..., the last one holding the rest (no rows
// at all when the count is a multiple of HtmlRowsPerPage), and the chosen path itself is not
// written. Paths are the file system's bytes; a relative choice is taken from the current
// folder, so the links hold absolute page paths and lead to their pages from wherever the pages
// are opened.

inline constexpr std::int64_t HtmlRowsPerPage = 1000;

// What the page header shows besides the rows.
struct HtmlPageHeader {
    QString vendorAddress;   // link target under the title; empty unless configured
    QString vendorHost;      // the link's text; empty unless configured
    QString filesPanel;      // status panel 3 as shown, "Files : 1234"; from its 8th character on
    QString duplicatesPanel; // status panel 2 as shown, "Duplicates : 56"; from its 13th on
    QString generatedText;   // "Generate on" time; null: now, in the system's short date-time format

    // The panel texts the main window shows after a scan with these counts.
    static HtmlPageHeader forCounts(std::int64_t filesScanned, std::int64_t duplicates);
};

// "/out/dups.htm" -> "/out/dups ". A chosen path that does not end in ".htm" (any case) is
// kept whole before the space; a relative one is made absolute first.
std::string htmlExportBase(const std::string& chosenPath);

// The files an export of `rowCount` rows writes, in writing order (empty for no rows).
std::vector<std::string> htmlExportFiles(const std::string& chosenPath, std::int64_t rowCount);

// Writes every page, each whole. Shows "Exporting 1000/2500 Please wait..." through `host`
// after each full page and "List Exported Successful" at the end; yields at every row
// (throttled by time) and never tests the cancel flag. Stops at the first page that cannot be
// written; each page is written as writeWholeFile does. Nothing is written when there are no
// rows (NothingToExport).
ExportOutcome writeHtmlExport(const std::string& chosenPath, const ExportSource& rows,
                              const HtmlPageHeader& header, ScanHost& host);

// Text escapes: "&", "<", ">" (and "\"" in attributes).
void appendHtmlText(std::string& out, std::string_view text);
void appendHtmlAttribute(std::string& out, std::string_view text);
// A path as a link target: "%", "#", "?", "\" and control characters percent-encoded (so the
// browser reads them as part of the path), then escaped as an attribute.
void appendHtmlPathLink(std::string& out, std::string_view path);

} // namespace twh
