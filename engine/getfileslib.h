// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/filetable.h"
#include "engine/scanhost.h"
#include "engine/searchoptions.h"
#include "platform/dirlisting.h"
#include "platform/fileidentity.h"
#include "platform/uniquefd.h"

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace twh {

// What one location's walk counted: the files accepted and the sub-folders entered.
struct WalkCounts {
    std::int64_t files = 0;
    std::int64_t folders = 0;
};

// The directory walk of one scan. GetFiles walks one search location depth-first, in the order
// the file system lists the entries, and appends a FileRecord for every file that passes the
// filters, in this order: exclusions, protection of the system folders, hidden entries, the
// location's sub-folder flag, the method's size rule and the location's file types.
//
// Guarantees beyond the filters:
// - every folder (device, inode) is walked at most once per scan, whichever location or mount
//   reaches it, so no file is recorded twice;
// - symbolic links are never followed or recorded; only regular files are recorded; nothing
//   but folders is ever opened, so FIFOs and devices cannot block the walk;
// - folders on virtual file systems (proc, sysfs, ...) are not entered;
// - a folder that cannot be opened or read, vanishes, or whose path would not fit PATH_MAX
//   contributes nothing and is skipped silently;
// - the depth of the tree costs heap, not stack: the walk keeps its own stack, and holds at
//   most a few dozen descriptors open however deep it goes.
//
// Costs: one getdents64 per 32 KiB of entries, one fstatat per candidate file (after the
// name-based filters), an openat + fstat per folder, an fstatfs per mount crossed.
// The walk yields through `yielder` at every directory entry and tests the cancel flag after
// each yield; progress texts are built only when a yield is due.
class GetFilesLib {
public:
    GetFilesLib(const SearchOptions& options, std::vector<std::string> excludeList, Yielder& yielder,
                FolderTable& folders, std::vector<FileRecord>& fileList);
    ~GetFilesLib();
    GetFilesLib(const GetFilesLib&) = delete;
    GetFilesLib& operator=(const GetFilesLib&) = delete;

    // Walks one location. `folder` gets a trailing "/" when it has none; `subFolder` is "Yes" or
    // "No"; `fileTypes` is "*.*" or extensions joined by ";".
    WalkCounts GetFiles(const std::string& folder, const QString& subFolder, const QString& fileTypes);

    // True when the folder path (ending in "/"), lower-cased, equals an exclusion lower-cased
    // with "/" appended. Trailing "/" of an exclusion are dropped first, so "/x/Live" and
    // "/x/Live/" exclude the same folder.
    bool IsExcluded(std::string_view folderPath) const;

    // The part of `text` before its first NUL; all of it when there is none.
    static std::string_view TrimNull(std::string_view text);

    // Lower case for comparisons: ASCII letters always; other letters too when the bytes are
    // valid UTF-8 (bytes that are not stay as they are).
    static std::string lowerText(std::string_view text);

    // "Protect Windows Folders" for one entry: true when the folder path and the entry's name
    // together, lower-cased, start with a system folder (/usr, /usr.old, /etc, ...).
    // `lowerFolderPath` is lower-cased already.
    static bool isProtectedEntry(std::string_view lowerFolderPath, std::string_view name);

    // The progress texts: "Scanning... " + the folder, and the caption's short form while the
    // window is minimised ("Scanning... " + first 3 characters + ".../" + last folder name + "/").
    static QString scanningText(std::string_view folderPath);
    static QString scanningCaption(std::string_view folderPath);

private:
    struct Frame;

    void SearchFolder(const std::string& path, WalkCounts& counts);
    void enterFolder(UniqueFd fd, std::string path, const FileIdentity* parent, WalkCounts* counts);
    bool reopen(Frame& frame) const;
    bool entryProtected(const Frame& frame, std::string_view name) const;
    bool typeAccepted(std::string_view name) const;
    bool excludedLower(std::string_view lowerPath) const;
    void showProgress(const std::string& folderPath);

    SearchOptions m_options;
    std::vector<std::string> m_excluded;  // lower-cased, each ending in "/"
    Yielder& m_yielder;
    FolderTable& m_folders;
    std::vector<FileRecord>& m_fileList;

    // Walk state of the current location.
    bool m_subFolders = true;
    bool m_allTypes = true;
    std::string m_fileTypes;  // lower-cased

    std::unordered_set<FileIdentity, FileIdentityHash> m_visited;
    std::vector<Frame> m_stack;
};

} // namespace twh
