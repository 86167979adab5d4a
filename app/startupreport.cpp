// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startupreport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <vector>

extern char** environ;

namespace twh {

namespace {

QtMessageHandler g_previous = nullptr;
QStringList* g_platformWarnings = nullptr; // what the platform plugins said while starting

// Runs a program found on PATH with `args` and waits for it; a program that is not there is
// skipped without a word.
void run(const char* program, const QList<QByteArray>& args)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program));
    for (const QByteArray& a : args)
        argv.push_back(const_cast<char*>(a.constData()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv.data(), environ) != 0)
        return;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const bool platform = context.category && QByteArray(context.category).startsWith("qt.qpa");
    if (platform && type != QtFatalMsg && g_platformWarnings && g_platformWarnings->size() < 10)
        g_platformWarnings->append(message);
    if (type == QtFatalMsg) {
        QString text = QStringLiteral("Twinhound could not start: ") + message.trimmed();
        if (g_platformWarnings && !g_platformWarnings->isEmpty())
            text += QStringLiteral(" (") + g_platformWarnings->join(QStringLiteral("; ")) + QLatin1Char(')');
        const QByteArray bytes = text.toUtf8();
        run("logger", {"-t", "twinhound", "-p", "user.err", "--", bytes});
        run("notify-send",
            {"--app-name=Twinhound", "--urgency=critical", "Twinhound could not start", bytes});
    }
    if (g_previous)
        g_previous(type, context, message);
}

} // namespace

void installStartupReport()
{
    static QStringList warnings;
    g_platformWarnings = &warnings;
    g_previous = qInstallMessageHandler(handler);
}

} // namespace twh
