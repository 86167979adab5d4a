// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/scancache.h"

#include "engine/digestcache/digestcache.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

namespace twh {

namespace {

// Marks in `unique` the members of one run of equal size that no other member can equal.
// `entries` holds every member's entry (none missing).
void markUnique(const std::vector<FileDigests>& entries, Method method, std::vector<bool>& unique)
{
    const std::size_t n = entries.size();
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = i;

    if (method == Method::Crc32) {
        // Only whole-file CRCs tell CRC32's classes apart, and only when every member has one.
        if (!std::all_of(entries.begin(), entries.end(), [](const FileDigests& d) { return d.whole; }))
            return;
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return entries[a].wholeCrc < entries[b].wholeCrc; });
        for (std::size_t k = 0; k < n; ++k) {
            const std::uint32_t crc = entries[order[k]].wholeCrc;
            const bool before = k > 0 && entries[order[k - 1]].wholeCrc == crc;
            const bool after = k + 1 < n && entries[order[k + 1]].wholeCrc == crc;
            unique[order[k]] = !before && !after;
        }
        return;
    }

    // "Byte to Byte": classes of equal prefix CRC; a member alone in its class differs from
    // every other in its first 4 KiB. In a larger class a member is told apart only when all of
    // the class were read whole and its (digest, CRC) pair is its own.
    const auto key = [&](std::size_t i) {
        const FileDigests& d = entries[i];
        return std::tuple(d.prefixCrc, d.digest.low, d.digest.high, d.wholeCrc);
    };
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return entries[a].prefixCrc < entries[b].prefixCrc; });
    for (std::size_t begin = 0; begin < n;) {
        std::size_t end = begin + 1;
        while (end < n && entries[order[end]].prefixCrc == entries[order[begin]].prefixCrc)
            ++end;
        if (end - begin == 1) {
            unique[order[begin]] = true;
        } else if (std::all_of(order.begin() + static_cast<std::ptrdiff_t>(begin),
                               order.begin() + static_cast<std::ptrdiff_t>(end),
                               [&](std::size_t i) { return entries[i].whole; })) {
            std::sort(order.begin() + static_cast<std::ptrdiff_t>(begin),
                      order.begin() + static_cast<std::ptrdiff_t>(end),
                      [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
            for (std::size_t k = begin; k < end; ++k) {
                const bool before = k > begin && key(order[k - 1]) == key(order[k]);
                const bool after = k + 1 < end && key(order[k + 1]) == key(order[k]);
                unique[order[k]] = !before && !after;
            }
        }
        begin = end;
    }
}

} // namespace

std::size_t dropKnownUnique(FileTable& files, Method method, DigestCache& cache, ScanHost& host,
                            KnownCrcs* known)
{
    std::vector<FileRecord>& records = files.records();
    if (!cache.enabled() || records.size() < 2)
        return 0;
    Yielder yielder(host);
    // The runs of two files or more, asked of the cache in one lookup: one read transaction and
    // one query a size. Sized once: growing vectors of this size costs more than filling them.
    constexpr std::uint32_t NoEntry = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::pair<std::size_t, std::size_t>> runs; // [begin, end) in records
    std::vector<FileStamp> stamps;
    std::vector<std::uint32_t> askedAs(records.size(), NoEntry); // a record's index in stamps
    stamps.reserve(records.size());
    // The cache trusts a device by the mount of a file on it: one file a device tells it.
    std::vector<std::uint64_t> devices;
    for (std::size_t i = 0; i < records.size();) {
        std::size_t j = i + 1;
        while (j < records.size() && records[j].size == records[i].size)
            ++j;
        if (j - i >= 2) {
            runs.emplace_back(i, j);
            for (std::size_t k = i; k < j; ++k) {
                askedAs[k] = static_cast<std::uint32_t>(stamps.size());
                stamps.push_back(records[k].stamp);
                const std::uint64_t device = records[k].stamp.identity.device;
                if (std::find(devices.begin(), devices.end(), device) == devices.end()) {
                    devices.push_back(device);
                    if (cache.wantsDevice(device))
                        cache.learnDevice(device, files.fullPath(static_cast<std::int64_t>(k) + 1));
                }
            }
        }
        i = j;
    }
    if (yielder.yield())
        return 0;
    const std::vector<std::optional<FileDigests>> found = cache.lookup(stamps);

    std::vector<bool> drop(records.size(), false);
    std::size_t dropped = 0;
    std::vector<FileDigests> entries;
    std::vector<bool> unique;
    std::size_t at = 0; // the first stamp of the run in `found`
    for (const auto& [i, j] : runs) {
        if (yielder.yield())
            break;
        const std::size_t count = j - i;
        const auto first = found.begin() + static_cast<std::ptrdiff_t>(at);
        const auto last = first + static_cast<std::ptrdiff_t>(count);
        at += count;
        if (!std::all_of(first, last, [](const auto& f) { return f.has_value(); }))
            continue;
        entries.clear();
        for (auto f = first; f != last; ++f)
            entries.push_back(**f);
        unique.assign(count, false);
        markUnique(entries, method, unique);
        for (std::size_t k = 0; k < count; ++k)
            if (unique[k]) {
                drop[i + k] = true;
                ++dropped;
            }
    }
    // The records that stay close up, and the CRCs known for them are listed by their new
    // positions.
    if (known != nullptr) {
        known->byPosition.clear();
        known->byPosition.reserve(records.size() - dropped);
    }
    std::size_t out = 0;
    for (std::size_t k = 0; k < records.size(); ++k) {
        if (drop[k])
            continue;
        if (known != nullptr) {
            KnownCrcs::Known crc;
            const std::uint32_t asked = askedAs[k];
            if (asked != NoEntry && found[asked] && found[asked]->whole)
                crc = KnownCrcs::Known{stamps[asked], found[asked]->wholeCrc, true};
            known->byPosition.push_back(crc);
        }
        if (out != k)
            records[out] = std::move(records[k]);
        ++out;
    }
    records.resize(out);
    return dropped;
}

} // namespace twh
