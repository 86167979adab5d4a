// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What twinhound-cli writes to stdout about the groups of a scan: the list of paths, the JSON
// document or the summary. Paths are the file system's own bytes.

#include "engine/resultrows.h"
#include "engine/scanhost.h"
#include "results/reportgroups.h"

#include <cstdio>

namespace twh {

struct ReportOptions {
    ReportPlan plan;        // the zero-size listing, --omit-kept and the --keep plan
    bool nul = false;       // each path ends with NUL instead of a line break
    bool nulGroups = false; // with nul: one more NUL after each group
};

// One path a line and a blank line between groups; with `nul` each path ends with NUL and
// groups are not marked unless `nulGroups`. With omitKept a group whose files are all left out
// prints nothing.
void printList(std::FILE* out, const ResultSet& results, const ReportOptions& options);

// The JSON of the groups (results/jsonexport.h, writeJsonReport), with the plan's fields.
void printJson(std::FILE* out, const ResultSet& results, const ReportOptions& options, ScanHost& host);

void printSummary(std::FILE* out, const ReportSummary& summary);

} // namespace twh
