// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The record sort between the walk and the file table: MergeSort of 1,000,000 records (10,000
// folders of 100 files, in walk order) on 1 to 15 threads, in both record orders, and the
// sizes around the point where the threads start to pay. "peak_MiB" is the memory the sort
// adds above what the records already hold: the process's peak RSS (VmHWM, reset through
// /proc/self/clear_refs before each sort) less its RSS before the sort.
#include "engine/sortinglib.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>

using namespace twh;

namespace {

// Names as photo, music and document folders hold them: many share their first 8 bytes
// ("IMG_0042.JPG" and "IMG_0042 (2).JPG", "Track 07.mp3" in every album), so the prefix key
// leaves many ties to the full names. Sizes spread from bytes to megabytes, with a file in ten
// sharing its size with another.
struct Corpus {
    explicit Corpus(std::size_t files)
    {
        std::mt19937_64 rng(17);
        const std::size_t perFolder = 100;
        for (std::size_t f = 0; f * perFolder < files; ++f)
            folders.add("/home/user/archive " + std::to_string(f % 97) + "/set " + std::to_string(f) + "/");
        std::vector<std::uint64_t> seen;
        for (std::size_t i = 0; i < files; ++i) {
            const std::uint64_t r = rng();
            std::string name;
            switch (r % 5) {
            case 0:
                name = "IMG_" + std::to_string(1000 + (r >> 8) % 9000) +
                       ((r >> 20) % 4 == 0 ? " (2).JPG" : ".JPG");
                break;
            case 1:
                name = "Track " + std::to_string(1 + (r >> 8) % 20) + ".mp3";
                break;
            case 2:
                name = "DSC" + std::to_string((r >> 8) % 100000) + ".jpg";
                break;
            case 3:
                name = "report-" + std::to_string(2000 + (r >> 8) % 25) + "-final.pdf";
                break;
            default:
                name = "notes " + std::to_string((r >> 8) % 500) + ".txt";
                break;
            }
            std::uint64_t size = (r >> 32) % (std::uint64_t{1} << ((r >> 24) % 24));
            if (!seen.empty() && (r >> 40) % 10 == 0)
                size = seen[(r >> 44) % seen.size()];
            seen.push_back(size);
            records.push_back(
                FileRecord{size, std::move(name), static_cast<std::uint32_t>(i / perFolder), false, {}});
        }
    }
    FolderTable folders;
    std::vector<FileRecord> records;
};

const Corpus& corpus(std::size_t files)
{
    static Corpus large(1000000);
    if (files == large.records.size())
        return large;
    static std::map<std::size_t, Corpus> small;
    return small.try_emplace(files, files).first->second;
}

long statusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::string(field).size()));
    return 0;
}

void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void sortRecords(benchmark::State& state, RecordOrder order)
{
    const std::size_t files = static_cast<std::size_t>(state.range(0));
    const unsigned threads = static_cast<unsigned>(state.range(1));
    const Corpus& c = corpus(files);
    double peakKiB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<FileRecord> records = c.records;
        resetPeak();
        const long before = statusKiB("VmRSS:");
        state.ResumeTiming();
        if (threads == 0)
            MergeSort(records, c.folders, order); // as the scan calls it: sortThreadsFor's count
        else
            MergeSort(records, c.folders, order, threads);
        state.PauseTiming();
        peakKiB = std::max(peakKiB, static_cast<double>(statusKiB("VmHWM:") - before));
        benchmark::DoNotOptimize(records.data());
        records = {};
        state.ResumeTiming();
    }
    state.counters["peak_MiB"] = peakKiB / 1024;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void sizeFirst(benchmark::State& state)
{
    sortRecords(state, RecordOrder::SizeFirst);
}
void nameFirst(benchmark::State& state)
{
    sortRecords(state, RecordOrder::NameFirst);
}

// Other work on the machine delays the threads of a phase, and the sort waits for the last:
// with --benchmark_repetitions the fastest repetition ("_min") is the figure of a quiet machine.
void fastest(benchmark::internal::Benchmark* b)
{
    b->ComputeStatistics("min",
                         [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

void threadCounts(benchmark::internal::Benchmark* b)
{
    for (const int threads : {1, 2, 4, 8, 15})
        b->Args({1000000, threads});
    fastest(b);
}
BENCHMARK(sizeFirst)
    ->Apply(threadCounts)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(nameFirst)
    ->Apply(threadCounts)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// Where the threads start to pay: one thread against 4 and 15 at small sizes, and the count
// MergeSort picks itself (0).
void thresholdSizes(benchmark::internal::Benchmark* b)
{
    for (const int files : {10000, 20000, 50000, 100000, 200000, 400000})
        for (const int threads : {1, 4, 15, 0})
            b->Args({files, threads});
    fastest(b);
}
BENCHMARK(sizeFirst)
    ->Apply(thresholdSizes)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The window's side of a large sort: the scan sorts on a thread of its own while the window's
// thread sleeps 1 ms and yields, over and over (sortRecords in engine/scanrun.cpp). With the
// pool as many threads as cores sort beside it; "gap_ms" is the longest the window's thread
// waited between two turns, against the 1 ms it asked for. The argument is the sort's threads
// (0: the count MergeSort picks, all the cores for 1,000,000 records).
void windowBesideSort(benchmark::State& state)
{
    const Corpus& c = corpus(1000000);
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<FileRecord> records = c.records;
        state.ResumeTiming();
        std::atomic<bool> done{false};
        std::thread sorter([&] {
            if (state.range(0) == 0)
                MergeSort(records, c.folders, RecordOrder::SizeFirst);
            else
                MergeSort(records, c.folders, RecordOrder::SizeFirst, static_cast<unsigned>(state.range(0)));
            done.store(true, std::memory_order_release);
        });
        auto last = std::chrono::steady_clock::now();
        while (!done.load(std::memory_order_acquire)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const auto now = std::chrono::steady_clock::now();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
        }
        sorter.join();
        state.PauseTiming();
        records = {};
        state.ResumeTiming();
    }
    state.counters["gap_ms"] = longest;
}
BENCHMARK(windowBesideSort)
    ->Arg(0)
    ->Arg(1)
    ->Arg(8)
    ->Arg(14)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

} // namespace

BENCHMARK_MAIN();
