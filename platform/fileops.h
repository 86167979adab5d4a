// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/fileidentity.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace twh {

// Copy, move, rename and delete of single files on byte paths, with the guarantees the desktop
// shells give and a few more:
// - nothing is ever overwritten: a name that is taken in the target folder becomes
//   "name (2).ext", "name (3).ext", ... (copy, move) or refuses the step (rename); the name is
//   claimed atomically (O_EXCL, renameat2 RENAME_NOREPLACE), never by a test followed by a write;
// - a copy is written under a hidden temporary name in the target folder and appears under its
//   real name only when it is complete, so a cancelled or failed copy leaves nothing behind;
// - a move within one file system is a rename; across file systems it copies, flushes the copy
//   to the disk, compares it with the original (size and bytes, read back from the disk) and
//   only then removes the original;
// - only regular files are acted on (decided with lstat / O_NOFOLLOW): a symbolic link, folder,
//   FIFO, socket or device in a list is refused, never followed and never opened for reading;
// - a step given the stamp the file had when it was listed (device, inode, size, nanosecond
//   modification and change times) refuses a file that no longer matches it: another file at
//   the path, or the same file written since.
// Every function returns at once with a reason on failure and never throws.

struct FileOpResult {
    bool ok = false;
    std::string target; // where the file (or its copy) is now; on failure empty
    QString reason;     // on failure: why, for the report ("Permission denied", ...)
    int error = 0;      // errno of the failure, or 0 for our own refusals
    QString warning;    // on success: what the step could not do besides (a move's lost attributes)
    // On failure: nothing was tried, as the file is not the one expected (changed, replaced, not
    // a regular file); else the operation itself failed (permission, I/O, a full disk, no trash).
    bool refused = false;

    static FileOpResult success(std::string target) { return {true, std::move(target), QString(), 0, {}}; }
    static FileOpResult failure(QString reason, int error = 0)
    {
        return {false, std::string(), std::move(reason), error, {}};
    }
    static FileOpResult refusal(QString reason, int error = 0)
    {
        return {false, std::string(), std::move(reason), error, {}, true};
    }
};

// Copies the regular file `source` into `folder` under its own name or the first free numbered
// name. The copy keeps the original's permission bits and modification time where the target
// file system can hold them (their loss fails nothing). Reads and writes
// the file once (copy_file_range where the kernel offers it). The opened file must match
// `expected` when it is given.
FileOpResult copyFileInto(const std::string& source, const std::string& folder,
                          const std::optional<FileStamp>& expected = std::nullopt);

// Moves `source` into `folder` under its own name or the first free numbered name: a rename on
// the same file system, else moveFileByCopy. Moving a file into the folder it is in does
// nothing and succeeds.
FileOpResult moveFileInto(const std::string& source, const std::string& folder,
                          const std::optional<FileStamp>& expected = std::nullopt);

// The cross-file-system move: copy to a temporary name in `folder`, fsync, compare size and
// bytes with the original, give it its free name, then remove the original (only if it is still
// the file that was copied). If the original cannot be removed the copy is removed again and the
// step fails, so a failed move leaves things as they were. Reads the original twice and the copy
// once. The copy keeps the owner and group where the system allows it, every mode bit (set-ID
// bits only with the owner and group), the extended attributes (access control lists,
// capabilities) where the target file system can hold them, and the times; what it could not
// keep is named in the result's warning.
FileOpResult moveFileByCopy(const std::string& source, const std::string& folder,
                            const std::optional<FileStamp>& expected = std::nullopt);

// Renames the regular file `from` to `to` (same folder or not, same file system) without ever
// replacing an existing `to`. On a case-insensitive file system a change of letter case only
// (`to` names the same file) is allowed. `from` must match `expected` when it is given.
FileOpResult renameFileNoReplace(const std::string& from, const std::string& to,
                                 const std::optional<FileStamp>& expected = std::nullopt);

// Removes the regular file `path` for good (unlink). The file's folder must be writable.
FileOpResult deleteFilePermanently(const std::string& path,
                                   const std::optional<FileStamp>& expected = std::nullopt);

// Removes the folder `path` only while it is empty (rmdir: the kernel decides, so a file that
// arrives meanwhile keeps it). Returns 0 or the errno (ENOTEMPTY when it holds anything).
int removeEmptyFolder(const std::string& path);

// Checks that `path` is a regular file (lstat) and, when `expected` is given, that it is still
// that file, unchanged. Returns an empty text when it does, else the reason.
QString refuseUnlessUnchanged(const std::string& path, const std::optional<FileStamp>& expected);

// The result of a step whose lstat of its file failed with `error`: a file that is gone is not
// the one the scan saw, and is refused; any other error fails the step.
FileOpResult statFailure(int error);

// renameat(2) that never replaces the target: renameat2 with RENAME_NOREPLACE; where the file
// system does not support that flag, link + unlink (link fails on an existing name); where it has
// no hard links either, a check for the target just before a plain rename (the one case with a
// small window). Returns 0 or the errno.
int renameNoReplace(int fromDir, const char* from, int toDir, const char* to);

// The reasons a file is refused, in the user's language. Callers that must tell them apart
// compare with these, never with the English text.
QString notRegularReason();
QString otherFileAtPathReason();  // another file is at the path the scan saw
QString changedSinceScanReason(); // size, modification or change time differs

// The reason a file of stamp `now` is refused when `expected` was seen (empty: none). Only a
// regular file passes; an unknown expected stamp checks nothing more.
QString refuseUnlessSame(const struct ::stat& now, const std::optional<FileStamp>& expected);

// Opens the regular file `path` for reading (lstat first, so no device or FIFO is ever opened;
// O_NOFOLLOW; the opened file must be the one lstat-ed and, when given, match `expected`).
// Returns the descriptor, or -1 with `reason` (and `error`, the errno or 0) filled.
int openUnchanged(const std::string& path, const std::optional<FileStamp>& expected, struct ::stat& st,
                  QString& reason, int& error);

// Byte comparison of the open file `reference` with each of `others`, in one pass: every chunk
// of the reference is read once and compared with the same chunk of each file still equal so
// far, so the reference is read once whatever the number of others. Each result is 0 (equal),
// -1 (differs) or the errno of a failed read. `keepGoing` is asked between chunks; when it says
// no, the comparison stops and the files not decided yet get ECANCELED. The reads and the
// memcmp are those of compareInLockStep (platform/bytecompare.h). Memory: 2 MiB per thread.
std::vector<int> compareWithEach(int reference, const std::vector<int>& others,
                                 const std::function<bool()>& keepGoing = {});

// Splits a path into its folder (with the trailing "/", "" when there is none) and its name.
std::string folderPart(const std::string& path);
std::string namePart(const std::string& path);
// `folder` and `name` joined by exactly one "/".
std::string joinPath(const std::string& folder, const std::string& name);

// The system's text for an errno value.
QString errorText(int error);

} // namespace twh
