// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/digestcache/changetimetrust.h"

#include <array>
#include <charconv>
#include <chrono>
#include <iterator>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace twh {

namespace {
constexpr std::int64_t PollIntervalNs = 20'000'000; // 20 ms
} // namespace

ChangeTimeTrust::ChangeTimeTrust(std::string mountInfoPath) : m_path(std::move(mountInfoPath))
{
    m_fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    read();
}

ChangeTimeTrust::~ChangeTimeTrust()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ChangeTimeTrust::keepsChangeTime(std::string_view type)
{
    static constexpr std::array<std::string_view, 12> kept = {
        "ext2", "ext3",     "ext4", "xfs",      "btrfs",  "f2fs",
        "zfs",  "bcachefs", "jfs",  "reiserfs", "nilfs2", "overlay",
    };
    for (const std::string_view k : kept)
        if (type == k)
            return true;
    return false;
}

std::unordered_map<std::uint64_t, ChangeTimeTrust::Mount> ChangeTimeTrust::mounts(std::string_view text)
{
    // "36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 - ext3 /dev/sda1 rw": the first field is the
    // mount id, the third the device, the first after " - " the type (the optional fields before
    // it vary in number).
    std::unordered_map<std::uint64_t, Mount> found;
    while (!text.empty()) {
        const std::size_t eol = text.find('\n');
        const std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);

        const std::size_t first = line.find(' ');
        const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
        const std::size_t third = second == std::string_view::npos ? second : line.find(' ', second + 1);
        const std::size_t dash = line.find(" - ");
        if (third == std::string_view::npos || dash == std::string_view::npos)
            continue;
        std::uint64_t id = 0;
        if (std::from_chars(line.data(), line.data() + first, id).ec != std::errc())
            continue;
        const std::string_view device = line.substr(second + 1, third - second - 1);
        const std::size_t colon = device.find(':');
        unsigned major = 0, minor = 0;
        if (colon == std::string_view::npos ||
            std::from_chars(device.data(), device.data() + colon, major).ec != std::errc() ||
            std::from_chars(device.data() + colon + 1, device.data() + device.size(), minor).ec !=
                std::errc())
            continue;
        std::string_view type = line.substr(dash + 3);
        type = type.substr(0, type.find(' '));
        found[id] = Mount{static_cast<std::uint64_t>(::makedev(major, minor)), std::string(type)};
    }
    return found;
}

void ChangeTimeTrust::read()
{
    std::string text;
    if (m_fd >= 0 && ::lseek(m_fd, 0, SEEK_SET) == 0) {
        char buffer[8192];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
    }
    std::unordered_map<std::uint64_t, MountTrust> trustedMounts;
    std::unordered_map<std::uint64_t, bool> trustedDevices;
    for (const auto& [id, mount] : mounts(text)) {
        const bool kept = keepsChangeTime(mount.type);
        trustedMounts[id] = MountTrust{mount.device, kept};
        // One device mounted twice (a bind mount) is one file system, of one type.
        trustedDevices[mount.device] = kept;
    }
    std::unique_lock lock(m_mutex);
    for (auto it = m_learnt.begin(); it != m_learnt.end();) {
        const auto now = trustedMounts.find(it->second.mountId);
        const bool same = now != trustedMounts.end() && now->second.device == it->second.mount.device &&
                          now->second.trusted == it->second.mount.trusted;
        it = same ? std::next(it) : m_learnt.erase(it);
    }
    m_trustedMounts = std::move(trustedMounts);
    m_trustedDevices = std::move(trustedDevices);
}

void ChangeTimeTrust::refresh()
{
    if (m_fd < 0)
        return;
    // Every reader thread asks before each store: one look a few milliseconds is enough, and a
    // thread that finds another looking goes on with the table as it is (a mount newer than the
    // table is unknown, so trusted by nobody).
    const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
    if (now - m_lastPollNs.load(std::memory_order_relaxed) < PollIntervalNs)
        return;
    std::unique_lock lock(m_readMutex, std::try_to_lock);
    if (!lock.owns_lock())
        return;
    m_lastPollNs.store(now, std::memory_order_relaxed);
    pollfd p{m_fd, POLLPRI, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLPRI | POLLERR)))
        read();
}

bool ChangeTimeTrust::knows(std::uint64_t device) const
{
    std::shared_lock lock(m_mutex);
    return m_learnt.count(device) != 0;
}

void ChangeTimeTrust::learn(std::uint64_t device, const std::string& path)
{
    if (knows(device))
        return;
    struct statx sx {};
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_MNT_ID, &sx) != 0 ||
        !(sx.stx_mask & STATX_MNT_ID) ||
        static_cast<std::uint64_t>(::makedev(sx.stx_dev_major, sx.stx_dev_minor)) != device)
        return; // an older kernel, or the file moved: the device table answers
    std::unique_lock lock(m_mutex);
    const auto it = m_trustedMounts.find(sx.stx_mnt_id);
    // A mount newer than the table is not in it: trusted by nobody until the table is read again.
    m_learnt[device] = Learnt{sx.stx_mnt_id, it != m_trustedMounts.end() ? it->second : MountTrust{}};
}

bool ChangeTimeTrust::trusts(std::uint64_t device) const
{
    std::shared_lock lock(m_mutex);
    if (const auto it = m_learnt.find(device); it != m_learnt.end())
        return it->second.mount.trusted;
    const auto it = m_trustedDevices.find(device);
    return it != m_trustedDevices.end() && it->second;
}

} // namespace twh
