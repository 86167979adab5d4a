// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/shellfile.h"

#include "platform/bytepath.h"
#include "platform/regularfile.h"

#include <QByteArray>
#include <QMimeDatabase>

#include <sys/stat.h>

namespace twh {

QUrl fileUrl(const std::string& path)
{
    const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
    return QUrl::fromEncoded(QByteArrayLiteral("file://") + bytes.toPercentEncoding("/"), QUrl::StrictMode);
}

std::string parentFolder(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

QMimeType mimeTypeOfFile(const std::string& path)
{
    // The shared-mime-info magic rules look at most a few kilobytes into a file.
    constexpr std::size_t headLength = 16 * 1024;
    const std::size_t slash = path.rfind('/');
    const QString name = displayText(slash == std::string::npos ? path : path.substr(slash + 1));
    QByteArray head;
    RegularFile file;
    if (file.open(path)) {
        head.resize(static_cast<qsizetype>(std::min<std::uint64_t>(headLength, file.size())));
        const std::int64_t got = file.readAt(0, head.data(), static_cast<std::size_t>(head.size()));
        head.resize(got < 0 ? 0 : static_cast<qsizetype>(got));
    }
    return QMimeDatabase().mimeTypeForFileNameAndData(name, head);
}

QString permissionsText(unsigned mode)
{
    QString text;
    text += S_ISDIR(mode) ? QLatin1Char('d') : S_ISLNK(mode) ? QLatin1Char('l') : QLatin1Char('-');
    const char letters[] = "rwxrwxrwx";
    for (int bit = 0; bit < 9; ++bit)
        text += (mode & (0400u >> bit)) ? QLatin1Char(letters[bit]) : QLatin1Char('-');
    // setuid, setgid and sticky show as in ls.
    if (mode & S_ISUID)
        text[3] = (mode & S_IXUSR) ? QLatin1Char('s') : QLatin1Char('S');
    if (mode & S_ISGID)
        text[6] = (mode & S_IXGRP) ? QLatin1Char('s') : QLatin1Char('S');
    if (mode & S_ISVTX)
        text[9] = (mode & S_IXOTH) ? QLatin1Char('t') : QLatin1Char('T');
    return text + QStringLiteral(" (%1)").arg(mode & 07777u, 4, 8, QLatin1Char('0'));
}

} // namespace twh
