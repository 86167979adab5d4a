// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A FileSource over files declared in memory, for the content-stage tests: contents, failing
// opens and reads, files that change while read, a shortage of descriptors, known CRCs; and a
// record of what the stage did with each file.

#include "engine/filesource.h"
#include "engine/filetable.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace twh::stagetest {

struct MemoryFile {
    std::string content;
    int openError = 0;                     // the open fails with this errno (ENOENT: nothing there)
    bool replaced = false;                 // the open finds another file than the walk saw
    std::int64_t failReadAt = -1;          // a read reaching this offset fails with EIO
    bool changesWhileRead = false;         // unchanged() says no once the file was read
    std::optional<std::uint32_t> knownCrc; // what knownCrc32 answers
};

class MemoryFileSource : public FileSource {
public:
    // Adds a file at `path` (a folder ending in "/" and a name).
    MemoryFile& add(const std::string& path, std::string content);
    MemoryFile& file(const std::string& path) { return m_files.at(path); }

    // Records for every file added, with their sizes (or `sizes` where given, as a stale
    // walk would have them), sorted by (size, name, folder) as the walk sorts them.
    FileTable table(const std::map<std::string, std::uint64_t>& sizes = {}) const;

    // At most this many files open at once; one more open fails for want of descriptors.
    void limitOpenFiles(int limit) { m_limit = limit; }

    std::unique_ptr<SourceFile> open(const FileTable& files, std::size_t position,
                                     OpenFailure& failure) override;
    std::optional<std::uint32_t> knownCrc32(const FileTable& files, std::size_t position) override;

    // What the stage did, per path.
    struct Seen {
        int opens = 0;
        int crcQuestions = 0;
        int completed = 0;
        std::uint64_t bytesRead = 0;
        // Whether some handle of it read [0, size) in order before it was completed.
        bool wholeInOrder = false;
    };
    Seen seen(const std::string& path) const;
    int mostOpenAtOnce() const { return m_mostOpen.load(); }

private:
    friend class MemoryHandle;
    void note(const std::string& path, const std::function<void(Seen&)>& change);

    std::map<std::string, MemoryFile> m_files;
    int m_limit = 1 << 20;
    std::atomic<int> m_open{0};
    std::atomic<int> m_mostOpen{0};
    mutable std::mutex m_mutex;
    std::map<std::string, Seen> m_seen; // under m_mutex
};

} // namespace twh::stagetest
