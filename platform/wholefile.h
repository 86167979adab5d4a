// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace twh {

// Writes `pieces` one after the other as the whole new content of the file at `path` (the file
// system's bytes). What happens depends on what is there now:
//
//  - nothing, or a regular file: the bytes go to a new file beside it (".NAME.XXXXXX" in the
//    same folder, with the old file's permissions, or 0666 less the umask), which is flushed to
//    disk and renamed over the target only once every byte is written. On any failure the new
//    file is removed and the old one stays exactly as it was. Other hard links to the old file
//    keep the old content.
//  - a symbolic link to a regular file: the file the link leads to is replaced that way; the
//    link itself stays. /dev/stdout, /dev/stderr, /dev/fd/N and /proc/self/fd/N name a
//    descriptor already open, so a regular file behind them gets the bytes appended instead.
//  - a character device (/dev/null, a terminal) or a FIFO, directly or through a link: written
//    through in place, never replaced. A FIFO that no program is reading from is refused at once
//    instead of waiting for a reader; a reader that goes away mid-way is a failure, not a signal.
//  - anything else (a folder, a block device, a socket, a link that leads nowhere): refused.
//
// Every write is checked: a short write is carried on until the bytes are out or the system
// says why not. Returns nothing on success, else the reason in the system's own words ("No
// space left on device") or a sentence of ours for a refused target.
[[nodiscard]] std::optional<QString> writeWholeFile(const std::string& path,
                                                    std::initializer_list<std::string_view> pieces);

// Reads a small regular file whole, without ever waiting: the file is opened non-blocking, so a
// FIFO or a device in its place is refused rather than read, and nothing beyond `maxBytes` is
// read. A symbolic link to a regular file is followed.
struct SmallFile {
    enum Status { Read, Missing, NotRegular, TooLarge, Failed } status = Missing;
    std::string bytes; // the content when Read
    QString reason;    // the system's words when Failed
};
SmallFile readSmallFile(const std::string& path, std::size_t maxBytes);

// The system's words for an errno value ("No space left on device").
QString systemErrorText(int error);

} // namespace twh
