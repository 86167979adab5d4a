// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/digestcachehandle.h"

#include "engine/digestcache/digestcache.h"

namespace twh {

DigestCacheHandle::DigestCacheHandle() = default;

DigestCacheHandle::DigestCacheHandle(DigestCache& cache) : m_cache(&cache) {}

DigestCacheHandle::~DigestCacheHandle() = default;

DigestCache& DigestCacheHandle::get()
{
    if (DigestCache* open = m_cache.load(std::memory_order_acquire))
        return *open;
    std::call_once(m_opening, [this] {
        m_own = std::make_unique<DigestCache>();
        m_cache.store(m_own.get(), std::memory_order_release);
    });
    return *m_cache.load(std::memory_order_acquire);
}

} // namespace twh
