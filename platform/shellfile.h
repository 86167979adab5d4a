// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMimeType>
#include <QString>
#include <QUrl>

#include <string>

namespace twh {

// A file: URL for a byte path. Every byte outside the unreserved set is percent-encoded, so a
// name that is not valid UTF-8 keeps its bytes (QUrl keeps "%FF" as it is, and xdg-open and the
// file managers decode the URL back to the same bytes); QUrl::fromLocalFile would replace such
// bytes with U+FFFD and name a file that does not exist.
QUrl fileUrl(const std::string& path);

// The folder part of a byte path ("/a/b/c.txt" -> "/a/b/"; "c.txt" -> "").
std::string parentFolder(const std::string& path);

// The file's type from its name and its first bytes, as the file managers decide it. Only a
// regular file is read (a FIFO is never opened); anything else is typed by its name alone.
QMimeType mimeTypeOfFile(const std::string& path);

// "-rw-r--r-- (0644)" for a mode, as ls shows it (setuid, setgid and sticky included).
QString permissionsText(unsigned mode);

} // namespace twh
