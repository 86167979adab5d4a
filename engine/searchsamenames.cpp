// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/namekey.h"
#include "engine/searchengine.h"
#include "engine/stages.h"

namespace twh {

// One pass over the table sorted by name: every run of two or more neighbouring equal names is
// a group, in table order. O(n) name comparisons; a version lookup only for .exe, .dll, .ocx.
ResultTable SearchSameNames(const FileTable& files, ScanHost& host, StageCounters& counters)
{
    ResultTable result{files.folders(), {}};
    const auto& records = files.records();
    const std::int64_t total = files.Count();
    if (total < 2)
        return result;

    Yielder yielder(host);
    std::int64_t processed = 0;
    // The status panel is refreshed only at steps where the number of grouped files is a
    // multiple of 100; between yields the latest such step is kept and shown at the next one.
    std::int64_t statusDue = -1;
    const std::size_t count = records.size();
    std::size_t i = 0;
    // The caption of a minimised window shows the latest step once, at the first real yield
    // after it (the yielder keeps it); the status panel likewise shows the latest step due for it.
    const auto progress = [&] {
        host.setProgress({ScanProgress::Stage::Comparing, processed, total});
        const bool stepUnshown = yielder.takeStep().has_value();
        if (host.isMinimised()) {
            if (stepUnshown)
                host.setScanCaption({ScanStatus::Step::ComparingNames, processed, total, {}, {}});
        } else if (statusDue >= 0) {
            host.setScanStatus({ScanStatus::Step::ComparingNames, statusDue, total, {}, {}});
            statusDue = -1;
        }
    };
    for (;;) {
        if (yielder.yield(progress))
            break;
        if (i + 1 == count)
            break;
        if (!sameFileName(records[i].name, records[i + 1].name)) {
            ++processed;
            ++i;
        } else {
            std::size_t j = i + 1;
            while (j < count && sameFileName(records[i].name, records[j].name))
                ++j;
            counters.groupShade = counters.groupShade == 1 ? 2 : 1;
            for (std::size_t k = i; k < j; ++k) {
                const FileRecord& rec = records[k];
                result.entries.push_back(
                    ResultEntry{rec.size, rec.name, rec.folder,
                                storedFileVersion(files.folders()->path(rec.folder), rec.name),
                                counters.groupShade, rec.stamp, rec.reference});
            }
            counters.duplicateCount += static_cast<std::int64_t>(j - i) - 1;
            const bool atEnd = j == count;
            processed += static_cast<std::int64_t>(j - i) - (atEnd ? 1 : 0);
            i = atEnd ? j - 1 : j;
        }
        yielder.stepDone();
        if (!host.isMinimised() && result.entries.size() % 100 == 0)
            statusDue = processed;
        if (yielder.due())
            progress();
    }
    return result;
}

} // namespace twh
