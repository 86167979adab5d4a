// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/searchengine.h"

#include "platform/bytecompare.h"
#include "platform/peversion.h"
#include "platform/regularfile.h"

namespace twh {

int CompareFiles(const std::string& path1, const std::string& path2)
{
    RegularFile a, b;
    if (!a.open(path1) || !b.open(path2))
        return -1;
    if (a.size() != b.size())
        return 0;
    RegularFileReader ra(a), rb(b);
    ChunkBuffer buffer;
    const int same = compareTwo(ra, rb, buffer);
    return same < 0 ? -1 : same;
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

std::string storedFileVersion(const std::string& folder, const std::string& name)
{
    // A name shorter than ".exe" has no such extension (its path's last four bytes would hold
    // the folder's "/").
    if (name.size() < 4 || !hasVersionExtension(name))
        return {};
    const std::optional<PeFileVersion> version = readPeFileVersion(folder + name);
    return version ? version->text() : std::string();
}

} // namespace twh
