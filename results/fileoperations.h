// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Copy, Move, Delete, Rename, Replace with Hard Link and Replace with Clone of the result
// list's files.
//
// How the main window uses this (a FileOperations per command, on the stack, with its host):
//   Toolbar button 5 "Copy",   menu MCopyMarkFiles ("Copy")   -> copyMarked(model)
//   Toolbar button 6 "Move",   menu MMoveSelected ("Move ")   -> moveMarked(model)
//   Toolbar button 7 "Delete", menu MDelete ("Delete")        -> deleteMarked(model, recycleOn)
//                                recycleOn = the window's recycle switch
//   Toolbar button 8 "Rename", menu MRename ("Rename")        -> renameCurrent(model, current row)
//   Toolbar button 12 "Recycle", menu MSendToRecycleBin        -> toggleRecycleSwitch (toolbardispatch.h)
// toolbarCommand() (toolbardispatch.h) maps a toolbar button to its command. At start-up the
// window takes the recycle switch from SettingsStore::recycleOn() (toggleRecycleSwitch writes it).
// While a command works, `host` gets "Copying 3 of 10: name"-style texts at its yields and its
// cancel flag is tested between files (the flag is cleared when a command starts). The host for
// the window is FileOperationsProgress (results/gui/fileoperationsprogress.h): a progress dialog
// that appears after half a second and whose Cancel sets the flag. Make one per command:
//   FileOperationsProgress progress(this, m_clock);
//   FileOperations(dialogs, progress).deleteMarked(model, recycleOn);
// The commands keep the list's rows (Rename changes the renamed row's file name); after Delete,
// Move and Trash the rows whose file is no longer at its path are shown as gone (ResultModel::
// setGone: greyed, unmarked, unmarkable), so the window refreshes the marked totals in status
// panel 1 afterwards.
//
// Each command runs in three steps:
//   1. plan: the marked rows in the list's display order, each with the stamp the scan
//      saw (device, inode, size, nanosecond modification and change times); for Delete, Trash
//      and Move also the unmarked members of each group, which are to stay as its kept copies;
//   2. confirm: a permanent delete (recycle switch off) asks first and lists the files; a
//      destructive command that would remove every member of a group then asks once, saying how
//      many groups would lose every copy (No, the default, starts nothing);
//   3. act: one step per file; a step that fails stops nothing, and all failures are shown at
//      the end in one message (path and reason). Every step acts only on the file the scan saw,
//      unchanged (its stamp); anything else at its path is reported, never touched. Before a
//      destructive step, a kept member of the file's group must still be there, unchanged, a
//      different file and byte for byte equal to it (results/keptcopy.h), else the file is
//      refused and named.
// Replace with Hard Link and Replace with Clone (menu MReplaceWithHardLink, MReplaceWithClone)
//                                                 -> replaceMarked(model, LinkKind)
// run the same plan and kept-copy check as Delete; the step then puts a hard link to, or a clone
// of, the vouching kept file in the marked file's place (platform/linkreplace.h). A group whose
// every member is marked has nothing to link to: its files are refused. Afterwards the rows of
// both files get the stamps their files have now, and the replaced rows are unmarked.
// Copy and Move never overwrite: a name taken in the destination becomes "name (2).ext", ...
// Delete goes to the desktop's Trash when the recycle switch is on (our own implementation of
// the freedesktop.org Trash standard, platform/trash.h), else removes the files for good.

#include "engine/resultrows.h"
#include "engine/scanhost.h"
#include "platform/dialogs.h"
#include "platform/fileops.h"
#include "platform/linkreplace.h"
#include "platform/trash.h"
#include "results/fileplan.h"
#include "results/keptcopy.h"

#include <QString>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace twh {

class ResultModel;

// A step that did not happen: refused when the checks said no (the file changed, its kept copy
// is gone, another program writes it), failed when the operation itself did (permission, I/O,
// a full disk).
struct FailedStep {
    std::string path;
    QString reason;
    bool cloneUnsupported = false; // the file system cannot clone: the report says it once for all
    bool operationFailed = false;  // else refused

    bool refusal() const { return !operationFailed; }
};

// A file that a link command replaced: its index into the plan's files and the kept file it
// now is (a hard link) or was cloned from.
struct ReplacedFile {
    std::size_t file = 0;
    SeenFile kept;
};

struct FileOperationReport {
    std::size_t done = 0;               // steps that succeeded
    std::vector<FailedStep> failed;     // refused and failed steps, in plan order
    std::vector<std::size_t> refused;   // parallel to failed: the index into the plan's files
    std::vector<ReplacedFile> replaced; // the link commands' successes, in plan order
    std::vector<FailedStep> warnings;   // successes with something to say (an old file left behind)
    std::size_t notStarted = 0;         // steps left out because the user cancelled
    bool cancelled = false;
};

// The plan of `kind` for the model's marked rows, in display order, with the unmarked rows that
// are not gone as the kept copies (results/fileplan.h). O(rows).
FileOperationPlan planOfMarks(const ResultModel& model, FileOperationKind kind);

// How executePlan runs a plan: acting, or only checking each file as it would before acting,
// without touching any (a dry run; `done` then counts the files that would be acted on).
enum class PlanRun { Act, CheckOnly };

// Carries out `plan`, one file at a time, and says what failed. A file refused when the plan was
// made is named with its reason, never touched. Cancel is honoured between
// files and while kept copies are compared. Costs one file operation per file (a rename, a
// copy, an unlink or a trash entry); a removing command also reads each marked file once and
// each kept file it needs once (per MarkedPerPass marked files of its group), when the first
// file of a group is reached, and lstat-s the vouching kept file again right before each step.
FileOperationReport executePlan(const FileOperationPlan& plan, ScanHost& host, Trash& trash,
                                PlanRun run = PlanRun::Act);

// After a removing command: the planned rows whose file the scan saw is no longer at its path.
std::vector<std::uint32_t> goneRows(const FileOperationPlan& plan);

// The message that tells what was refused and what failed, each in a list of its own (empty when
// nothing was refused or failed and nothing was cancelled).
QString reportText(const FileOperationPlan& plan, const FileOperationReport& report);
// Its title, for what the command did: "8 files deleted, 1 refused, 1 failed", "3 files moved".
QString reportTitle(const FileOperationPlan& plan, const FileOperationReport& report);
// The question asked before a permanent delete.
QString permanentDeleteQuestion(const std::vector<PlannedFile>& files);
// The question asked before marked files go to the Trash (default Yes: they can be restored).
QString trashQuestion(const std::vector<PlannedFile>& files);
// The question asked when `groups` groups would lose every member (default No).
QString allCopiesQuestion(FileOperationKind kind, std::size_t groups);
// The question asked before files of groups that are not copies are removed, when `files` of
// them have no byte-equal copy left unmarked (default No); `pictures`: the picture search's groups.
QString notCopiesQuestion(std::size_t files, bool pictures = false);
// The question asked before marked files are replaced by hard links or clones (default No).
QString replaceQuestion(LinkKind kind, const std::vector<PlannedFile>& files);

class FileOperations {
public:
    // The Trash is the user's ($XDG_DATA_HOME/Trash and the volume trashes).
    FileOperations(Dialogs& dialogs, ScanHost& host);
    FileOperations(Dialogs& dialogs, ScanHost& host, Trash trash);

    // Copy: "Please mark files before copying!" ("Copying...") when nothing is marked, else the
    // folder chooser "Copy selected files to"; a cancelled chooser ends it silently.
    void copyMarked(const ResultModel& model);
    // Move: the same with "Please mark files before moving!", "Moving...", "Move selected files to".
    void moveMarked(ResultModel& model);
    // Delete: "Please mark files before deleting!" ("Deleting...") when nothing is marked; to the
    // Trash when `recycle`, else for good after the question of permanentDeleteQuestion().
    void deleteMarked(ResultModel& model, bool recycle);
    // Rename of the file of the row at display position `current` (none: -1), through an input
    // box. A name with one of \ / : * ? " < > | is refused and asked again; an empty answer,
    // spaces only or the same name (letter case counts) does nothing; a name that is taken is
    // refused with a message. On success the row's file name becomes the new name and true is
    // returned.
    bool renameCurrent(ResultModel& model, int current);
    // Replace with Hard Link / Replace with Clone: "Please mark files before replacing!"
    // ("Replacing...") when nothing is marked, else the question of replaceQuestion(); then each
    // marked file whose kept copy vouches for it is replaced, and the rows are brought up to date.
    void replaceMarked(ResultModel& model, LinkKind kind);

    // What the last copy, move or delete did (for the window or a test to look at).
    const FileOperationPlan& lastPlan() const { return m_lastPlan; }
    const FileOperationReport& lastReport() const { return m_lastReport; }

private:
    void copyOrMove(const ResultModel& model, FileOperationKind kind);
    // The message that a command needs marked files first.
    void askForMarks(const QString& text, const QString& title);
    // Asks about groups that would lose every copy; false when the user said No.
    bool confirmWholeGroups(FileOperationPlan& plan);
    // For groups that are not copies: counts the marked files without a byte-equal copy left
    // unmarked among the groups that keep a member, which only a Yes lets go (reading them,
    // with progress and Cancel) and, when there are any, asks once whether to remove them all
    // the same; false when the user said No or cancelled.
    bool confirmNotCopies(FileOperationPlan& plan);
    // The questions every removing command asks after its own: the groups that would lose
    // every member first, then, for groups that are not copies, the files without a copy.
    bool confirmRemoval(FileOperationPlan& plan);
    void run(FileOperationPlan plan);
    // Shows the rows of the last command whose file left its path as gone.
    void markGone(ResultModel& model) const;
    // After a link command: the stamps of the replaced rows and their kept rows, as they are now.
    void refreshReplacedRows(ResultModel& model) const;
    void showError(const QString& text);

    Dialogs& m_dialogs;
    ScanHost& m_host;
    Trash m_trash;
    FileOperationPlan m_lastPlan;
    FileOperationReport m_lastReport;
};

} // namespace twh
