// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/systemfolders.h"

#include <algorithm>
#include <array>

namespace twh {

namespace {

constexpr std::array<std::string_view, 14> systemFolders = {
    "/bin",    "/boot", "/dev", "/etc",  "/lib", "/lib32", "/lib64",
    "/libx32", "/proc", "/run", "/sbin", "/sys", "/usr",   "/var",
};

// Below a system folder, and never protected.
constexpr std::string_view removableDrives = "/run/media";

// `path` is `folder` or lies below it, by whole components.
bool atOrBelow(std::string_view path, std::string_view folder)
{
    return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
}

std::string_view withoutTrailingSlash(std::string_view path)
{
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    return path;
}

} // namespace

bool isProtectedSystemPath(std::string_view lowerResolvedPath)
{
    const std::string_view path = withoutTrailingSlash(lowerResolvedPath);
    if (atOrBelow(path, removableDrives))
        return false;
    return std::any_of(systemFolders.begin(), systemFolders.end(),
                       [&](std::string_view folder) { return atOrBelow(path, folder); });
}

bool protectionVariesBelow(std::string_view lowerResolvedFolder)
{
    const std::string_view path = withoutTrailingSlash(lowerResolvedFolder);
    return path == "/" || path == "/run";
}

} // namespace twh
