// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/filetable.h"
#include "engine/folderread.h"
#include "engine/folderreaders.h"
#include "engine/foldersource.h"
#include "engine/recordchunks.h"
#include "engine/scanhost.h"
#include "engine/scanproblem.h"
#include "engine/searchoptions.h"
#include "engine/walkrules.h"
#include "platform/fileidentity.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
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
// - every location is walked with its own settings (sub-folders, file types), and a file (its
//   folder's identity and its name) is recorded at most once per scan, however many locations
//   or mounts reach it: the records, and so the groups, do not depend on the order of the
//   locations. A folder already walked with the same types (and sub-folders, if asked for now)
//   is not walked again; one walked with other types gives only the files those did not take;
// - a folder that is one of the folders above it (a folder bind-mounted into itself) is not
//   entered, so the walk always ends;
// - "Folders : " counts each folder once per scan, "Files : " each record;
// - symbolic links are never followed or recorded; only regular files are recorded; nothing
//   but folders is ever opened, so FIFOs and devices cannot block the walk;
// - folders on virtual file systems (proc, sysfs, ...) are not entered;
// - a folder or file that cannot be opened, read or looked at, or vanishes, contributes
//   nothing and is kept as a ScanProblem; paths of PATH_MAX bytes and more are walked like any
//   other (every open is relative to the folder's descriptor);
// - the depth of the tree costs heap, not stack: the walk keeps its own stack, and holds at
//   most a few dozen descriptors open however deep it goes; short of descriptors, it closes
//   those of the folders above and opens them again when it comes back.
//
// Costs: one getdents64 per 32 KiB of entries, one fstatat per candidate file (after the
// name-based filters), an openat + fstat per folder, an fstatfs per mount crossed.
//
// The folders are read through a FolderSource (engine/foldersource.h; the disk by default) by
// FolderReaders (engine/folderreaders.h), a pool of reader threads (readerThreads(): the usable
// cores, at most 16, started as sub-folders are queued; the calling thread reads a location with
// none yet, so an empty folder starts none) that open, list and stat the folders ahead of the walk
// and hold its descriptors. The rules are this class's, asked by the readers (ReadAhead): which
// folders to list, which entries to stat, which sub-folders to queue, and, on the reader's thread,
// what the walk makes of each entry of a listed folder, with the folder's records written into
// the reader's own pieces (recordAhead). This class is the walk's one decider, on the calling
// thread: it takes the folders in the depth-first order of a one-thread walk and makes every
// decision (visits, exclusions, loops, counts, problems, progress) there. Where it finds a folder
// under the rules the reader found for it (the same earlier walks of that folder: always, but for
// one folder under two paths of a location), it takes the reader's outcomes and records as they
// are, a step per entry; else it decides each entry from the listing itself. So the records, in
// their order, the counts and the problems come out exactly as one thread would give them. The
// walk yields through `yielder` at every directory entry, and while it waits for a folder still
// being read, and tests the cancel flag after each yield; progress texts are built only when a
// yield is due. A cancel stops the readers within one entry.
class GetFilesLib : private ReadAhead {
public:
    GetFilesLib(const SearchOptions& options, std::vector<std::string> excludeList, Yielder& yielder,
                FolderTable& folders, std::vector<FileRecord>& fileList, ScanProblems* problems = nullptr);
    ~GetFilesLib() override;
    GetFilesLib(const GetFilesLib&) = delete;
    GetFilesLib& operator=(const GetFilesLib&) = delete;

    // Walks one location. `folder` gets a trailing "/" when it has none; unless `allTypes`, only
    // files whose extension occurs in `fileTypes` (".mp3", ".jpg") count.
    WalkCounts GetFiles(const std::string& folder, bool subFolders, bool allTypes,
                        const QStringList& fileTypes);
    // The files that the following GetFiles calls record are from a reference location.
    void setReference(bool reference) { m_reference = reference; }
    // What the following GetFiles calls leave out beyond types and sub-folders: name and path
    // patterns, a depth, other file systems (none unless set).
    void setRules(WalkRules rules) { m_rules = std::move(rules); }
    // A counter of the records made so far, for another thread that keeps pace with the walk
    // (the digest cache's reading); null: none.
    void setRecordCounter(std::atomic<std::uint64_t>* counter) { m_recordCounter = counter; }
    // The reader threads of the following GetFiles calls; 0 reads every folder on the calling
    // thread (between its yields), as one walker does. The tests set it; a scan takes the default.
    void setReaderThreads(unsigned threads) { m_readerThreads = threads; }
    // Where the following GetFiles calls read their folders (the disk unless set); it outlives
    // this object.
    void setFolderSource(FolderSource& source) { m_source = &source; }
    // The reader threads a walk uses by default: the usable cores, at most MaxReaderThreads.
    static unsigned readerThreads();
    static constexpr unsigned MaxReaderThreads = 16;

    // True when the folder path (ending in "/"), lower-cased, equals an exclusion lower-cased
    // with "/" appended. Trailing "/" of an exclusion are dropped first, so "/x/Live" and
    // "/x/Live/" exclude the same folder. The tests call it (the walk lower-cases once and asks
    // excludedLower).
    bool IsExcluded(std::string_view folderPath) const;

    // The part of `text` before its first NUL; all of it when there is none. The tests call it.
    static std::string_view TrimNull(std::string_view text);

    // Lower case for comparisons: ASCII letters always; other letters too when the bytes are
    // valid UTF-8 (bytes that are not stay as they are).
    static std::string lowerText(std::string_view text);

    // "Protect Windows Folders" for one entry: true when the folder's resolved path and the
    // entry's name together, lower-cased, are a system folder or lie below one (by whole
    // components). `lowerFolderPath` is lower-cased already.
    static bool isProtectedEntry(std::string_view lowerFolderPath, std::string_view name);

    // The locations walked so far that lie wholly inside a protected system folder (nothing in
    // them was searched), as given.
    const std::vector<std::string>& protectedLocations() const { return m_protectedLocations; }

private:
    struct Frame;

    // The types of one location, lower-cased; locations with equal types share one.
    struct TypeFilter {
        bool allTypes = true;
        std::string types;
        WalkRules patterns; // the location's name and path patterns (its depth and devices apart)
    };
    // One walk of a folder: with which types, and whether its sub-folders were walked too.
    struct Visit {
        std::uint16_t filter = 0;
        bool subFolders = false;
    };

    void SearchFolder(const std::string& path, WalkCounts& counts);
    // Enters a folder that the readers are done with. `parent` is null for the location itself.
    void enterFolder(std::shared_ptr<FolderRead> read, const Frame* parent, WalkCounts* counts);
    // What the readers ask (ReadAhead): the same tests, in the same order, as the walk makes
    // when it gets to the folder or the entry.
    bool willList(FolderRead& read, FolderSource& source, int folder) const override;
    Take take(const FolderRead& read, std::string_view name, EntryKind kind) const override;
    void inherit(const FolderRead& parent, FolderRead& child) const override;
    void recordAhead(FolderRead& read, RecordChunkWriter& records) const override;
    // How earlier walks of the folder `id` bear on this one: not at all (false), or walked with
    // these settings already (true); `filesSeen` and `earlierFilters` as for a Frame.
    bool walkedBefore(const FileIdentity& id, bool& filesSeen,
                      std::vector<std::uint16_t>& earlierFilters) const;
    static bool entryProtected(bool protect, bool allProtected, bool protectionVaries,
                               std::string_view resolved, std::string_view name);
    bool typeAccepted(std::string_view name, const TypeFilter& filter) const;
    // The walk's one decision on an entry of an entered folder beyond protection and hidden
    // names: a file by its types and patterns, a sub-folder (one `depth` levels below the
    // location) by its patterns and the depth. The readers and the calling thread both ask it.
    bool fileTaken(const TypeFilter& filter, std::string_view folderPath, std::string_view name) const;
    bool subFolderTaken(std::string_view folderPath, std::string_view name, std::size_t depth) const;
    bool isNewFile(const std::vector<std::uint16_t>& earlierFilters, std::string_view folderPath,
                   std::string_view name) const;
    bool excludedLower(std::string_view lowerPath) const;
    void problem(std::string path, int error);
    // Moves the records of this location from m_chunks to the end of m_fileList.
    void flushRecords();
    void folderFinished(const std::string& parentPath, std::string_view name);
    void showProgress();

    SearchOptions m_options;
    std::vector<std::string> m_excluded; // lower-cased, each ending in "/"
    Yielder& m_yielder;
    FolderTable& m_folders;
    std::vector<FileRecord>& m_fileList;

    ScanProblems* m_problems;

    // Walk state of the current location.
    bool m_subFolders = true;
    std::uint16_t m_filter = 0; // index into m_filters
    std::vector<TypeFilter> m_filters;
    bool m_reference = false;
    WalkRules m_rules;
    std::atomic<std::uint64_t>* m_recordCounter = nullptr;

    // Per folder identity, how it was walked in this scan. O(folders) memory. Written by the
    // calling thread, read by the readers under m_visitsMutex.
    std::unordered_map<FileIdentity, std::vector<Visit>, FileIdentityHash> m_visits;
    mutable std::shared_mutex m_visitsMutex;
    unsigned m_readerThreads;
    FolderSource* m_source;
    std::unique_ptr<FolderReaders> m_readers;
    std::unordered_set<FileIdentity, FileIdentityHash> m_counted; // in "Folders : "
    std::vector<std::string> m_protectedLocations;
    std::vector<Frame> m_stack;
    // The records of the location being walked, as spans in the order of a one-thread walk:
    // those the readers made, and those the walk made itself (m_ownRecords).
    RecordSpans m_spans;
    RecordChunkWriter m_ownRecords;
    void closeRun(Frame& frame);
    void stopWalk();
    void countRecord(Frame& frame, WalkCounts& counts);
    // The walk's step at entry `i` of the folder on top of the stack: from the reader's outcome
    // (takeEntry) or from the listing (decideEntry). True: enter the sub-folder there.
    bool takeEntry(Frame& frame, std::size_t i, WalkCounts& counts);
    bool decideEntry(Frame& frame, std::size_t i, WalkCounts& counts);
    bool sizeTaken(std::uint64_t size) const;
    // A part file the walk met: removed unless a command holds it, and named as a problem.
    void partFileMet(std::string path);

    // The sub-folder finished last, for the progress text: its parent's path and its name.
    std::string m_finishedParent;
    std::string m_finishedName;
    std::uint64_t m_finishedCount = 0;
    std::int64_t m_recorded = 0; // the files recorded so far in this scan, for the progress
    std::uint64_t m_shownCount = 0;
};

} // namespace twh
