// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Lowers the process's descriptor limit so that exactly `free` descriptor numbers stay free
// below it, and puts the limit back when it goes. Descriptors inherited with high numbers (a
// shell's or a build tool's) take no low number, so the limit is found from the numbers that
// are open, not from how many are.

#include <sys/resource.h>

namespace twh::test {

class DescriptorLimit {
public:
    explicit DescriptorLimit(int free);
    ~DescriptorLimit();
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;

    bool active() const { return m_active; } // the limit could be lowered

private:
    rlimit m_saved{};
    bool m_active = false;
};

} // namespace twh::test
