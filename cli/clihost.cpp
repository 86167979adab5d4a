// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/clihost.h"

#include "cli/progressline.h"
#include "engine/scanproblem.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>

namespace twh {

namespace {

qsizetype terminalWidth()
{
    winsize size{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 1)
        return size.ws_col - 1;
    return 78;
}

} // namespace

CliHost::CliHost(bool progress, bool verbose)
    : m_terminal(progress && ::isatty(STDERR_FILENO) == 1), m_verbose(verbose)
{
}

CliHost::~CliHost()
{
    endProgress();
}

std::int64_t CliHost::elapsedMs(std::chrono::steady_clock::time_point since) const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since)
        .count();
}

void CliHost::show(const QString& line, Step step)
{
    if (!m_terminal)
        return;
    if (step == m_step && step != Step::Text && m_lineShown && elapsedMs(m_shownAt) < 250)
        return;
    m_step = step;
    m_shownAt = std::chrono::steady_clock::now();
    const QByteArray bytes = fitLine(line, terminalWidth()).toUtf8();
    std::fprintf(stderr, "\r\033[K%s", bytes.constData());
    std::fflush(stderr);
    m_lineShown = true;
}

void CliHost::setStatusText(const QString& text)
{
    show(text, Step::Text);
}

void CliHost::setScanStatus(const ScanStatus& status)
{
    switch (status.step) {
    case ScanStatus::Step::Walking:
        show(walkProgressLine(status.done, status.folder), Step::Walking);
        return;
    case ScanStatus::Step::Sorting:
        show(QStringLiteral("Sorting the files"), Step::Sorting);
        return;
    case ScanStatus::Step::ComparingContent:
    case ScanStatus::Step::ComparingNames:
    case ScanStatus::Step::HashingPictures:
        return; // setProgress shows the comparison
    case ScanStatus::Step::Loading:
    case ScanStatus::Step::LoadingCount:
        return; // setProgress shows the loading
    }
}

void CliHost::setProgress(const ScanProgress& progress)
{
    if (!m_terminal)
        return;
    if (progress.stage == ScanProgress::Stage::Loading) {
        show(loadProgressLine(progress.done, progress.total), Step::Loading);
        return;
    }
    if (!m_comparing) {
        m_comparing = true;
        m_comparingSince = std::chrono::steady_clock::now();
    }
    const auto left = secondsLeft(progress.done, progress.total, elapsedMs(m_comparingSince));
    show(compareProgressLine(progress.done, progress.total, m_countsBytes, left), Step::Comparing);
}

void CliHost::problemFound(const ScanProblem& problem)
{
    if (!m_verbose)
        return;
    endProgress();
    printProblem(problem);
    std::fflush(stderr);
}

void CliHost::endProgress()
{
    if (!m_lineShown)
        return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    m_lineShown = false;
}

void printProblem(const ScanProblem& problem)
{
    const QByteArray reason = problem.reason().toUtf8();
    std::fputs("twinhound-cli: warning: ", stderr);
    std::fwrite(problem.path.data(), 1, problem.path.size(), stderr);
    std::fprintf(stderr, ": %s\n", reason.constData());
}

} // namespace twh
