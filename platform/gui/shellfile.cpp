// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/gui/shellfile.h"

#include "platform/bytepath.h"
#include "platform/regularfile.h"

#include <QByteArray>
#include <QMimeDatabase>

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

} // namespace twh
