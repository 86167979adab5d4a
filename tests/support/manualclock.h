// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/clock.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace twh {

// A Clock that stands still until the test advances it. Timers fire inside advance(), in the
// order they fall due, each with the clock's time set to its moment; a timer that a timeout
// starts or stops counts from that moment.
class ManualClock : public Clock {
public:
    // A start on a second boundary, so that counted seconds are whole.
    explicit ManualClock(std::int64_t startMs = 1'700'000'000'000) : m_now(startMs) {}

    std::int64_t nowMs() const override { return m_now; }

    std::unique_ptr<Timer> makeTimer(int intervalMs, bool singleShot, std::function<void()> timeout) override
    {
        auto timer = std::make_unique<ManualTimer>(*this, intervalMs, singleShot, std::move(timeout));
        m_timers.push_back(timer.get());
        return timer;
    }

    // Moves the time on by `ms`, firing every timer due on the way.
    void advance(std::int64_t ms)
    {
        const std::int64_t until = m_now + ms;
        for (;;) {
            ManualTimer* next = nullptr;
            for (ManualTimer* timer : m_timers)
                if (timer->m_active && timer->m_due <= until && (!next || timer->m_due < next->m_due))
                    next = timer;
            if (!next)
                break;
            m_now = next->m_due;
            if (next->m_singleShot)
                next->m_active = false;
            else
                next->m_due += std::max(1, next->m_interval);
            next->m_timeout();
        }
        m_now = until;
    }

private:
    class ManualTimer : public Timer {
    public:
        ManualTimer(ManualClock& clock, int intervalMs, bool singleShot, std::function<void()> timeout)
            : m_clock(clock), m_interval(intervalMs), m_singleShot(singleShot), m_timeout(std::move(timeout))
        {
        }
        ~ManualTimer() override { std::erase(m_clock.m_timers, this); }

        void start() override
        {
            m_active = true;
            m_due = m_clock.m_now + m_interval;
        }
        void stop() override { m_active = false; }
        bool isActive() const override { return m_active; }
        int interval() const override { return m_interval; }

        ManualClock& m_clock;
        int m_interval;
        bool m_singleShot;
        std::function<void()> m_timeout;
        bool m_active = false;
        std::int64_t m_due = std::numeric_limits<std::int64_t>::max();
    };

    std::int64_t m_now;
    std::vector<ManualTimer*> m_timers;
};

} // namespace twh
