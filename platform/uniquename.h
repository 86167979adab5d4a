// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace twh {

// Free names for a file that lands in a folder where its name may be taken, the way the
// desktop shells do it: "a.txt", "a (2).txt", "a (3).txt", ...; "README", "README (2)";
// ".bashrc", ".bashrc (2)" (a leading dot does not start an extension); ".config.ini",
// ".config (2).ini". Names are bytes; nothing here decodes them, except to cut a name that
// would be too long at a character boundary when it is valid UTF-8.

// The longest name a Linux file system takes (NAME_MAX).
inline constexpr std::size_t LongestName = 255;

// The name for attempt `n` (1 gives `name` itself, n >= 2 inserts " (n)" before the extension),
// at most `maxBytes` long: when it would be longer, the stem is shortened (the extension and the
// number stay), so a taken name of 251 bytes still has a free "(2)" next to it. Only when the
// extension itself leaves no room is the whole name cut from its end.
std::string numberedName(std::string_view name, int n, std::size_t maxBytes = LongestName);

// Result of placeUnderFreeName: `error` is 0 when `name` was taken for us, else the errno of the
// attempt that stopped the search (EEXIST when every candidate was taken).
struct FreeNameResult {
    int error = 0;
    std::string name;
};

// Tries numberedName(name, 1), (name, 2), ... with `attempt`, which performs the atomic
// create-or-fail step (open with O_EXCL, rename without replacing) and returns 0 on success,
// EEXIST to go on with the next name, or another errno to give up. Claiming the name and
// creating the file are one step, so two writers never end up on the same name. At most
// `maxAttempts` names are tried (each attempt costs a system call).
FreeNameResult placeUnderFreeName(std::string_view name,
                                  const std::function<int(const std::string&)>& attempt,
                                  int maxAttempts = 10000, std::size_t maxBytes = LongestName);

} // namespace twh
