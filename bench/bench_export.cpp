// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Exports of a large result list: 1,000,000 rows (500,000 groups of two) written as CSV and as
// 1001 HTML pages into a temporary folder, through the same path the command-line program uses.
#include "platform/bytepath.h"
#include "results/resultsetexport.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace twh;

namespace {

ResultSet makeResults(std::int64_t rows)
{
    ResultSet set;
    std::vector<std::uint32_t> folders;
    for (int f = 0; f < 1000; ++f)
        folders.push_back(set.folders->add("/home/user/Pictures/holiday " + std::to_string(f) + "/camera/"));
    set.rows.reserve(static_cast<std::size_t>(rows));
    for (std::int64_t i = 0; i < rows; ++i) {
        ResultRow row;
        row.name = "IMG_" + std::to_string(100000 + i / 2) + ".JPG";
        row.folder = folders[static_cast<std::size_t>((i * 7919) % 1000)];
        row.size = 1000000 + static_cast<std::uint64_t>(i / 2);
        row.mtime = 1110229507 + i;
        row.hasTime = true;
        row.group = static_cast<std::uint32_t>(i / 2 + 1);
        set.rows.push_back(std::move(row));
    }
    return set;
}

void exportBench(benchmark::State& state, const ExportFormat& format)
{
    const ResultSet set = makeResults(state.range(0));
    QTemporaryDir dir;
    NullHost host;
    const HtmlPageHeader header = HtmlPageHeader::forCounts(2000000, 500000);
    for (auto _ : state) {
        const ExportOutcome outcome =
            exportResults(set, format, pathBytes(dir.filePath("big." + format.extension())), header, host);
        if (!outcome.ok())
            state.SkipWithError("export failed");
        benchmark::DoNotOptimize(outcome.written.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ExportCsv(benchmark::State& state)
{
    exportBench(state, csvExportFormat());
}
void BM_ExportHtml(benchmark::State& state)
{
    exportBench(state, htmlExportFormat());
}

} // namespace

BENCHMARK(BM_ExportCsv)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportHtml)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
