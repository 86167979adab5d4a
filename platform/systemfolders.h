// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string_view>

namespace twh {

// The folders "Protect Windows Folders" keeps out on this system: the operating system's own
// trees. A path is protected when, lower-cased, it starts with one of them, so /usr and /usr.old
// are protected and /home/u/usr is not.
bool isProtectedSystemPath(std::string_view lowerCasedPath);

// The length of the longest system folder path: a folder path at least this long is protected
// exactly when every path below it is.
std::size_t longestSystemFolder();

} // namespace twh
