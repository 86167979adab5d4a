// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/clock.h"

#include <QDateTime>
#include <QTimer>

namespace twh {

namespace {

class QtTimer : public Timer {
public:
    QtTimer(int intervalMs, bool singleShot, std::function<void()> timeout)
    {
        m_timer.setInterval(intervalMs);
        m_timer.setSingleShot(singleShot);
        QObject::connect(&m_timer, &QTimer::timeout, [timeout = std::move(timeout)] { timeout(); });
    }

    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    int interval() const override { return m_timer.interval(); }

private:
    QTimer m_timer;
};

} // namespace

std::int64_t SystemClock::nowMs() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

std::unique_ptr<Timer> SystemClock::makeTimer(int intervalMs, bool singleShot, std::function<void()> timeout)
{
    return std::make_unique<QtTimer>(intervalMs, singleShot, std::move(timeout));
}

SystemClock& SystemClock::instance()
{
    static SystemClock clock;
    return clock;
}

} // namespace twh
