// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/foldersource.h"
#include "engine/recordchunks.h"
#include "platform/dirlisting.h"
#include "platform/fileidentity.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace twh {

struct FolderLink;

// One folder as the walk's readers found it: made when the folder is queued, written by the one
// reader that reads it, and read by the walk once the readers say it is done.
struct FolderRead {
    static constexpr std::uint32_t NoSlot = 0xffffffffu;

    // Set when it is queued.
    std::string path;                 // ends in "/"
    std::string name;                 // the sub-folder's own name, empty for a location
    std::vector<std::uint32_t> key;   // entry positions from the location down: the walk's order
    std::shared_ptr<FolderLink> link; // the parent, null for a location
    OpenFolder rootFolder;            // a location's own folder, opened by the walk
    bool done = false;                // the readers are done with it (under their lock)

    // What the reader found.
    int openError = 0;     // the folder could not be opened
    bool isFolder = false; // its stat worked and it is a folder
    FileIdentity id;
    bool listed = false; // the listing was read (the walk will enter it)
    int readError = 0;   // reading stopped part way
    DirListing listing;
    struct Entry {
        EntryKind kind = EntryKind::Unknown; // after an lstat, when one was made
        bool statted = false;
        bool fileTaken = false;      // the rules take the file, its stat apart (ReadAhead::take)
        int error = 0;               // the lstat failed
        std::uint32_t slot = NoSlot; // into stamps (files) or children (folders)
    };
    std::vector<Entry> entries;
    std::vector<FileStamp> stamps;
    std::vector<std::shared_ptr<FolderRead>> children;

    // What the walk's rules noted while the reader read it (ReadAhead), for the walk and for
    // the folder's sub-folders.
    std::string parentResolved;
    std::uint64_t parentDevice = 0;
    std::uint64_t locationDevice = 0; // the device of the location's own folder
    std::vector<FileIdentity> above;  // the folders above it in this location
    std::string lowerPath;
    std::string resolved;
    bool allProtected = false;
    bool protectionVaries = false;
    bool filesSeen = false;
    std::vector<std::uint16_t> earlierFilters;

    // What the walk makes of each entry, worked out by the reader with the rules as the reader
    // found them (filesSeen and earlierFilters above), when it could: the walk takes it as it
    // is when it finds the same rules for the folder, and decides again from the listing when
    // it does not.
    enum class Outcome : std::uint8_t { Skip, Enter, Record, Problem, PartFile };
    bool recordedAhead = false;
    std::vector<Outcome> outcomes;
    std::vector<int> problemErrors; // of the Problem entries, in order
    RecordSpan records;             // of the Record entries, in order
};

// What the readers ask the walk about a folder they read ahead of it, so that they list only the
// folders the walk will enter, stat only the entries it will look at, and queue only the
// sub-folders it will enter. The answers decide nothing the walk records: the walk asks the same
// questions again when it gets to the folder. Called on the reader threads at once.
class ReadAhead {
public:
    enum class Take : std::uint8_t { Nothing, SubFolder, FileStat };

    virtual ~ReadAhead() = default;
    // The folder `read` is open (`folder` of `source`) and its identity known: whether the walk
    // will list it. What the answer took is noted in `read` for the walk.
    virtual bool willList(FolderRead& read, FolderSource& source, int folder) const = 0;
    // What the walk will want of the entry `name` of a listed folder, a `kind` known.
    virtual Take take(const FolderRead& read, std::string_view name, EntryKind kind) const = 0;
    // A sub-folder queued below `parent`: what it takes over from it.
    virtual void inherit(const FolderRead& parent, FolderRead& child) const = 0;
    // The folder is listed, its entries' stats and sub-folders are in: what the walk will make
    // of each entry (FolderRead::outcomes), its records written through `records`.
    virtual void recordAhead(FolderRead& read, RecordChunkWriter& records) const = 0;
};

} // namespace twh
