// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/digestcache/writebackwindow.h"

#include <charconv>

#include <fcntl.h>
#include <unistd.h>

namespace twh {

namespace {

// A setting of /proc/sys/vm in centiseconds; empty when it cannot be read.
std::optional<std::int64_t> centiseconds(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    char text[32];
    const ssize_t n = ::read(fd, text, sizeof text);
    ::close(fd);
    if (n <= 0)
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text, text + n, value);
    if (ec != std::errc() || value < 0 || (end != text + n && *end != '\n'))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<std::int64_t> writebackWindowNs(const std::string& vmFolder)
{
    const std::optional<std::int64_t> expire = centiseconds(vmFolder + "/dirty_expire_centisecs");
    const std::optional<std::int64_t> interval = centiseconds(vmFolder + "/dirty_writeback_centisecs");
    if (!expire || !interval || *interval == 0)
        return std::nullopt;
    constexpr std::int64_t NsPerCentisecond = 10'000'000;
    constexpr std::int64_t Limit = INT64_MAX / 4 / NsPerCentisecond; // no overflow below
    if (*expire > Limit || *interval > Limit)
        return std::nullopt;
    return (*expire + *interval) * NsPerCentisecond + WritebackMarginNs;
}

} // namespace twh
