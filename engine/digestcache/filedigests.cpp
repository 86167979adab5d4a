// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/digestcache/filedigests.h"

#include <libdeflate.h>
#include <xxhash.h>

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
    XXH3_128bits_update(m_state.get(), data, length);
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
