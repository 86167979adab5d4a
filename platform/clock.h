// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace twh {

// A timer made by a Clock: calls its function every interval while it is active, or once
// when it is single-shot (it is then inactive again before the call).
class Timer {
public:
    virtual ~Timer() = default;

    // (Re)starts the interval from now.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int interval() const = 0;
};

// The time and the timers of the window: the real SystemClock reads the system clock and runs
// QTimers on the event loop; tests hand in a ManualClock (tests/support) that they advance, so
// nothing in a test waits for real seconds to pass.
class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since the epoch.
    virtual std::int64_t nowMs() const = 0;
    // A new timer, stopped. It never calls `timeout` once it is destroyed.
    virtual std::unique_ptr<Timer> makeTimer(int intervalMs, bool singleShot,
                                             std::function<void()> timeout) = 0;
};

class SystemClock : public Clock {
public:
    std::int64_t nowMs() const override;
    std::unique_ptr<Timer> makeTimer(int intervalMs, bool singleShot, std::function<void()> timeout) override;

    // One for the whole program, for whoever was handed no clock.
    static SystemClock& instance();
};

} // namespace twh
