// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/clihost.h"

#include <unistd.h>

#include <cstdio>

namespace twh {

CliHost::CliHost() : m_terminal(::isatty(STDERR_FILENO) == 1) {}

CliHost::~CliHost()
{
    endProgress();
}

void CliHost::setStatusText(const QString& text)
{
    if (!m_terminal)
        return;
    // Shortened from the left so the line never wraps: the end of a path says the most.
    constexpr qsizetype width = 78;
    QString shown = text;
    if (shown.size() > width)
        shown = QStringLiteral("...") + shown.right(width - 3);
    const QByteArray bytes = shown.toUtf8();
    std::fprintf(stderr, "\r\033[K%s", bytes.constData());
    std::fflush(stderr);
    m_lineShown = true;
}

void CliHost::endProgress()
{
    if (!m_lineShown)
        return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    m_lineShown = false;
}

} // namespace twh
