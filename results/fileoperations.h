// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Copy, Move, Delete and Rename of the result list's files.
//
// How the main window uses this (a FileOperations per command, on the stack, with its host):
//   Toolbar button 5 "Copy",   menu MCopyMarkFiles ("Copy")   -> copyMarked(model)
//   Toolbar button 6 "Move",   menu MMoveSelected ("Move ")   -> moveMarked(model)
//   Toolbar button 7 "Delete", menu MDelete ("Delete")        -> deleteMarked(model, recycleOn)
//                                recycleOn = recycleSwitchOn(current image of button 12)
//   Toolbar button 8 "Rename", menu MRename ("Rename")        -> renameCurrent(model, current row)
//   Toolbar button 12 "Recycle", menu MSendToRecycleBin        -> toggleRecycleSwitch (toolbardispatch.h)
// toolbarCommand() (toolbardispatch.h) maps a toolbar button to its command. At start-up the
// window takes button 12's image from SettingsStore::recycleBin() (toggleRecycleSwitch writes it).
// While a command works, `host` gets "Copying 3 of 10: name"-style texts at its yields and its
// cancel flag is tested between files (the flag is cleared when a command starts). The host for
// the window is FileOperationsProgress (results/gui/fileoperationsprogress.h): a progress dialog
// that appears after half a second and whose Cancel sets the flag. Make one per command:
//   FileOperationsProgress progress(this);
//   FileOperations(dialogs, progress).deleteMarked(model, recycleSwitchOn(recycleImage));
// The commands never change the list's rows or marks (Rename changes the renamed row's file
// name), so the window refreshes the marked totals in status panel 1 afterwards, as it would
// after any command that wrote its own text there.
//
// Each command runs in three steps:
//   1. plan: the marked rows (icon 17) in the list's display order, each with the size and
//      modification time the scan saw;
//   2. confirm: a permanent delete (recycle switch off) asks first and lists the files;
//   3. act: one step per file; a step that fails stops nothing, and all failures are shown at
//      the end in one message (path and reason). A file that changed since the scan (other size
//      or modification time) is not moved or deleted but reported; a path that is no longer a
//      regular file is never touched.
// Copy and Move never overwrite: a name taken in the destination becomes "name (2).ext", ...
// Delete goes to the desktop's Trash when the recycle switch is on (our own implementation of
// the freedesktop.org Trash standard, platform/trash.h), else removes the files for good.

#include "engine/resultrows.h"
#include "engine/scanhost.h"
#include "platform/dialogs.h"
#include "platform/fileops.h"
#include "platform/trash.h"

#include <QString>

#include <string>
#include <vector>

namespace twh {

class ResultModel;

// One file of a plan: the row's full path and what the scan saw of it.
struct PlannedFile {
    std::string path;
    FileState seen;
};

enum class FileOperationKind { Copy, Move, Trash, DeletePermanently };

struct FileOperationPlan {
    FileOperationKind kind = FileOperationKind::Copy;
    std::string destination; // the folder of Copy and Move
    std::vector<PlannedFile> files;
};

struct FailedStep {
    std::string path;
    QString reason;
};

struct FileOperationReport {
    std::size_t done = 0;           // steps that succeeded
    std::vector<FailedStep> failed; // in plan order
    std::size_t notStarted = 0;     // steps left out because the user cancelled
    bool cancelled = false;
};

// The marked rows' files: in display order from the model, in loading order from a set.
std::vector<PlannedFile> markedFiles(const ResultModel& model);
std::vector<PlannedFile> markedFiles(const ResultSet& set);

// Carries out `plan`, one file at a time, and says what failed. Cancel is honoured between
// files. Costs one file operation per file (a rename, a copy, an unlink or a trash entry).
FileOperationReport executePlan(const FileOperationPlan& plan, ScanHost& host, Trash& trash);

// The message that tells what failed (empty when nothing failed and nothing was cancelled).
QString reportText(const FileOperationPlan& plan, const FileOperationReport& report);
// The question asked before a permanent delete.
QString permanentDeleteQuestion(const std::vector<PlannedFile>& files);
// The question asked before marked files go to the Trash (default Yes: they can be restored).
QString trashQuestion(const std::vector<PlannedFile>& files);

class FileOperations {
public:
    // The Trash is the user's ($XDG_DATA_HOME/Trash and the volume trashes).
    FileOperations(Dialogs& dialogs, ScanHost& host);
    FileOperations(Dialogs& dialogs, ScanHost& host, Trash trash);

    // Copy: "Please mark files before copying!" ("Copying...") when nothing is marked, else the
    // folder chooser "Copy selected files to"; a cancelled chooser ends it silently.
    void copyMarked(const ResultModel& model);
    // Move: the same with "Please mark files before moving!", "Moving...", "Move selected files to".
    void moveMarked(const ResultModel& model);
    // Delete: "Please mark files before deleting!" ("Deleting...") when nothing is marked; to the
    // Trash when `recycle`, else for good after the question of permanentDeleteQuestion().
    void deleteMarked(const ResultModel& model, bool recycle);
    // Rename of the file of the row at display position `current` (none: -1), through an input
    // box. A name with one of \ / : * ? " < > | is refused and asked again; an empty answer,
    // spaces only or the same name (letter case counts) does nothing; a name that is taken is
    // refused with a message. On success the row's file name becomes the new name and true is
    // returned.
    bool renameCurrent(ResultModel& model, int current);

    // What the last copy, move or delete did (for the window or a test to look at).
    const FileOperationPlan& lastPlan() const { return m_lastPlan; }
    const FileOperationReport& lastReport() const { return m_lastReport; }

private:
    void copyOrMove(const ResultModel& model, FileOperationKind kind);
    void run(FileOperationPlan plan);
    void showError(const QString& text);

    Dialogs& m_dialogs;
    ScanHost& m_host;
    Trash m_trash;
    FileOperationPlan m_lastPlan;
    FileOperationReport m_lastReport;
};

} // namespace twh
