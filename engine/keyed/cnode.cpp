// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/keyed/cnode.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace twh {

void CNode::Init(std::int32_t InitialAllocVal, float GrowthFactorVal)
{
    const std::int32_t n = std::max<std::int32_t>(InitialAllocVal, 0);
    m_growthFactor = GrowthFactorVal;
    m_chain.assign(static_cast<std::size_t>(n) + 1, 0);
    for (std::int32_t i = 1; i < n; ++i)
        m_chain[static_cast<std::size_t>(i)] = i + 1;
    m_head = n > 0 ? 1 : 0;
}

std::int32_t CNode::grownCapacity(std::int32_t n, double factor)
{
    const double product = static_cast<double>(n) * factor;
    double whole = std::floor(product);
    const double fraction = product - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    if (!(whole > n)) // also a NaN factor
        whole = static_cast<double>(n) + 1.0;
    if (whole > std::numeric_limits<std::int32_t>::max() - 1)
        throw std::length_error("CNode: no more node numbers");
    return static_cast<std::int32_t>(whole);
}

std::int32_t CNode::Alloc()
{
    if (m_head == 0) {
        const std::int32_t last = capacity();
        const std::int32_t grown = grownCapacity(last, m_growthFactor);
        m_chain.resize(static_cast<std::size_t>(grown) + 1, 0);
        for (std::int32_t i = last + 1; i < grown; ++i)
            m_chain[static_cast<std::size_t>(i)] = i + 1;
        m_chain[static_cast<std::size_t>(grown)] = 0;
        m_head = last + 1;
    }
    const std::int32_t handed = m_head;
    m_head = m_chain[static_cast<std::size_t>(handed)];
    m_chain[static_cast<std::size_t>(handed)] = 0;
    return handed;
}

void CNode::Free(std::int32_t I)
{
    if (I < 1 || I > capacity())
        return;
    m_chain[static_cast<std::size_t>(I)] = m_head;
    m_head = I;
}

} // namespace twh
