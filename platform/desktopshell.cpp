// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktopshell.h"

#include "platform/shellfile.h"

#include <QMimeDatabase>
#include <QProcess>

#include <sys/stat.h>

namespace twh {

namespace {

// xdg-mime is a shell script that reads a few small files; three seconds are plenty even on a
// loaded machine.
constexpr int xdgMimeTimeoutMs = 3000;

bool exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

DesktopShell::DesktopShell(Services services)
    : m_openUrl(std::move(services.openUrl)), m_hasHandler(&DesktopShell::xdgMimeHasDefault),
      m_busCall(std::move(services.busCall)), m_showOwnProperties(std::move(services.showOwnProperties))
{
}

Shell::OpenResult DesktopShell::openFile(const std::string& path)
{
    if (!exists(path))
        return OpenResult::Failed;
    const QMimeType type = mimeTypeOfFile(path);
    if (type.isValid()) {
        // Every type implicitly inherits application/octet-stream; a program for that (an
        // editor of raw bytes, say) is not a program for this type.
        QStringList candidates{type.name()};
        for (const QString& ancestor : type.allAncestors())
            if (ancestor != QLatin1String("application/octet-stream"))
                candidates << ancestor;
        bool unknown = false;
        bool found = false;
        for (const QString& candidate : candidates) {
            const std::optional<bool> has = m_hasHandler(candidate);
            if (!has) {
                unknown = true;
                break;
            }
            if (*has) {
                found = true;
                break;
            }
        }
        if (!found && !unknown)
            return OpenResult::NoAssociation;
    }
    return m_openUrl(fileUrl(path)) ? OpenResult::Opened : OpenResult::Failed;
}

bool DesktopShell::revealFile(const std::string& path)
{
    const std::string folder = parentFolder(path);
    // A folder that is gone cannot be shown by anyone.
    if (!folder.empty() && !exists(folder))
        return false;
    const QStringList uris{QString::fromLatin1(fileUrl(path).toEncoded())};
    m_busCall(QStringLiteral("ShowItems"), uris, [opener = m_openUrl, folder](bool answered) {
        if (!answered && !folder.empty())
            opener(fileUrl(folder));
    });
    return true;
}

bool DesktopShell::showProperties(const std::string& path)
{
    if (!exists(path))
        return false;
    const QStringList uris{QString::fromLatin1(fileUrl(path).toEncoded())};
    m_busCall(QStringLiteral("ShowItemProperties"), uris,
              [fallback = m_showOwnProperties, path](bool answered) {
                  if (!answered)
                      fallback(path);
              });
    return true;
}

std::optional<bool> DesktopShell::xdgMimeHasDefault(const QString& mimeType)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!process.waitForStarted(xdgMimeTimeoutMs))
        return std::nullopt;
    if (!process.waitForFinished(xdgMimeTimeoutMs)) {
        process.kill();
        process.waitForFinished(xdgMimeTimeoutMs);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    // It prints the desktop file's name, or nothing (exit code 0 or 4) when there is none.
    return !process.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace twh
