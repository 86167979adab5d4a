// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What twinhound-cli does with the plan of its --keep rules (results/fileplan.h): the files the
// list, the JSON and the summary name as removable, and the acting options, with the window's
// own checks and refusals. Refusals and warnings go to stderr, one line each.

#include "cli/clihost.h"
#include "cli/options.h"

#include "engine/duplicatefolders.h"
#include "engine/resultrows.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace twh {

// The exit status of twinhound-cli.
enum ExitStatus : int {
    ExitClean = 0,    // a clean run, duplicates found or not
    ExitFailed = 1,   // bad usage, or the run failed (an export could not be written)
    ExitProblems = 2, // finished, but some files or folders could not be searched or compared
    ExitRefused = 3,  // an acting run (or its dry run) refused some files or failed on them
};

// The removal list of the plan: per row whether the plan removes it, and why it refused the
// rows it had planned.
struct RemovalList {
    std::vector<bool> removed;
    std::map<std::uint32_t, std::string> refused;
};

// The removal list of the ordered `rules` (--keep, or "first" for --summary alone): a warning on
// stderr for each group no rule chose a file of, and in CRC-32 groups every listed file compared
// byte for byte with its kept copy now; one that differs is refused, and named on stderr.
RemovalList removalList(const ResultSet& results, const KeepRules& rules, CliHost& host);

// Runs the acting option of `options` on the plan of its --keep rules: prints the plan with
// --dry-run, else asks once on a terminal (without --yes) and acts, one stderr line for each
// refused file and a count at the end. Returns ExitClean, ExitRefused or, when the user said no
// or there is no terminal to ask, ExitFailed.
int runActingPlan(const CliOptions& options, const ResultSet& results, CliHost& host);

// The same for --folders (results/folderplan.h): in every group the folders but the one the
// --keep rules keep go whole, each only when every file of it can go. The plan (--dry-run) is
// one line a folder: "keep FOLDER", "trash FOLDER" or "refuse FOLDER: REASON". Returns
// ExitClean, ExitRefused (a folder refused or left because it was not empty) or ExitFailed.
int runFolderPlan(const CliOptions& options, const std::vector<FolderGroup>& groups, CliHost& host);

} // namespace twh
