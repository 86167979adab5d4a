// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "results/scanstatus.h"

#include <chrono>
#include <cstdint>

namespace twh {

// The command-line program's host: no event loop. Progress (files walked, bytes compared, the
// time left) goes to stderr as one line rewritten in place, at most four times a second, and
// only when stderr is a terminal and it is wanted; with `verbose` every problem is a warning
// line as the scan meets it.
class CliHost : public StatusTextHost {
public:
    CliHost(bool progress, bool verbose);
    CliHost() : CliHost(true, false) {}
    ~CliHost() override;
    CliHost(const CliHost&) = delete;
    CliHost& operator=(const CliHost&) = delete;

    // Whether the comparison's progress counts bytes (the content methods) or names.
    void setCountsBytes(bool bytes) { m_countsBytes = bytes; }

    int yieldIntervalMs() const override { return 100; }
    void setStatusText(const QString& text) override;
    void setCaption(const QString& text) override { setStatusText(text); }
    // Every step goes to the progress line: the command line has no caption.
    void setScanStatus(const ScanStatus& status) override;
    void setProgress(const ScanProgress& progress) override;
    void problemFound(const ScanProblem& problem) override;

    // Clears the progress line before the results and counts are written.
    void endProgress();
    bool verbose() const { return m_verbose; }

private:
    enum class Step { None, Text, Walking, Sorting, Comparing, Loading };
    // Shows `line` of `step`: at once for a new step, else when a quarter second has passed
    // since the last line.
    void show(const QString& line, Step step);
    std::int64_t elapsedMs(std::chrono::steady_clock::time_point since) const;

    bool m_terminal = false;
    bool m_verbose = false;
    bool m_countsBytes = true;
    bool m_lineShown = false;
    Step m_step = Step::None;
    std::chrono::steady_clock::time_point m_shownAt{};
    std::chrono::steady_clock::time_point m_comparingSince{};
    bool m_comparing = false;
};

// One warning line for a problem on stderr: the path as the file system's bytes, then the reason.
void printProblem(const ScanProblem& problem);

} // namespace twh
