// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace twh {

// Paths and names are kept as the file system's own bytes (std::string), because a Linux name
// need not be valid UTF-8 and a QString round trip would not give the bytes back. They become
// QStrings only to be shown.

// The text shown for a name or path: UTF-8 decoded, invalid bytes shown as U+FFFD.
inline QString displayText(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The bytes of a path the user typed or picked in a dialog.
inline std::string pathBytes(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

} // namespace twh
