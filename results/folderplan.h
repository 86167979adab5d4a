// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Delete, Trash and Move of whole folders of the duplicate-folder search (engine/duplicatefolders.h),
// for both programs, through the one file plan (results/fileplan.h) and its checks. The files
// of the folder groups become a result set whose groups are the copies of one file (the same
// path below each folder of a folder group); the files below a marked folder are the planned
// ones, the copies in the folders left unmarked their kept copies. So every file goes only while
// its copy in a kept folder is still there, unchanged and byte for byte equal.
//
// A folder goes whole or not at all: when any of its files is refused, by the plan or by the
// checks made before the first step, none of them is touched. After the files are gone, the
// folder and the sub-folders the search saw files in are removed, deepest first, each only
// while it is empty (rmdir): a folder that gained a file, or holds one the search left out
// (a hidden file, another type), stays. Move puts each folder under its own name (or the first
// free "name (2)") into the plan's destination, its files at their places below it; a marked
// folder inside another marked folder goes with that one, at its place below it.

#include "engine/duplicatefolders.h"
#include "engine/resultrows.h"
#include "engine/scanhost.h"
#include "platform/trash.h"
#include "results/fileoperations.h"
#include "results/fileplan.h"
#include "results/keeprules.h"

#include <QString>

#include <cstddef>
#include <string>
#include <vector>

namespace twh {

// Per folder group, per folder: whether the user marked it to go.
using FolderMarks = std::vector<std::vector<bool>>;

// A folder that the plan removes, with its files.
struct PlannedFolder {
    std::size_t group = 0;          // index into the groups
    std::size_t folder = 0;         // index into the group's folders
    std::string path;               // ending in "/"
    std::vector<std::size_t> files; // indices into FolderPlan::files.files
    QString refusal;                // set when the folder is refused whole
};

struct FolderPlan {
    // The result set the file plan was made from: one row per file below a folder of a group
    // (a file below folders of two groups, one nested in the other's, is one row), the copies
    // of one file a group.
    ResultSet set;
    FileOperationPlan files;
    std::vector<PlannedFolder> folders; // the marked folders, in the order of the groups
};

// The plan of `kind` (Trash, DeletePermanently or Move, whose destination folder the caller sets
// in files.destination) for the marked folders of `groups`. A group
// whose every folder is marked, or a marked folder in a reference location, is refused whole.
// O(f) for f files in the groups, plus the file plan's checks.
FolderPlan planFolders(const std::vector<FolderGroup>& groups, const FolderMarks& marks,
                       FileOperationKind kind);

// The folders the ordered keep rules (--keep) mark: in every group all but the folder the rules
// keep, judged as a file would be by its path (shortest-path, inside:DIR, no-copy-suffix on the
// folder's name, first) and by the newest modification time of its files (newest, oldest). A
// folder in a reference location is kept whatever the rules say. `undecided`: the groups no rule
// chose a folder of (only inside: rules, none met), which are left unmarked.
struct FolderRuleMarks {
    FolderMarks marks;
    std::vector<std::size_t> undecided;
};
FolderRuleMarks marksFoldersByRules(const std::vector<FolderGroup>& groups, const KeepRules& rules);

struct FolderReport {
    FileOperationReport files;        // the steps of the files (the check's, for a dry run)
    std::vector<FailedStep> refused;  // the folders refused whole, each with its first reason
    std::vector<std::string> removed; // the marked folders that are gone (would be, for a dry run)
    std::vector<std::string> movedTo; // Move: parallel to removed, where each folder's files went
    std::vector<FailedStep> left;     // marked folders whose files went but which stayed, and why
    bool cancelled = false;
};

// Checks every planned file as the act would (executePlan's CheckOnly), refuses the folders with
// a refused file whole, then, with PlanRun::Act, carries out the files of the others and removes
// their folders that are empty. `plan` gets the refusals of the folders refused whole, so
// planText(plan.files) shows what was (or would be) done. Cancel ends it between files; a folder
// some of whose files went stays, with what is left in it.
FolderReport executeFolderPlan(FolderPlan& plan, ScanHost& host, Trash& trash, PlanRun run = PlanRun::Act);

// The refusal of a file whose folder is refused whole for another of its files.
QString folderRefusedRefusal();
// The refusal of the folders of a group whose every folder is marked.
QString everyFolderMarkedRefusal();

// The message after a folder command: its title ("2 folders moved to the Trash, 1 refused") and
// its text (the refused folders with their reasons, those that stayed, and the files' report);
// the text is empty when everything went.
QString folderReportTitle(const FolderPlan& plan, const FolderReport& report);
QString folderReportText(const FolderPlan& plan, const FolderReport& report);

} // namespace twh
