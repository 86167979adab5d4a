// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/appendstring.h"

#include <algorithm>
#include <cstring>

namespace twh {

void AppendString::AddToString(std::string_view strAdd)
{
    const auto n = static_cast<std::int64_t>(strAdd.size());
    if (n == 0)
        return;
    if (m_used + n > m_capacity) {
        // As many steps as the piece needs (one for every piece up to GrowthStep bytes), in one
        // new block: the text already held stays where it is.
        const std::int64_t missing = m_used + n - m_capacity;
        const std::int64_t size = (missing + GrowthStep - 1) / GrowthStep * GrowthStep;
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(size)));
        m_blockSizes.push_back(size);
        m_capacity += size;
    }
    const char* from = strAdd.data();
    std::int64_t left = n;
    while (left > 0) {
        if (m_blockUsed == m_blockSizes[m_block] && m_block + 1 < m_blocks.size()) {
            ++m_block;
            m_blockUsed = 0;
        }
        const std::int64_t take = std::min(left, m_blockSizes[m_block] - m_blockUsed);
        std::memcpy(m_blocks[m_block].get() + m_blockUsed, from, static_cast<std::size_t>(take));
        m_blockUsed += take;
        from += take;
        left -= take;
    }
    m_used += n;
}

void AppendString::AddToString(const QString& strAdd)
{
    const QByteArray utf8 = strAdd.toUtf8();
    AddToString(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

const std::string& AppendString::ReturnString()
{
    // The used part of the blocks moves to the head (each block is freed once copied), so the
    // capacity becomes the used length.
    m_head.reserve(static_cast<std::size_t>(m_used));
    std::int64_t left = m_used - static_cast<std::int64_t>(m_head.size());
    for (std::size_t i = 0; i < m_blocks.size(); ++i) {
        const std::int64_t take = std::min(left, m_blockSizes[i]);
        m_head.append(m_blocks[i].get(), static_cast<std::size_t>(take));
        left -= take;
        m_blocks[i].reset();
    }
    m_blocks.clear();
    m_blockSizes.clear();
    m_block = 0;
    m_blockUsed = 0;
    m_capacity = m_used;
    return m_head;
}

} // namespace twh
