// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/resultrows.h"
#include "engine/scanhost.h"
#include "results/exporttypes.h"
#include "results/reportgroups.h"

#include <functional>
#include <string>
#include <string_view>

namespace twh {

// The JSON of a scan's groups, in loading order, handed to `out` piece by piece:
// {"summary": {...}, "groups": [{"group": 1, "size": 6, "files": [{"path": ..., ...}]}]}. With a
// plan each file has "keep" (false: the plan removes it) and a refused one its "refused" reason.
// A path that is not valid UTF-8 is given as text with U+FFFD for the bad bytes and, exactly,
// as "path_base64". Numbers are written whole (inodes and nanoseconds need all 64 bits). A row
// of the picture search has "width", "height", "format", "distance" (hash bits from its
// group's reference) and "byte_copy" (byte for byte its reference's file). Yields through
// `host` after every group (throttled by time) and never tests the cancel flag.
void writeJsonReport(const ResultSet& results, const ReportPlan& plan, ScanHost& host,
                     const std::function<void(std::string_view)>& out);

// The window's JSON export: the report without a plan, the same bytes as
// `twinhound-cli --json` prints for the same rows, written to `path` (bytes) whole, as
// writeWholeFile does. Nothing is written when there are no rows (NothingToExport).
ExportOutcome writeJsonExport(const std::string& path, const ResultSet& results, ScanHost& host);

} // namespace twh
