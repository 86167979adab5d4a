// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/digestcache/filedigests.h"

#include <libdeflate.h>
#include <xxhash.h>
#if defined(__x86_64__)
// The library's own build is for the oldest x86-64 (SSE2); its dispatching entry points pick
// AVX2 or AVX-512 where the processor has them: the same digests, about 4x as fast here (13.7
// against 58 GB/s on one core), which takes most of the hashing out of a first scan.
#define XXH_DISPATCH_DISABLE_REPLACE
#include <xxh_x86dispatch.h>
#endif

#include <algorithm>
#include <new>

namespace twh {

void DigestAccumulator::StateFree::operator()(XXH3_state_s* state) const
{
    XXH3_freeState(state);
}

DigestAccumulator::DigestAccumulator() : m_state(XXH3_createState())
{
    if (!m_state)
        throw std::bad_alloc();
    XXH3_128bits_reset(m_state.get());
}

DigestAccumulator::~DigestAccumulator() = default;

void DigestAccumulator::add(const void* data, std::size_t length)
{
    if (length == 0)
        return;
    if (m_length < FileDigests::PrefixLength) {
        const std::size_t inPrefix = std::min<std::uint64_t>(length, FileDigests::PrefixLength - m_length);
        m_prefixCrc = libdeflate_crc32(m_prefixCrc, data, inPrefix);
    }
    m_crc = libdeflate_crc32(m_crc, data, length);
#if defined(__x86_64__)
    XXH3_128bits_update_dispatch(m_state.get(), data, length);
#else
    XXH3_128bits_update(m_state.get(), data, length);
#endif
    m_length += length;
}

FileDigests DigestAccumulator::prefixOnly() const
{
    FileDigests d;
    d.prefixCrc = m_prefixCrc;
    return d;
}

FileDigests DigestAccumulator::finish() const
{
    FileDigests d;
    d.prefixCrc = m_prefixCrc;
    d.whole = true;
    d.wholeCrc = m_crc;
    const XXH128_hash_t h = XXH3_128bits_digest(m_state.get());
    d.digest = Digest128{h.low64, h.high64};
    return d;
}

} // namespace twh
