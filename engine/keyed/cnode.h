// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <vector>

namespace twh {

// Hands out the node numbers 1, 2, 3, ... of a CHive and takes them back. Free numbers form a
// chain through an array (element i holds the next free number after i, 0 ends it); a freed
// number goes to the head, so the number freed last is handed out next. Alloc and Free are
// O(1) except when the chain is empty: then the capacity grows from n to round(n x factor)
// (ties to even, at least n + 1) and the new numbers are chained in ascending order.
class CNode {
public:
    // Numbers 1 to InitialAllocVal free, in ascending order.
    void Init(std::int32_t InitialAllocVal, float GrowthFactorVal);
    std::int32_t Alloc();
    // Puts I back at the head of the chain. Numbers outside 1 to capacity are ignored; giving
    // back a number that is already free is the caller's fault.
    void Free(std::int32_t I);

    // The highest number this allocator can hand out without growing.
    std::int32_t capacity() const { return static_cast<std::int32_t>(m_chain.size()) - 1; }
    // The next number Alloc hands out, 0 when it must grow first.
    std::int32_t head() const { return m_head; }
    // The free number after I in the chain, 0 at its end.
    std::int32_t next(std::int32_t I) const { return m_chain[static_cast<std::size_t>(I)]; }

    // round(n x factor) to the nearest whole number, ties to even, and at least n + 1.
    static std::int32_t grownCapacity(std::int32_t n, double factor);

private:
    std::vector<std::int32_t> m_chain = std::vector<std::int32_t>(1, 0); // element 0 unused
    std::int32_t m_head = 0;
    float m_growthFactor = 1.5F;
};

} // namespace twh
