// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/foldersource.h"

#include "platform/dirwalk.h"

#include <unistd.h>

namespace twh {

namespace {

class DiskFolderSource final : public FolderSource {
public:
    int open(const std::string& path) override { return openFolder(path).release(); }
    int openBelow(int folder, const char* name) override { return openSubFolder(folder, name).release(); }
    void close(int folder) override { ::close(folder); }
    bool stat(int folder, EntryStat& out) override { return statFd(folder, out); }
    bool list(int folder, DirListing& out) override { return readFolder(folder, out); }
    bool statEntry(int folder, const char* name, EntryStat& out) override
    {
        return statAt(folder, name, out);
    }
    bool statPath(const std::string& path, EntryStat& out) override { return twh::statPath(path, out); }
    bool isVirtual(int folder) override { return isVirtualFileSystem(folder); }

    // What the kernel holds for the descriptor.
    std::string resolvedPath(int folder) override
    {
        const std::string link = "/proc/self/fd/" + std::to_string(folder);
        std::string target(4096, '\0');
        for (;;) {
            const ssize_t n = ::readlink(link.c_str(), target.data(), target.size());
            if (n < 0)
                return {};
            if (static_cast<std::size_t>(n) < target.size()) {
                target.resize(static_cast<std::size_t>(n));
                return target;
            }
            target.resize(target.size() * 2);
        }
    }
};

} // namespace

FolderSource& diskFolderSource()
{
    static DiskFolderSource source;
    return source;
}

} // namespace twh
