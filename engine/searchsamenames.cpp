// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/namekey.h"
#include "engine/searchengine.h"
#include "engine/stages.h"

#include <string>
#include <unordered_map>

namespace twh {

namespace {

constexpr std::uint32_t NoNext = 0xFFFFFFFFu;

// The table's records chained by name: next[i] is the following record (in table order) whose
// name matches record i's, NoNext after the last; first[i] says whether i starts its chain and
// the chain has two members or more. The table is sorted by name, so names equal byte for byte
// are neighbours and share one key; names that match only after trimming and lower-casing can
// lie anywhere ("ABC.txt", "Song.MP3", "abc.txt", "song.mp3").
struct NameChains {
    std::vector<std::uint32_t> next;
    std::vector<bool> startsGroup;
};

} // namespace

// Groups every set of records whose names match, wherever the sorted table holds them: a group
// comes at the place of its first record, its members in table order. One key a distinct name
// (the lower-casing allocates only for names beyond ASCII), one hash lookup a distinct name; a
// version lookup only for .exe, .dll, .ocx.
ResultTable SearchSameNames(const FileTable& files, ScanHost& host, StageCounters& counters)
{
    ResultTable result{files.folders(), {}, {}, {}};
    const auto& records = files.records();
    const std::int64_t total = files.Count();
    if (total < 2)
        return result;

    Yielder yielder(host);
    const std::size_t count = records.size();
    // Linking the chains yields like the pass below, without a step of its own.
    NameChains chains{std::vector<std::uint32_t>(count, NoNext), std::vector<bool>(count, false)};
    {
        struct Chain {
            std::uint32_t first;
            std::uint32_t last;
        };
        std::unordered_map<std::string, Chain> byKey;
        Chain* current = nullptr;
        for (std::size_t i = 0; i < count; ++i) {
            if ((i & 1023) == 0 && yielder.yield())
                return result;
            const auto at = static_cast<std::uint32_t>(i);
            if (current == nullptr || records[i].name != records[i - 1].name) {
                const auto [it, added] = byKey.try_emplace(fileNameKey(records[i].name), Chain{at, at});
                current = &it->second;
                if (added)
                    continue;
            }
            chains.next[current->last] = at;
            current->last = at;
            chains.startsGroup[current->first] = true;
        }
    }

    std::int64_t processed = 0;
    // The steps where the number of grouped files is a multiple of 100 are the major ones (a
    // status line shows no other); between yields the latest such step is kept and told at the
    // next one.
    std::int64_t statusDue = -1;
    std::vector<bool> grouped(count, false); // a member of a group already written
    std::size_t i = 0;
    // The latest step is told once, at the first real yield after it (the yielder keeps it);
    // a step between the multiples of 100 as a minor one, after the latest multiple not told yet.
    const auto progress = [&] {
        host.setProgress({ScanProgress::Stage::Comparing, processed, total});
        const bool stepUntold = yielder.takeStep().has_value();
        if (statusDue >= 0)
            host.setScanStatus({ScanStatus::Step::ComparingNames, statusDue, total, {}, {}});
        if (stepUntold && statusDue != processed)
            host.setScanStatus({ScanStatus::Step::ComparingNames, processed, total, {}, {}, true});
        statusDue = -1;
    };
    // A step handles one record without a match or one whole group; the count of handled
    // records leaves out the table's last record, as a walk of neighbours that stops there does.
    for (;;) {
        if (yielder.yield(progress))
            break;
        while (i < count && grouped[i])
            ++i;
        if (i + 1 >= count)
            break;
        if (!chains.startsGroup[i]) {
            ++processed;
            ++i;
        } else {
            std::int64_t members = 0;
            for (std::uint32_t k = static_cast<std::uint32_t>(i); k != NoNext; k = chains.next[k]) {
                const FileRecord& rec = records[k];
                result.entries.push_back(
                    ResultEntry{rec.size, rec.name, rec.folder,
                                storedFileVersion(files.folders()->path(rec.folder), rec.name), rec.stamp,
                                rec.reference});
                grouped[k] = true;
                ++members;
                if (k + 1 == count)
                    --processed;
            }
            result.closeGroup(GroupKey{0, fileNameKey(records[i].name)});
            counters.duplicateCount += members - 1;
            processed += members;
            ++i;
        }
        yielder.stepDone();
        if (result.entries.size() % 100 == 0)
            statusDue = processed;
        if (yielder.due())
            progress();
    }
    return result;
}

} // namespace twh
