// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Keep rules and hard links on 1,000,000 rows in groups of 2 to 4: finding the hard links when
// the rows are set (every row with a stamp, one group in ten holding two names of one file),
// "Mark by Rule..." with a rule that reads times and one that reads paths, "Invert Marks in
// Groups", and the marked totals when the list has hard links.
#include "results/groupmarking.h"
#include "results/hardlinks.h"
#include "results/marking.h"
#include "results/resultmodel.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace twh;

namespace {

constexpr std::size_t Rows = 1000000;

const ResultSet& corpus()
{
    static const ResultSet set = [] {
        ResultSet s;
        std::mt19937_64 rng(7);
        std::vector<std::uint32_t> folders;
        for (int f = 0; f < 20000; ++f)
            folders.push_back(s.folders->add("/home/user/set " + std::to_string(rng() % 5000) + "/part " +
                                             std::to_string(f) + "/"));
        std::uint32_t group = 0;
        std::uint64_t inode = 1000;
        while (s.rows.size() < Rows) {
            ++group;
            const std::size_t members = std::min<std::size_t>(2 + rng() % 3, Rows - s.rows.size());
            const std::uint64_t size = 1000 + rng() % 50000000;
            const bool linked = group % 10 == 0;
            for (std::size_t m = 0; m < members; ++m) {
                ResultRow row;
                row.name = (rng() % 4 ? "IMG_" : "IMG_ (2)") + std::to_string(rng() % 10000000) + ".jpg";
                row.folder = folders[rng() % folders.size()];
                row.size = size;
                row.mtime = 1262304000 + std::int64_t(rng() % 315360000);
                row.hasTime = true;
                row.group = group;
                row.stamp =
                    FileStamp{{2049, linked && m == 1 ? inode : ++inode}, size, row.mtime * 1000000000, 0};
                s.rows.push_back(std::move(row));
            }
        }
        return s;
    }();
    return set;
}

void BM_FindHardLinks(benchmark::State& state)
{
    for (auto _ : state) {
        const HardLinks links(corpus());
        benchmark::DoNotOptimize(links.any());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(Rows));
}

template <class Command> void marking(benchmark::State& state, Command command)
{
    ResultModel model;
    model.setResults(corpus());
    MMarkAllDuplicates_Click(model);
    for (auto _ : state) {
        const QString text = command(model);
        benchmark::DoNotOptimize(text.size());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(Rows));
}

void BM_MarkByRuleNewest(benchmark::State& s)
{
    marking(s, [](ResultModel& m) { return MMarkByRule_Click(m, {KeepRule::Newest, {}}); });
}
void BM_MarkByRuleNoCopySuffix(benchmark::State& s)
{
    marking(s, [](ResultModel& m) { return MMarkByRule_Click(m, {KeepRule::NoCopySuffix, {}}); });
}
void BM_MarkByRuleShortestPath(benchmark::State& s)
{
    marking(s, [](ResultModel& m) { return MMarkByRule_Click(m, {KeepRule::ShortestPath, {}}); });
}
void BM_InvertMarksInGroups(benchmark::State& s)
{
    marking(s, [](ResultModel& m) { return MInvertMarksInGroups_Click(m); });
}
void BM_MarkedTotalsWithHardLinks(benchmark::State& s)
{
    marking(s, [](ResultModel& m) { return markedTotalsText(m); });
}

} // namespace

BENCHMARK(BM_FindHardLinks)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MarkByRuleNewest)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MarkByRuleNoCopySuffix)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MarkByRuleShortestPath)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_InvertMarksInGroups)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MarkedTotalsWithHardLinks)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
