// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/systemfolders.h"

#include <algorithm>
#include <array>

namespace twh {

namespace {

constexpr std::array<std::string_view, 14> systemFolders = {
    "/bin", "/boot", "/dev", "/etc", "/lib", "/lib32", "/lib64",
    "/libx32", "/proc", "/run", "/sbin", "/sys", "/usr", "/var",
};

} // namespace

bool isProtectedSystemPath(std::string_view lowerCasedPath)
{
    return std::any_of(systemFolders.begin(), systemFolders.end(),
                       [&](std::string_view folder) { return lowerCasedPath.starts_with(folder); });
}

std::size_t longestSystemFolder()
{
    std::size_t longest = 0;
    for (const std::string_view folder : systemFolders)
        longest = std::max(longest, folder.size());
    return longest;
}

} // namespace twh
