// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Small fixtures for the file-operation tests: real files in temporary folders, and a way to run
// a piece of a test without root's power to ignore permissions.

#include "platform/fileidentity.h"
#include "tests/support/temptree.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <functional>
#include <grp.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace twh::testing {

inline bool exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The names in a folder, "." and ".." left out.
inline std::set<std::string> namesIn(const std::string& folder)
{
    std::set<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.insert(name);
        }
        ::closedir(dir);
    }
    return names;
}

inline struct stat statOf(const std::string& path)
{
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st;
}

inline void setMtime(const std::string& path, std::int64_t seconds)
{
    const struct timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// The file's stamp now (what a scan would see).
inline twh::FileStamp stampOf(const std::string& path)
{
    return twh::FileStamp::of(statOf(path));
}

// Rewrites `path` with `content` and puts its modification time back, as a program that keeps
// times would: only the change time tells. The kernel stamps times from a clock that ticks
// every few milliseconds, so the write is repeated until the change time has moved on from
// `seen` (a tick always comes: this waits for it and measures nothing).
inline void rewriteKeepingMtime(const std::string& path, const std::string& content,
                                const twh::FileStamp& seen)
{
    const struct stat before = statOf(path);
    do {
        const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
        ::close(fd);
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    } while (stampOf(path).ctimeNs == seen.ctimeNs);
}

// Runs `body` in a child process as an unprivileged user, so that folder permissions apply
// even when the tests run as root (as they do in CI). `body` returns 0 for success or a code
// that says what failed. Returns the code, or 77 when the user could not be switched or the
// folder `mustReach` cannot be reached by that user (the test is then skipped).
inline int runUnprivileged(const std::string& mustReach, const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child < 0)
        return 77;
    if (child == 0) {
        if (::geteuid() == 0) {
            const gid_t nobodyGroup = 65534;
            if (::setgroups(0, nullptr) != 0 || ::setgid(nobodyGroup) != 0 || ::setuid(65534) != 0)
                ::_exit(77);
        }
        if (::access(mustReach.c_str(), R_OK | X_OK) != 0)
            ::_exit(77);
        ::_exit(body());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Makes the folders of `tree` and `path` reachable by every user (temporary folders are 0700).
inline void openToAll(const std::string& path)
{
    ::chmod(path.c_str(), 0755);
}

} // namespace twh::testing
