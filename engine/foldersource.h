// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/dirlisting.h"
#include "platform/dirwalk.h"

#include <string>
#include <utility>

namespace twh {

// Where the walk reads its folders: the one seam between the walk and the file system. The real
// source is the platform's directory calls (platform/dirwalk.h); tests declare a tree in memory,
// and can make it run short of descriptors when they choose.
//
// The contract, as the walk keeps it:
// - A folder is open from open() or openBelow() until close(); an open folder is a number >= 0
//   (a descriptor, for the real source). A failed open gives -1 with errno set; EMFILE and
//   ENFILE say the process is short of descriptors, and the walk then closes folders it holds
//   and tries again.
// - Calls come from several reader threads at once, each on folders it opened itself or on a
//   parent folder it holds the walk's lock of.
// - Nothing but folders is opened, and openBelow() never follows a symbolic link; open() does,
//   as a search location the user named may be one.
class FolderSource {
public:
    virtual ~FolderSource() = default;
    // Opens a folder by its path.
    virtual int open(const std::string& path) = 0;
    // Opens the sub-folder `name` of an open folder.
    virtual int openBelow(int folder, const char* name) = 0;
    virtual void close(int folder) = 0;
    // What an lstat tells of the open folder itself.
    virtual bool stat(int folder, EntryStat& out) = 0;
    // Every entry of the open folder, in the file system's order (`out` cleared first); false
    // with errno set when reading failed part way, `out` then holding the entries read before.
    virtual bool list(int folder, DirListing& out) = 0;
    // lstat of the entry `name` of an open folder, and of a path; false with errno set.
    virtual bool statEntry(int folder, const char* name, EntryStat& out) = 0;
    virtual bool statPath(const std::string& path, EntryStat& out) = 0;
    // True when the open folder lies on a virtual file system (proc, sysfs, ...).
    virtual bool isVirtual(int folder) = 0;
    // The path the system resolves the open folder to ("/usr/../etc" and a link to /etc both
    // give "/etc"); empty or not starting with "/" when it knows none.
    virtual std::string resolvedPath(int folder) = 0;
};

// One open folder of a source, closed when it goes; -1 holds nothing.
class OpenFolder {
public:
    OpenFolder() = default;
    OpenFolder(FolderSource& source, int folder) : m_source(&source), m_folder(folder) {}
    OpenFolder(OpenFolder&& other) noexcept
        : m_source(other.m_source), m_folder(std::exchange(other.m_folder, -1))
    {
    }
    OpenFolder& operator=(OpenFolder&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_source = other.m_source;
            m_folder = std::exchange(other.m_folder, -1);
        }
        return *this;
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    ~OpenFolder() { reset(); }

    int get() const { return m_folder; }
    bool valid() const { return m_folder >= 0; }
    void reset()
    {
        if (m_folder >= 0)
            m_source->close(std::exchange(m_folder, -1));
    }

private:
    FolderSource* m_source = nullptr;
    int m_folder = -1;
};

// The folders on disk through platform/dirwalk; one instance serves every walk.
FolderSource& diskFolderSource();

} // namespace twh
