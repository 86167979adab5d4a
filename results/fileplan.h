// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The one plan of a file command, for both programs: from a result set and which of its rows
// are to be acted on (the window's marks, or the command line's keep rule), the files the
// command acts on, the members of their groups that stay as kept copies, and why a file is
// refused before anything is opened. executePlan (results/fileoperations.h) runs it.
//
// A file meets the checks in this order, and the first that refuses it gives its reason:
//   1. when the plan is made, from what the scan saw (planChecks(), a list to extend):
//      a file of a reference location; a link command on a row without a group, or in a group
//      whose members are not copies ("Same Name Files"); a second name (hard link) of one of
//      its group's kept files, which frees nothing and would take a name out of its folder; a
//      hard link to a group whose kept files are all in reference locations, which would tie
//      the reference file to the linked path's later edits (a hard link to a kept file outside
//      them is made instead where there is one, and a clone shares no later edits); a removal
//      from a group whose kept files all lie in a trash, which may be emptied;
//   2. when its group is reached (results/keptcopy.h): the file unchanged since the scan, and a
//      kept member still there, unchanged since the scan, a different file and byte for byte
//      equal to it now. In a CRC-32 group the scan never compared the bytes, so a member that
//      differs is "not equal to its kept copy" rather than "no longer" equal;
//   3. right before its step: the vouching kept file still there and unchanged; for every
//      command but Copy, no other program has the file open for writing (a read lease,
//      platform/writercheck.h: "open for writing by another program"; where no lease can be
//      taken the file is acted on and the report says it could not be checked); and the step
//      itself opens the file only while it is the one the scan saw (platform/fileops.h).
// Files of a group whose members are not copies are removed (never linked) only once the user
// has agreed to lose what has no byte-equal copy (FileOperationPlan::withoutCopies): then
// step 2 is left out for them, as it is for a group the user agreed to lose whole.

#include "engine/resultrows.h"
#include "results/keeprules.h"
#include "results/keptcopy.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace twh {

enum class FileOperationKind { Copy, Move, Trash, DeletePermanently, HardLink, Clone };

// Delete, Trash and Move take the file from its place; Copy leaves it, and the link commands put
// another file with the same bytes there.
bool removesFiles(FileOperationKind kind);
// Every command but Copy needs a kept copy that vouches for each marked file.
bool needsKeptCopy(FileOperationKind kind);
// Replace with Hard Link and Replace with Clone.
bool replacesFiles(FileOperationKind kind);

// What the members of a result set's groups share, by the method that made them.
enum class GroupContent {
    SameBytes, // compared byte for byte by the scan ("Byte to Byte", the zero-size listing)
    SameCrc,   // equal CRC-32 only: a member may differ from the others
    NotCopies, // equal names only ("Same Name Files"), or similar pictures
};
GroupContent groupContent(Method method);

// One file of a plan: the row's full path, what the scan saw of it, its group (0 for the rows of
// "Zero Size Files", which form no groups) and its row (index into ResultSet::rows).
struct PlannedFile {
    std::string path;
    FileStamp seen;
    std::uint32_t group = 0;
    std::uint32_t row = 0;
    bool reference = false; // in a reference location: refused by every command
    QString refusal = {};   // set when the plan was made: the file is refused, never touched
    // Copy and Move: the folder it goes to, when not the plan's (the files of a whole folder
    // keep their places below it).
    std::string destination = {};
};

struct FileOperationPlan {
    FileOperationKind kind = FileOperationKind::Copy;
    GroupContent content = GroupContent::SameBytes;
    std::string destination; // the folder of Copy and Move
    std::vector<PlannedFile> files;
    // For the commands that need kept copies: per group of a planned file, its members that
    // stay (not acted on, not gone), in list order; they are checked as the kept copies.
    // Groups without any are left out.
    std::map<std::uint32_t, std::vector<SeenFile>> kept;
    // Groups whose every member is planned and which the user agreed to lose whole: they are
    // acted on without a kept copy. A planned file of any other group without kept members
    // is refused.
    std::set<std::uint32_t> wholeGroups;
    // The user agreed to remove the files of groups that are not copies whether or not a kept
    // file has their bytes.
    bool withoutCopies = false;
    // The groups are the picture search's (NotCopies): the question says pictures.
    bool similarPictures = false;
};

// What the checks of step 1 look at besides the file.
class PlanFacts {
public:
    explicit PlanFacts(const FileOperationPlan& plan);

    const FileOperationPlan& plan() const { return m_plan; }
    // Whether a kept file of `group` is the file `identity` (the scan's stamps). O(1).
    bool isKeptFile(std::uint32_t group, const FileIdentity& identity) const;
    // Whether `group` has kept files and every one is in a reference location. O(1).
    bool keptOnlyInReference(std::uint32_t group) const;
    // Whether `group` has kept files and every one is in a trash (platform/trash.h). O(1).
    bool keptOnlyInTrash(std::uint32_t group) const;

private:
    const FileOperationPlan& m_plan;
    std::unordered_map<std::uint32_t, std::unordered_set<FileIdentity, FileIdentityHash>> m_kept;
    std::unordered_set<std::uint32_t> m_keptOutsideReference;
    std::unordered_set<std::uint32_t> m_keptOutsideTrash;
};

// One check of step 1: the reason the file is refused, or an empty text.
using PlanCheck = std::function<QString(const PlanFacts&, const PlannedFile&)>;
// The checks of step 1 in the order they are tried.
const std::vector<PlanCheck>& planChecks();

// Makes the plan of `kind` for the rows of `set` with marked[r]: its files in `order` (indices
// into set.rows, the list's display order; empty: loading order), and for a command that needs
// kept copies the other members of their groups whose row is not gone[r] (gone may be empty);
// then runs planChecks() on every file. O(n) for n rows, and O(1) per check and file.
FileOperationPlan makePlan(const ResultSet& set, FileOperationKind kind, const std::vector<bool>& marked,
                           const std::vector<bool>& gone, std::span<const std::uint32_t> order = {});

// The plan of `kind` by the command line's ordered keep rules: in every group the rows
// marksByRules marks (among the rows whose file is still there, a reference copy kept whatever
// the rules say), in loading order, with the rest of their groups as the kept copies.
struct RulePlan {
    FileOperationPlan plan;
    // The groups no rule chose a file of (only InsideFolder rules, none met): the first row of
    // each. Nothing of them is planned.
    std::vector<std::uint32_t> undecided;
};
RulePlan planByRules(const ResultSet& set, FileOperationKind kind, const KeepRules& rules);

// The groups of the plan's files that nothing refused so far and that have no kept member:
// every member is to be acted on.
std::set<std::uint32_t> groupsWithoutKeptCopy(const FileOperationPlan& plan);

// The reason a command gives for leaving a file of a reference location alone.
QString referenceRefusal();
// A link command's refusal of a file that is not a copy of any other member of its group.
QString notACopyRefusal();
// A link command's refusal of a file that is already its kept copy.
QString alreadyLinkedRefusal();
// Replace with Hard Link's refusal of a file whose kept copies are all reference files.
QString referenceLinkRefusal();
// A removal's refusal of a file whose kept copies all lie in a trash.
QString keptInTrashRefusal();
// Step 3's refusal of a file that another program has open for writing (platform/writercheck.h),
// and what the report says where that could not be checked (`error`: the errno).
QString openForWritingRefusal();
QString writerUncheckedWarning(int error);

// The word of a plan line for a file that the command acts on: "trash", "delete", "move",
// "copy", "link", "clone"; "keep" and "refuse" for the others.
std::string actionWord(FileOperationKind kind);

// The plan as text, one line a file (paths as the file system's bytes), group by group: its
// kept files ("keep PATH"), then its planned files ("trash PATH", or "refuse PATH: REASON").
// `refusals`, when given, holds the reasons found by a check of the plan (by index into
// plan.files) beside those the plan was made with.
std::string planText(const FileOperationPlan& plan, const std::map<std::size_t, QString>& refusals = {});

} // namespace twh
