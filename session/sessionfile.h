// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/searchoptions.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace twh {

// Session files (.twh): the description of a search (method, the two safety options, the search
// locations), never its results. UTF-8 text with CR LF line ends, written in one piece:
//
//   line 1    the method's option name: "Option1" (Byte to Byte), "Option2" (CRC32),
//             "Option3" (Same Name Files) or "Option4" (Zero Size Files)
//   line 2    "Protect Windows Folders": "1" on, "0" off
//   line 3    "Include Hidden Folders and Files": "1" on, "0" off
//   line 4..  one line per search location, in list order:
//             Folder "," SubFolder "," FileTypes "," icon number (15 searched, 16 excluded)
//
// Every line, the last one included, ends with CR LF; a session without locations has exactly
// three lines. Fields are written as they stand, without quoting. The folder is the file system's
// own bytes, so a name that is not valid UTF-8 survives a round trip.
//
// A folder may hold ",": the reader takes the last three fields from the right (the writer makes
// sure they hold none), so such a folder comes back whole. What the format cannot hold (a line
// break in a folder, a "," in the sub-folder or file-type field) the writer refuses with an
// error instead of writing a file that would read back differently.

// Error numbers: the title of the message box that reports a reader failure.
namespace SessionErrorNumber {
inline constexpr int Overflow = 6;       // line 2 or 3 holds a number beyond 16 bits
inline constexpr int TooFewFields = 9;   // a location line with fewer than four fields
inline constexpr int NotANumber = 13;    // line 2 or 3 is not a number
inline constexpr int FileAccess = 75;    // the file cannot be opened, read or written
inline constexpr int BadFormat = 321;    // empty, binary, too large, bad line ends, line too long
inline constexpr int RefusedValue = 380; // a number that is not 0/1, a mark that is not 15/16
} // namespace SessionErrorNumber

struct SessionError {
    int number = 0;
    QString description; // complete sentence(s), e.g. "Line 5: a search location needs four ..."
};

// Bounds that keep reading any file cheap: a real session is a few kilobytes.
inline constexpr std::size_t MaxSessionFileBytes = 16 * 1024 * 1024;
inline constexpr std::size_t MaxSessionLineBytes = 64 * 1024;

// What LoadSession read.
struct SessionLoad {
    std::string path;                  // the file asked for, as given
    bool found = true;                 // false only when the file does not exist (LoadSession's result)
    int linesRead = 0;                 // lines taken into `request`; reading stops before a bad line
    SearchRequest request;             // New Session's defaults, then what the lines said
    std::optional<SessionError> error; // why reading stopped part-way (or never began)
    bool methodNamed = false;          // line 1 is one of "Option1" to "Option4"

    // True when the window is to be reset (New Session) and given `request`: some line was
    // taken. A file that is missing, unreadable or bad from its first line leaves it as it is.
    bool replacesWindow() const { return found && linesRead > 0; }
};

// The exact bytes SaveSession writes for `request`. Pure; no check (see checkSessionStorable).
std::string sessionText(const SearchRequest& request);

// Whether `request` can be written so that it reads back the same; the reason when not.
std::optional<SessionError> checkSessionStorable(const SearchRequest& request);

// Writes `request` to `path` (bytes) with writeWholeFile: a regular file atomically (a temporary
// file in the same folder, synced and renamed over the target), so a crash or a full disk never
// leaves a half-written session and a failure leaves an existing file untouched; a device or a
// FIFO is written through, never replaced. Returns the reason, with the path, on failure. The
// folder must exist.
[[nodiscard]] std::optional<SessionError> SaveSession(const std::string& path, const SearchRequest& request);

// Reads the session at `path` (bytes). Never blocks on a FIFO or device, reads at most
// MaxSessionFileBytes + 1 bytes. A missing file gives found == false and no error.
SessionLoad LoadSession(const std::string& path);

// The reader on bytes already in memory (LoadSession after reading the file; tests; the fuzzer).
// O(size); never throws on any input.
SessionLoad parseSession(std::string_view bytes);

} // namespace twh
