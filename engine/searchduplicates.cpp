// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/filesource.h"
#include "engine/readerscheduler.h"
#include "engine/stages.h"

#include <algorithm>

namespace twh {

namespace {

// Tells the host that step `done` of `total` is reached.
void showProgress(ScanHost& host, std::int64_t done, std::int64_t total)
{
    host.setScanStatus({ScanStatus::Step::ComparingContent, done, total, {}, {}});
}

} // namespace

// The walk over the sorted table is that of the pairwise algorithm, step for step: a file with
// no equal-size neighbour is one step, a run of equal sizes is one step (its files counted,
// but the last file of the table never). Only the comparison inside a run is different: the
// partitioner gives the run's classes of identical files, which are exactly the groups that
// pairwise comparison in run order finds, in the same order.
ResultTable SearchDuplicates(const FileTable& files, Method method, ScanHost& host, StageCounters& counters)
{
    return SearchDuplicates(files, method, host, counters, diskFileSource());
}

ResultTable SearchDuplicates(const FileTable& files, Method method, ScanHost& host, StageCounters& counters,
                             FileSource& source)
{
    ResultTable result{files.folders(), {}, {}, {}};
    const auto& records = files.records();
    const std::int64_t total = files.Count();
    if (total < 2)
        return result;

    // The runs of equal size, in table order. O(n).
    std::vector<ContentRun> runs;
    std::size_t inRuns = 0;
    for (std::size_t i = 0; i + 1 < records.size();) {
        std::size_t j = i + 1;
        while (j < records.size() && records[j].size == records[i].size)
            ++j;
        if (j - i >= 2) {
            runs.push_back({i, static_cast<std::uint32_t>(j - i)});
            inRuns += j - i;
        }
        i = j;
    }
    // At most every file of a run gets an entry; memory not filled is never touched.
    result.entries.reserve(inRuns);

    // Units of work for the progress bar: the bytes of the files in runs (which are read) and a
    // fixed cost per file.
    std::int64_t totalWork = 0;
    std::int64_t doneWork = 0;
    for (const ContentRun& run : runs)
        totalWork +=
            static_cast<std::int64_t>(run.count) * static_cast<std::int64_t>(records[run.begin].size);
    totalWork += static_cast<std::int64_t>(records.size()) * ScanProgress::FileCost;

    Yielder yielder(host);
    // Declared before the readers, so it runs once they have ended.
    struct StageEnd {
        FileSource& source;
        ~StageEnd() { source.stageEnded(); }
    } stageEnd{source};
    ReaderScheduler readers(files, method, runs, host, source);
    const int slice = std::clamp(host.yieldIntervalMs(), 1, 2); // polling interval of the waits

    std::int64_t processed = 0;
    std::size_t i = 0; // 0-based position
    std::size_t nextRun = 0;
    const std::size_t count = records.size();
    // The bar moves with the bytes the readers have read, also while a run is still awaited (its
    // files may be large), and at least to the work of the steps done; it never goes back.
    std::int64_t workShown = -1;
    const auto progress = [&] {
        if (yielder.takeStep())
            showProgress(host, processed, total);
        const std::int64_t reading =
            std::min(totalWork, processed * ScanProgress::FileCost + readers.bytesRead());
        const std::int64_t work = std::max({workShown, doneWork, reading});
        if (work != workShown) {
            host.setProgress({ScanProgress::Stage::Comparing, work, totalWork});
            workShown = work;
        }
    };
    for (;;) {
        if (yielder.yield(progress))
            break;
        if (i + 1 == count)
            break;
        if (nextRun < runs.size() && runs[nextRun].begin == i) {
            const ContentRun run = runs[nextRun];
            bool cancelled = false;
            while (!readers.waitFor(nextRun, slice)) {
                if (yielder.yield(progress)) {
                    cancelled = true;
                    break;
                }
            }
            if (cancelled)
                break;
            RunClasses classes = readers.take(nextRun);
            for (std::size_t c = 0; c < classes.classes.size(); ++c) {
                const auto& members = classes.classes[c];
                for (std::size_t m = 0; m < members.size(); ++m) {
                    const FileRecord& rec = records[run.begin + members[m]];
                    result.entries.push_back(ResultEntry{rec.size, rec.name, rec.folder,
                                                         std::move(classes.versions[c][m]), rec.stamp,
                                                         rec.reference});
                }
                result.closeGroup(GroupKey{records[run.begin].size, {}});
                counters.duplicateCount += static_cast<std::int64_t>(members.size()) - 1;
            }
            doneWork += static_cast<std::int64_t>(run.count) *
                        (static_cast<std::int64_t>(records[run.begin].size) + ScanProgress::FileCost);
            const bool atEnd = run.begin + run.count == count;
            processed += atEnd ? run.count - 1 : run.count;
            i = run.begin + run.count - (atEnd ? 1 : 0);
            ++nextRun;
        } else {
            ++processed;
            ++i;
            doneWork += ScanProgress::FileCost;
        }
        yielder.stepDone();
        if (yielder.due())
            progress();
    }
    ScanProblems problems = readers.problems();
    counters.problems.insert(counters.problems.end(), std::make_move_iterator(problems.begin()),
                             std::make_move_iterator(problems.end()));
    return result;
}

} // namespace twh
