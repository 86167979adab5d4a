// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The stages on large tables, with the window's yield pattern (NullHost: a yield every 10 ms):
// LoadResults on 1,000,000 group entries (lstat of each, rows) and
// SearchSameNames on 1,000,000 records (one pass of name comparisons).
#include "engine/stages.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

using namespace twh;

namespace {

// 1000 folders of 10 files each; the entries name every file 100 times, so the lstat calls
// find warm dentries as they would right after a scan.
struct LoadFixture {
    LoadFixture(std::int64_t entries)
    {
        table.folders = std::make_shared<FolderTable>();
        const std::string root = dir.path().toStdString() + "/";
        std::vector<std::uint32_t> folders;
        for (int f = 0; f < 1000; ++f) {
            const std::string folder = root + "holiday " + std::to_string(f) + "/";
            std::filesystem::create_directories(folder);
            for (int k = 0; k < 10; ++k)
                std::ofstream(folder + "IMG_" + std::to_string(k) + ".JPG") << "x";
            folders.push_back(table.folders->add(folder));
        }
        table.entries.reserve(static_cast<std::size_t>(entries));
        for (std::int64_t i = 0; i < entries; ++i) {
            table.entries.push_back(ResultEntry{1000000 + static_cast<std::uint64_t>(i / 2),
                                                "IMG_" + std::to_string(i % 10) + ".JPG",
                                                folders[static_cast<std::size_t>((i / 10) % 1000)],
                                                "",
                                                {}});
            if (i % 2 == 1)
                table.closeGroup(GroupKey{1000000 + static_cast<std::uint64_t>(i / 2), {}});
        }
    }
    QTemporaryDir dir;
    ResultTable table;
};

void loadResults(benchmark::State& state)
{
    LoadFixture fixture(state.range(0));
    NullHost host;
    for (auto _ : state) {
        ResultSet set = LoadResults(fixture.table, host);
        benchmark::DoNotOptimize(set.rows.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(loadResults)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

void searchSameNames(benchmark::State& state)
{
    FileTable files;
    std::mt19937 rng(1);
    std::vector<std::string> names;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        const unsigned r = rng();
        names.push_back(r % 4 == 0 ? "Track " + std::to_string(r % 5000) + ".mp3"
                                   : "DSC" + std::to_string(r) + (r % 3 == 0 ? ".JPG" : ".jpg"));
    }
    std::sort(names.begin(), names.end());
    for (int f = 0; f < 1000; ++f)
        files.folders()->add("/home/user/folder " + std::to_string(f) + "/");
    for (std::size_t i = 0; i < names.size(); ++i)
        files.records().push_back(
            FileRecord{1000 + i, names[i], static_cast<std::uint32_t>(i % 1000), false, {}});
    NullHost host;
    for (auto _ : state) {
        StageCounters counters;
        ResultTable t = SearchSameNames(files, host, counters);
        benchmark::DoNotOptimize(t.entries.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(searchSameNames)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
