// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A small file system of a chosen type (btrfs, xfs) made in a sparse image file and mounted
// through a loop device, for tests of what only some file systems can do (clones). It needs
// root and the type's mkfs tool; without them it says why, and the test skips with that text.

#include "tests/platform/test_fileops_helpers.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace twh::testing {

// Runs a program (found on PATH or in the system folders root's tools live in) with its output
// thrown away. Returns its exit status, or -1 when it could not be run.
inline int runQuietly(const std::vector<std::string>& argv)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// The full path of a tool, or "" when it is nowhere. ctest may run with a PATH that leaves out
// the sbin folders, where mkfs tools are installed.
inline std::string findTool(const std::string& name)
{
    std::string folders = std::getenv("PATH") ? std::getenv("PATH") : "";
    folders += ":/usr/local/sbin:/usr/sbin:/sbin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/" + name;
        if (end > start && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return std::string();
}

// Moves this process into a mount namespace of its own (once), so that what it mounts goes
// away when it ends, even when it crashes before a destructor could unmount; the loop device
// is freed with the last unmount. False where that is not allowed; the destructors still
// unmount on every ordinary path.
inline bool privateMounts()
{
    static const bool done = [] {
        if (::unshare(CLONE_NEWNS) != 0)
            return false;
        return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return done;
}

class ScratchFileSystem {
public:
    explicit ScratchFileSystem(const std::string& type) : m_type(type)
    {
        if (::geteuid() != 0) {
            m_whyNot = "not root: a " + type + " image cannot be mounted";
            return;
        }
        const std::string mkfs = findTool("mkfs." + type);
        if (mkfs.empty()) {
            m_whyNot = "mkfs." + type + " is not installed";
            return;
        }
        if (!m_tree.valid()) {
            m_whyNot = "no temporary folder";
            return;
        }
        privateMounts();
        // Sparse: the image takes only the blocks written. XFS wants at least 300 MiB.
        const std::string image = m_tree.path(type + ".img");
        const int fd = ::open(image.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0 || ::ftruncate(fd, 320LL << 20) != 0) {
            if (fd >= 0)
                ::close(fd);
            m_whyNot = "cannot make the image file";
            return;
        }
        ::close(fd);
        if (runQuietly({mkfs, "-q", image}) != 0) {
            m_whyNot = "mkfs." + type + " failed";
            return;
        }
        const std::string mountPoint = m_tree.folder("mnt");
        const std::string mountTool = findTool("mount");
        if (mountTool.empty() || runQuietly({mountTool, "-t", type, "-o", "loop", image, mountPoint}) != 0) {
            m_whyNot = "cannot loop-mount the " + type + " image (no loop devices here?)";
            return;
        }
        m_mountPoint = mountPoint;
    }

    ~ScratchFileSystem()
    {
        if (m_mountPoint.empty())
            return;
        const std::string umountTool = findTool("umount");
        if (runQuietly({umountTool, m_mountPoint}) != 0)
            runQuietly({umountTool, "-l", m_mountPoint}); // still busy: detach it now, free it later
    }

    ScratchFileSystem(const ScratchFileSystem&) = delete;
    ScratchFileSystem& operator=(const ScratchFileSystem&) = delete;

    bool ready() const { return !m_mountPoint.empty(); }
    const std::string& whyNot() const { return m_whyNot; }
    const std::string& type() const { return m_type; }

    // A new empty folder on the file system, ending in "/", for one test.
    std::string freshFolder()
    {
        const std::string path = m_mountPoint + "t" + std::to_string(++m_folders);
        ::mkdir(path.c_str(), 0755);
        return path + "/";
    }

    // One file system of each type for the whole test program: making and mounting one costs
    // a good part of a second. They are unmounted when the program ends.
    static ScratchFileSystem& shared(const std::string& type)
    {
        static std::map<std::string, std::unique_ptr<ScratchFileSystem>> made;
        std::unique_ptr<ScratchFileSystem>& fs = made[type];
        if (!fs)
            fs = std::make_unique<ScratchFileSystem>(type);
        return *fs;
    }

private:
    std::string m_type;
    TempTree m_tree; // holds the image and the mount point; removed after the unmount
    std::string m_mountPoint;
    std::string m_whyNot;
    int m_folders = 0;
};

} // namespace twh::testing
