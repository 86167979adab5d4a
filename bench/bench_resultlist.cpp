// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The result list on 1,000,000 rows: header-click sorts (the first sort by a column ranks it;
// later ones reuse the ranks), a sort that carries a selection of every row along, and the
// marking commands. Rows come in loading order: groups of 2 to 4 files with random sizes,
// names (half the groups share one name), 20,000 folders and ten years of modification times.
#include "results/marking.h"
#include "results/resultmodel.h"

#include <QItemSelectionModel>

#include <benchmark/benchmark.h>

#include <random>

using namespace twh;

namespace {

constexpr std::size_t Rows = 1000000;

const ResultSet& corpus()
{
    static const ResultSet set = [] {
        ResultSet s;
        std::mt19937_64 rng(42);
        const char* words[] = {"IMG_", "DSC", "Song ", "report-", "Backup of ", "notes_", "Track", "video"};
        std::vector<std::uint32_t> folders;
        for (int f = 0; f < 20000; ++f)
            folders.push_back(s.folders->add("/home/user/" + std::string(f % 3 ? "Pictures/" : "Music/") +
                                             "set " + std::to_string(rng() % 5000) + "/part " +
                                             std::to_string(f) + "/"));
        std::uint32_t group = 0;
        while (s.rows.size() < Rows) {
            ++group;
            const std::size_t members = std::min<std::size_t>(2 + rng() % 3, Rows - s.rows.size());
            const std::uint64_t size = 1000 + rng() % 50000000;
            const bool sameName = rng() % 2 == 0;
            const std::string shared = words[rng() % 8] + std::to_string(rng() % 10000000) + ".jpg";
            for (std::size_t m = 0; m < members; ++m) {
                ResultRow row;
                row.name = sameName ? shared : words[rng() % 8] + std::to_string(rng() % 10000000) + ".jpg";
                row.folder = folders[rng() % folders.size()];
                row.size = size;
                row.mtime = 1262304000 + std::int64_t(rng() % 315360000);
                row.hasTime = true;
                row.group = group;
                row.version = rng() % 10 ? std::string() : "1." + std::to_string(rng() % 20) + ".0.0";
                s.rows.push_back(std::move(row));
            }
        }
        return s;
    }();
    return set;
}

// One header click on fresh rows (ranking the column) per iteration.
void firstSort(benchmark::State& state, int column)
{
    for (auto _ : state) {
        state.PauseTiming();
        ResultModel model;
        model.setResults(corpus());
        state.ResumeTiming();
        model.ColumnClick(column);
        benchmark::DoNotOptimize(model.rowAt(0).size);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(Rows));
}

// Header clicks on a column that is ranked already: the order toggles, a counting sort each.
void laterSort(benchmark::State& state, int column)
{
    ResultModel model;
    model.setResults(corpus());
    model.ColumnClick(column);
    for (auto _ : state) {
        model.ColumnClick(column);
        benchmark::DoNotOptimize(model.rowAt(0).size);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(Rows));
}

void BM_FirstSortName(benchmark::State& s)
{
    firstSort(s, ColName);
}
void BM_FirstSortSize(benchmark::State& s)
{
    firstSort(s, ColSize);
}
void BM_FirstSortModified(benchmark::State& s)
{
    firstSort(s, ColModified);
}
void BM_FirstSortVersion(benchmark::State& s)
{
    firstSort(s, ColVersion);
}
void BM_FirstSortPath(benchmark::State& s)
{
    firstSort(s, ColPath);
}
void BM_LaterSortName(benchmark::State& s)
{
    laterSort(s, ColName);
}
void BM_LaterSortSize(benchmark::State& s)
{
    laterSort(s, ColSize);
}

// A sort while the first `range(0)` rows are selected: the selection follows its rows (Qt's
// selection model keeps one persistent index per selected row across the sort).
void BM_SortWithSelection(benchmark::State& state)
{
    ResultModel model;
    model.setResults(corpus());
    model.ColumnClick(ColSize);
    QItemSelectionModel selection(&model);
    selection.select(QItemSelection(model.index(0, 0), model.index(int(state.range(0)) - 1, 0)),
                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    for (auto _ : state) {
        model.ColumnClick(ColSize);
        benchmark::DoNotOptimize(selection.hasSelection());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(Rows));
}

template <class Command> void marking(benchmark::State& state, Command command)
{
    ResultModel model;
    model.setResults(corpus());
    for (auto _ : state) {
        const QString text = command(model);
        benchmark::DoNotOptimize(text.size());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(Rows));
}

void BM_MarkAll(benchmark::State& s)
{
    marking(s, [](ResultModel& m) { return MMarkAll_Click(m); });
}
void BM_MarkNone(benchmark::State& s)
{
    marking(s, [](ResultModel& m) { return MNone_Click(m); });
}
void BM_MarkSelectedHalf(benchmark::State& s)
{
    marking(s, [](ResultModel& m) { return MMarkingSelected_Click(m, {{0, int(Rows) / 2}}); });
}
void BM_MarkFolder(benchmark::State& s)
{
    marking(s, [](ResultModel& m) { return *MMarkFolder_Click(m, 12345); });
}
void BM_MarkedTotals(benchmark::State& s)
{
    marking(s, [](ResultModel& m) { return markedTotalsText(m); });
}

// "Mark All Duplicates" from rows sorted by size, on fresh rows (the group column is ranked in
// the command) and again on ranked rows.
void BM_MarkAllDuplicatesFirst(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        ResultModel model;
        model.setResults(corpus());
        model.ColumnClick(ColSize);
        state.ResumeTiming();
        const QString text = MMarkAllDuplicates_Click(model);
        benchmark::DoNotOptimize(text.size());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(Rows));
}

void BM_MarkAllDuplicatesAgain(benchmark::State& state)
{
    ResultModel model;
    model.setResults(corpus());
    MMarkAllDuplicates_Click(model);
    for (auto _ : state) {
        state.PauseTiming();
        model.ColumnClick(ColSize);
        state.ResumeTiming();
        const QString text = MMarkAllDuplicates_Click(model);
        benchmark::DoNotOptimize(text.size());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(Rows));
}

} // namespace

BENCHMARK(BM_FirstSortName)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirstSortSize)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirstSortModified)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirstSortVersion)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirstSortPath)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LaterSortName)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LaterSortSize)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SortWithSelection)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(500000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_MarkAll)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MarkNone)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MarkSelectedHalf)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MarkFolder)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MarkedTotals)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MarkAllDuplicatesFirst)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MarkAllDuplicatesAgain)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
