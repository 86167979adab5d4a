// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QElapsedTimer>
#include <QString>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

namespace twh {

struct ScanProblem;

// How far the comparison or the result loading has come, in units of work: for the content
// comparison the bytes still to be read weigh in (each file also counts a fixed cost for
// opening it), so that a run of large files moves the bar as far as it takes time; the other
// stages count files. `done` grows to `total` within one stage.
struct ScanProgress {
    enum class Stage { Comparing, Loading };
    Stage stage = Stage::Comparing;
    std::int64_t done = 0;
    std::int64_t total = 0;
    // The weight of one file apart from its bytes: roughly the cost of opening it.
    static constexpr std::int64_t FileCost = 4096;
};

// The step a piece of work is at, with its numbers. The engine says only what it does; where
// the step shows and in which words is the host's (results/scanstatus.h).
struct ScanStatus {
    enum class Step {
        Walking,          // a sub-folder is finished: `folder` holds it, `subFolder` is its name,
                          // `done` counts the files recorded so far
        Sorting,          // the walk is over, the records are being sorted
        ComparingContent, // step `done` of `total` of a content comparison
        ComparingNames,   // step `done` of `total` of the same-name search
        HashingPictures,  // `done` of `total` pictures of the picture search hashed
        Loading,          // the result loading starts
        LoadingCount,     // `done` of `total` results loaded
    };
    Step step = Step::Walking;
    std::int64_t done = 0;
    std::int64_t total = 0;
    std::string folder;    // bytes as on disk, ending in "/"
    std::string subFolder; // bytes as on disk, ending in "/"
    // A step between those a status line shows: the same-name search gives its steps between
    // the multiples of 100 grouped files so, for a host that shows every step (the caption of
    // a minimised window).
    bool minor = false;
};

// What a long piece of work (the scan, result loading, exports, file operations) needs from the
// program that runs it. The window and the command line (CliHost) implement it; NullHost, which
// shows nothing, serves the tests and benchmarks. Work calls Yielder::yield() at every item;
// the host decides how often that really lets the event loop run (by time, not per item: a
// real yield costs microseconds).
class ScanHost {
public:
    virtual ~ScanHost() = default;

    // Let pending window events run (repaint, the Cancel command, the elapsed-time timer).
    virtual void processEvents() {}
    // Milliseconds between two real yields; 0 yields at every item (tests that check texts).
    virtual int yieldIntervalMs() const { return 10; }
    virtual void setCaption(const QString& /*text*/) {}
    virtual void setStatusText(const QString& /*text*/) {}
    // The scan's step, at yields only. The host decides where it goes: the window's status
    // panel 1, or its caption while it is minimised (StatusTextHost), the command line's
    // progress line.
    virtual void setScanStatus(const ScanStatus& /*status*/) {}
    // The progress of the stage that runs, at yields only; hosts without a progress bar ignore it.
    virtual void setProgress(const ScanProgress& /*progress*/) {}
    // A file or folder that could not be searched or compared, as the walk meets it (the
    // comparison's and the loading's at the end of their stage); the outcome lists them all
    // again. On the scan's thread.
    virtual void problemFound(const ScanProblem& /*problem*/) {}

    // The cancel flag of the running scan. Atomic so that reader threads may test it too.
    bool cancelRequested() const { return m_cancel.load(std::memory_order_relaxed); }
    void requestCancel() { m_cancel.store(true, std::memory_order_relaxed); }
    void resetCancel() { m_cancel.store(false, std::memory_order_relaxed); }

private:
    std::atomic<bool> m_cancel{false};
};

using NullHost = ScanHost;

// Throttles the yields of one piece of work. due() costs one clock read; when it returns true
// the caller writes its progress text and calls yield(), so texts are built only at yields.
// The first yield of a piece of work always runs, so a Cancel given just as the work starts is
// seen at once, however short the work.
class Yielder {
public:
    explicit Yielder(ScanHost& host) : m_host(host), m_interval(host.yieldIntervalMs()) { m_clock.start(); }

    bool due() const { return m_interval <= 0 || !m_yielded || m_clock.elapsed() >= m_interval; }

    // Yield if the interval has passed. Returns the cancel flag, to be tested after every yield.
    bool yield()
    {
        if (due()) {
            m_host.processEvents();
            m_clock.restart();
            m_yielded = true;
        }
        return m_host.cancelRequested();
    }

    // The same, with a progress step that runs only when the yield is due, just before the
    // events run: texts are built only at real yields, and the call costs one clock read.
    template <class Progress> bool yield(Progress&& progress)
    {
        if (due()) {
            progress();
            m_host.processEvents();
            m_clock.restart();
            m_yielded = true;
        }
        return m_host.cancelRequested();
    }

    // The latest step of the work, to be shown once at the first real yield after it: yields
    // are throttled by time and mostly fall where no step just ended (the top of a loop, a
    // wait), so each progress step asks whether a step is still unshown. `value` is what the
    // step wants shown (a count), taken with the step.
    void stepDone(std::int64_t value = 0)
    {
        m_step = value;
        m_stepUnshown = true;
    }
    bool stepUnshown() const { return m_stepUnshown; }
    // The value of the latest step not shown yet, and from now on shown; nullopt when none is.
    std::optional<std::int64_t> takeStep()
    {
        if (!m_stepUnshown)
            return std::nullopt;
        m_stepUnshown = false;
        return m_step;
    }

    ScanHost& host() { return m_host; }

private:
    ScanHost& m_host;
    int m_interval;
    bool m_yielded = false;
    bool m_stepUnshown = false;
    std::int64_t m_step = 0;
    QElapsedTimer m_clock;
};

} // namespace twh
