// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/filetable.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace twh {

// Descriptors (O_PATH) of a scan's folders, each opened the first time a file in it is opened
// and held until this object goes, so that the content stage opens a file relative to its
// folder (openat by name) instead of looking up the folder's whole path for every file: that
// lookup was about a third of the kernel's time in the stage on a tree of small files. Which
// file is opened is checked by its stamp, as by path; a folder moved since the walk still
// holds the file the walk saw, and the loading of the results checks each path again.
//
// At most `budget` folders are held (the rest are opened by path); a folder that cannot be
// opened (gone, a path of PATH_MAX bytes or more) is opened by path too. Thread-safe: the
// first reader to ask for a folder opens it, and one that asks meanwhile waits the moment that
// takes, so a folder is never given up because two readers asked at once; 4 bytes a folder.
class FolderHandles {
public:
    FolderHandles(std::shared_ptr<const FolderTable> folders, std::size_t budget);
    ~FolderHandles();
    FolderHandles(const FolderHandles&) = delete;
    FolderHandles& operator=(const FolderHandles&) = delete;

    const FolderTable* table() const { return m_folders.get(); }
    // The folder's descriptor, or -1: open the file by its path.
    int get(std::uint32_t folder);
    // How many folders are held.
    std::size_t held() const { return m_held.load(); }

private:
    static constexpr int Untried = -2;
    static constexpr int None = -1;
    static constexpr int Opening = -3; // a reader is opening it now
    std::shared_ptr<const FolderTable> m_folders;
    std::unique_ptr<std::atomic<int>[]> m_fds;
    const std::size_t m_budget;
    std::atomic<std::size_t> m_held{0};
};

} // namespace twh
