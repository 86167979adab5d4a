// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/folderhandles.h"

#include <fcntl.h>
#include <unistd.h>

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
    if (fd != Untried)
        return fd;
    if (m_held.fetch_add(1) >= m_budget) {
        // Held folders are kept while this object lives: this one is opened by path from now on.
        m_held.fetch_sub(1);
        slot.compare_exchange_strong(fd, None, std::memory_order_acq_rel);
        return None;
    }
    int opened = ::open(m_folders->path(folder).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0) {
        m_held.fetch_sub(1);
        opened = None;
    }
    // Another reader may have opened it at the same moment: one descriptor is kept.
    if (!slot.compare_exchange_strong(fd, opened, std::memory_order_acq_rel)) {
        if (opened >= 0) {
            ::close(opened);
            m_held.fetch_sub(1);
        }
        return fd;
    }
    return opened;
}

} // namespace twh
