// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built twinhound-cli (TWH_BINARY_DIR/bin) as a process of its own, with no terminal,
// and keeps what it printed, byte for byte.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <string>

namespace twh::testing {

struct CliRun {
    int exitCode = -1; // -1: it did not end within a minute, or crashed
    std::string out;
    std::string err;
};

// `input`, when given, is its standard input (else it reads an empty one); `workingDir`, when
// given, its current folder.
inline CliRun runCli(const QStringList& args, const QString& workingDir = QString(),
                     const QByteArray& input = QByteArray())
{
    const QString binary =
        QProcessEnvironment::systemEnvironment().value("TWH_BINARY_DIR") + "/bin/twinhound-cli";
    QProcess process;
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    process.start(binary, args);
    process.write(input);
    process.closeWriteChannel();
    CliRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    const QByteArray out = process.readAllStandardOutput();
    const QByteArray err = process.readAllStandardError();
    run.out.assign(out.constData(), static_cast<std::size_t>(out.size()));
    run.err.assign(err.constData(), static_cast<std::size_t>(err.size()));
    return run;
}

} // namespace twh::testing
