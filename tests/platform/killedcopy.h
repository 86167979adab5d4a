// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A copy killed in the middle: a child process copies a large file into a folder and is killed
// with SIGKILL as soon as its part file shows there, as kill -9 or a power cut would leave it.

#include "platform/fileops.h"
#include "platform/partfiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace twh::testing {

// The part name in `folder`, or "".
inline std::string partNameIn(const std::string& folder)
{
    std::string found;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir))
            if (isPartName(entry->d_name))
                found = entry->d_name;
        ::closedir(dir);
    }
    return found;
}

// Copies `source` (make it large: 64 MiB) into `folder` in a child process killed mid-copy.
// Returns the path of the part file it left, or "" when no try caught the copy under way.
inline std::string partLeftByKilledCopy(const std::string& source, const std::string& folder)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        const pid_t child = ::fork();
        if (child == 0) {
            copyFileInto(source, folder);
            ::_exit(0);
        }
        std::string name;
        int status = 0;
        while ((name = partNameIn(folder)).empty() && ::waitpid(child, &status, WNOHANG) == 0)
            ;
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        if (!name.empty() && WIFSIGNALED(status) && partNameIn(folder) == name)
            return folder + name;
        // The copy ended first: take its result away and try again.
        if (DIR* dir = ::opendir(folder.c_str())) {
            while (const dirent* entry = ::readdir(dir))
                if (entry->d_name[0] != '.')
                    ::unlinkat(::dirfd(dir), entry->d_name, 0);
            ::closedir(dir);
        }
    }
    return {};
}

// A sparse file of `bytes` at `path`.
inline void makeLargeFile(const std::string& path, off_t bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        (void)!::ftruncate(fd, bytes);
        (void)!::pwrite(fd, "end", 3, bytes - 3);
        ::close(fd);
    }
}

} // namespace twh::testing
