// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/folderhandles.h"

#include <fcntl.h>
#include <unistd.h>

#include <thread>

namespace twh {

FolderHandles::FolderHandles(std::shared_ptr<const FolderTable> folders, std::size_t budget)
    : m_folders(std::move(folders)), m_fds(std::make_unique<std::atomic<int>[]>(m_folders->size())),
      m_budget(budget)
{
    for (std::size_t i = 0; i < m_folders->size(); ++i)
        m_fds[i].store(Untried, std::memory_order_relaxed);
}

FolderHandles::~FolderHandles()
{
    for (std::size_t i = 0; i < m_folders->size(); ++i)
        if (const int fd = m_fds[i].load(); fd >= 0)
            ::close(fd);
}

int FolderHandles::get(std::uint32_t folder)
{
    if (folder >= m_folders->size())
        return None;
    std::atomic<int>& slot = m_fds[folder];
    int fd = slot.load(std::memory_order_acquire);
    if (fd == Untried && slot.compare_exchange_strong(fd, Opening, std::memory_order_acq_rel)) {
        // This reader decides for the folder, once: held within the budget, or opened by path
        // from now on (past the budget, or a folder that cannot be opened).
        int opened = None;
        if (m_held.fetch_add(1) < m_budget)
            opened = ::open(m_folders->path(folder).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (opened < 0)
            m_held.fetch_sub(1);
        slot.store(opened < 0 ? None : opened, std::memory_order_release);
        return opened < 0 ? None : opened;
    }
    // Another reader is deciding for this folder: it takes one open, so wait for its answer.
    while (fd == Opening) {
        std::this_thread::yield();
        fd = slot.load(std::memory_order_acquire);
    }
    return fd;
}

} // namespace twh
