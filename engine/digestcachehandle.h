// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <atomic>
#include <memory>
#include <mutex>

namespace twh {

class DigestCache;

// The digest cache a program's scans use, opened at its first use: by the first scan of a
// content method that asks for a cache (the opening runs beside its walk), or by Clear Digest
// Cache. A run that never asks opens nothing, and makes no cache file. Each program's main()
// makes the user's and hands it to what scans; a test hands one over a cache of its own.
//
// Thread safety: get() may be called from any thread; the first call opens the cache while any
// other waits for it.
class DigestCacheHandle {
public:
    // The user's cache, a DigestCache in DigestCache::defaultFolder(), kept until this handle
    // ends, which flushes what is still queued.
    DigestCacheHandle();
    // `cache`, open already, which the caller keeps for as long as the handle is used.
    explicit DigestCacheHandle(DigestCache& cache);
    ~DigestCacheHandle();
    DigestCacheHandle(const DigestCacheHandle&) = delete;
    DigestCacheHandle& operator=(const DigestCacheHandle&) = delete;

    DigestCache& get();
    // Whether get() answers at once: the cache is open.
    bool isOpen() const { return m_cache.load(std::memory_order_acquire) != nullptr; }

private:
    std::once_flag m_opening;
    std::unique_ptr<DigestCache> m_own;
    std::atomic<DigestCache*> m_cache{nullptr};
};

} // namespace twh
