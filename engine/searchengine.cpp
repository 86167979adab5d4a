// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/searchengine.h"

#include "platform/peversion.h"
#include "platform/regularfile.h"

#include <cstring>
#include <memory>

namespace twh {

int CompareFiles(const std::string& path1, const std::string& path2)
{
    RegularFile a, b;
    if (!a.open(path1) || !b.open(path2))
        return -1;
    if (a.size() != b.size())
        return 0;
    // The result is that of comparing block after block of the common length; larger blocks
    // only mean fewer system calls.
    constexpr std::size_t Block = 64 * 1024;
    const auto bufA = std::make_unique<char[]>(Block);
    const auto bufB = std::make_unique<char[]>(Block);
    const std::uint64_t length = a.size();
    for (std::uint64_t offset = 0; offset < length; offset += Block) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(Block, length - offset));
        const std::int64_t ra = a.readAt(offset, bufA.get(), want);
        const std::int64_t rb = b.readAt(offset, bufB.get(), want);
        if (ra < 0 || rb < 0)
            return -1;
        if (ra != rb)
            return 0; // one of them was shortened since it was opened
        if (std::memcmp(bufA.get(), bufB.get(), static_cast<std::size_t>(ra)) != 0)
            return 0;
        if (static_cast<std::size_t>(ra) < want)
            break;
    }
    return 1;
}

bool hasVersionExtension(const std::string& path)
{
    std::string tail = path.size() > 4 ? path.substr(path.size() - 4) : path;
    for (char& c : tail) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return std::string_view(".exe .dll .ocx").find(tail) != std::string_view::npos;
}

std::string GetFileVersion(const std::string& path)
{
    if (!hasVersionExtension(path))
        return "N/A";
    const std::optional<PeFileVersion> version = readPeFileVersion(path);
    return version ? version->text() : std::string("N/A");
}

} // namespace twh
