// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A FolderSource over a tree declared in memory, for the walk's tests: folders, files, links and
// special files; listings that do not tell an entry's kind; opens, listings and stats that fail;
// a folder replaced while the walk is below it; and a process short of descriptors, at a limit
// or for the next few opens, on command. It counts what is open.

#include "engine/foldersource.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace twh::walktest {

class MemoryFolderSource : public FolderSource {
public:
    MemoryFolderSource();
    // The tree holds "/m/" to begin with. A path names a folder when it ends in "/"; the folders
    // above an added entry are made as needed; entries are listed in the order added.
    void folder(const std::string& path);
    void file(const std::string& path, std::uint64_t size);
    void symlink(const std::string& path);
    void special(const std::string& path); // a FIFO, a device: neither folder nor file

    // The listing gives EntryKind::Unknown for the entry: the walk must stat it to know.
    void kindUnknown(const std::string& path);
    // Opening the folder (or stat of the entry) fails with `error`.
    void failOpen(const std::string& folder, int error);
    void failStat(const std::string& path, int error);
    // Listing the folder fails with `error` after `entries` entries.
    void failList(const std::string& folder, int error, std::size_t entries);
    void virtualFolder(const std::string& folder);
    // The folder `onto` (made here) shows `folder`, as a bind mount does: one folder, with its
    // identity and entries, under two paths.
    void bindMount(const std::string& folder, const std::string& onto);
    // When `trigger` is listed, the folder `replaced` is replaced by another one (a new
    // identity) with the same entries.
    void replaceWhenListed(const std::string& trigger, const std::string& replaced);

    // At most `limit` folders open at once: one more open fails with EMFILE.
    void limitOpenFolders(int limit);
    // The open-th open (counted from 1, failed ones included) and the `count` - 1 after it fail
    // with EMFILE, whatever is open.
    void shortOfDescriptorsAt(int open, int count = 1);

    int openNow() const;
    int mostOpenAtOnce() const;
    int opens() const; // opens tried, failed ones included

    int open(const std::string& path) override;
    int openBelow(int folder, const char* name) override;
    void close(int folder) override;
    bool stat(int folder, EntryStat& out) override;
    bool list(int folder, DirListing& out) override;
    bool statEntry(int folder, const char* name, EntryStat& out) override;
    bool statPath(const std::string& path, EntryStat& out) override;
    bool isVirtual(int folder) override;
    std::string resolvedPath(int folder) override;

private:
    struct Node {
        EntryKind kind = EntryKind::Directory;
        std::uint64_t size = 0;
        std::uint64_t inode = 0;
        std::vector<std::string> children; // names, in listing order
        bool kindUnknown = false;
        int openError = 0;
        int statError = 0;
        int listError = 0;
        std::size_t listErrorAfter = 0;
        bool isVirtual = false;
        std::string replaceOnList;
    };
    Node& add(const std::string& path, EntryKind kind);
    Node* findNode(const std::string& path);
    const Node* findNode(const std::string& path) const;
    int openNode(const std::string& path);
    bool fill(const std::string& path, EntryStat& out) const;

    mutable std::mutex m_mutex;
    std::map<std::string, Node> m_nodes;
    std::map<std::string, std::string> m_binds; // onto -> folder
    std::uint64_t m_nextInode = 1;
    std::map<int, std::string> m_open; // handle -> folder path
    int m_nextHandle = 3;
    int m_limit = 1 << 20;
    int m_shortFrom = 0;
    int m_shortCount = 0;
    int m_mostOpen = 0;
    int m_opens = 0;
};

} // namespace twh::walktest
