// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/bytecompare.h"

#include <algorithm>
#include <cstring>

namespace twh {

namespace {

using Classes = std::vector<std::vector<std::uint32_t>>;

std::size_t roundChunk(const LockStepPlan& plan, std::size_t files)
{
    const std::size_t unit = std::max<std::size_t>(plan.minChunk, 1);
    const std::size_t share = (plan.budget / std::max<std::size_t>(files, 1)) / unit * unit;
    return std::clamp(share, unit, std::max(unit, plan.maxChunk));
}

} // namespace

LockStepOutcome compareInLockStep(std::span<ByteReader* const> files, const LockStepPlan& plan,
                                  ChunkBuffer& buffer)
{
    LockStepOutcome out;
    const std::size_t k = files.size();
    if (k == 0)
        return out;
    std::vector<std::uint32_t> all(k);
    for (std::uint32_t l = 0; l < k; ++l)
        all[l] = l;
    Classes active{std::move(all)};
    // Each round reads every file still compared into its own slot of the buffer.
    std::vector<std::int64_t> lengths(k, 0);
    std::vector<std::size_t> slot(k, 0);
    std::size_t cap = roundChunk(plan, k);
    std::uint64_t offset = plan.start;
    std::size_t chunk = plan.firstChunk > 0 ? plan.firstChunk : cap;
    std::uint64_t left = plan.length;
    bool firstFailed = false;
    while (!active.empty()) {
        if (plan.keepGoing && !plan.keepGoing()) {
            out.cancelled = true;
            break;
        }
        std::size_t reading = 0;
        for (const auto& cls : active)
            reading += cls.size();
        const std::size_t width = std::max(chunk, cap);
        char* const base = buffer.get(width * reading);
        std::size_t next = 0;
        for (const auto& cls : active)
            for (std::uint32_t l : cls)
                slot[l] = width * next++;
        Classes following;
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(chunk, left));
        left -= want;
        for (const auto& cls : active) {
            for (std::uint32_t l : cls)
                lengths[l] = files[l]->readAt(offset, base + slot[l], want);
            // Split the class by the bytes just read; a file that fails to read leaves it.
            Classes subs;
            for (std::uint32_t l : cls) {
                const std::int64_t n = lengths[l];
                if (n < 0) {
                    out.failed.push_back(l);
                    firstFailed = firstFailed || (plan.followFirst && l == 0);
                    continue;
                }
                bool placed = false;
                for (auto& s : subs) {
                    const std::uint32_t r = s[0];
                    if (lengths[r] == n &&
                        std::memcmp(base + slot[r], base + slot[l], static_cast<std::size_t>(n)) == 0) {
                        s.push_back(l);
                        placed = true;
                        break;
                    }
                }
                if (!placed)
                    subs.push_back({l});
            }
            if (firstFailed) {
                for (auto& s : subs)
                    out.open.insert(out.open.end(), s.begin(), s.end());
                break;
            }
            for (auto& s : subs) {
                if (s.size() < 2 || (plan.followFirst && s[0] != 0))
                    continue;
                if (static_cast<std::size_t>(lengths[s[0]]) < want || want == 0)
                    out.classes.push_back(std::move(s)); // every member reached its end here
                else if (left == 0)
                    out.going.push_back(std::move(s));
                else
                    following.push_back(std::move(s));
            }
        }
        if (firstFailed)
            break;
        active = std::move(following);
        offset += want;
        std::size_t still = 0;
        for (const auto& cls : active)
            still += cls.size();
        chunk = plan.growChunk ? roundChunk(plan, still) : cap;
    }
    if (out.cancelled) {
        out.classes.clear();
        out.going.clear();
        for (const auto& cls : active)
            out.open.insert(out.open.end(), cls.begin(), cls.end());
    }
    std::sort(out.failed.begin(), out.failed.end());
    std::sort(out.open.begin(), out.open.end());
    const auto byFirst = [](const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
        return a[0] < b[0];
    };
    std::sort(out.classes.begin(), out.classes.end(), byFirst);
    std::sort(out.going.begin(), out.going.end(), byFirst);
    return out;
}

int compareTwo(ByteReader& first, ByteReader& second, ChunkBuffer& buffer,
               const std::function<bool()>& keepGoing)
{
    ByteReader* const files[] = {&first, &second};
    LockStepPlan plan;
    plan.budget = 256 * 1024;
    plan.firstChunk = plan.maxChunk = 128 * 1024;
    plan.keepGoing = keepGoing;
    const LockStepOutcome out = compareInLockStep(files, plan, buffer);
    if (out.cancelled)
        return -3;
    if (!out.failed.empty())
        return out.failed.front() == 0 ? -1 : -2;
    return out.classes.empty() ? 0 : 1;
}

} // namespace twh
