// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/searchoptions.h"
#include "engine/similarity.h"
#include "results/fileplan.h"
#include "results/keeprules.h"

#include <optional>
#include <string>
#include <vector>

namespace twh {

// The command line of twinhound-cli, parsed.
struct CliOptions {
    // Locations (searched, reference, excluded) and the options; the digest cache is used unless
    // --no-cache is given.
    SearchRequest request;
    bool nulSeparated = false;            // -0: NUL after each path
    bool nulGroups = false;               // --null-groups: as -0, and one more NUL after each group
    bool json = false;                    // --json: the groups as JSON instead of the list
    bool summary = false;                 // --summary: groups, files and freeable bytes instead of the list
    KeepRules keep;                       // --keep RULE[,RULE...]: the file each group keeps; empty: none
    bool omitKept = false;                // --omit-kept: list only the files the plan would remove
    std::optional<FileOperationKind> act; // --trash, --delete, --link, --clone: act on the plan
    bool dryRun = false;                  // --dry-run: print the plan, change nothing
    bool yes = false;                     // --yes: act without asking
    bool version = false;                 // --version
    bool walkOnly = false;                // --walk-only: walk, sort and fill the file table; compare nothing
    std::string csvPath;                  // --csv FILE: also write the result list as CSV
    std::string htmlPath;                 // --html FILE: also write it as linked HTML pages
    std::string sessionPath;              // --session FILE.twh: the search comes from this session file
    std::string fromPath;                 // --from FILE: more locations, listed in FILE ("-" stdin)
    SearchLocation listedTemplate;        // what the locations of --from share with the folders given
    // --similar-pictures [--similarity LEVEL]: the picture search instead of a method.
    std::optional<Similarity> similarPictures;
    bool notCopies = false; // --not-copies: a --keep plan may remove similar pictures
    bool help = false;
    bool unique = false;  // --unique: the searched files with no copy in the reference folders
    bool folders = false; // --folders: groups of folders of equal content instead of files
    bool quiet = false;   // -q: no progress line
    bool verbose = false; // -v: each problem as the scan meets it
};

// The outcome of parsing: the options, or the one-line message for bad usage.
struct CliParse {
    CliOptions options;
    std::string error; // empty when the command line is good

    bool ok() const { return error.empty(); }
};

// Parses argv[1..argc-1]. Folders are made absolute against `currentDir` and lexically
// normalised ("." and ".." resolved, repeated "/" folded), so the paths printed, excluded and
// protected are the ones the user meant. The export files are made absolute too, but keep their
// bytes as given. Folders are not checked here.
CliParse parseCliOptions(int argc, const char* const argv[], const std::string& currentDir);

// What the search method says against the options that remove or list files to remove: those
// groups must be copies ("" when they go together). Checked again after a session is read.
std::string checkMethodForPlan(const CliOptions& options);

// The usage text printed by --help.
std::string cliUsage();

} // namespace twh
