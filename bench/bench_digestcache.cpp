// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The digest cache on 100,000 entries: storing them (the caller's side alone, and until the
// writer thread has committed them), looking them up in batches of one size, opening a full
// cache (the schema and the pruning by the index of days), and the bytes on disk per entry. The
// cache lives in a temporary folder under $TMPDIR; put TMPDIR on the file system of ~/.cache to
// see that one.
#include "engine/digestcache/digestcache.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include <sys/stat.h>

using namespace twh;

namespace {

constexpr std::int64_t Second = 1'000'000'000;
constexpr std::int64_t Now = 1'766'620'800 * Second;

// Stamps as a scan of a real tree gives them: the device of the temporary folder (so that the
// real mount table trusts it), inodes in walk order, sizes spread so that most sizes hold one
// file and a few hold many (a power law, like the corpus).
std::vector<FileStamp> makeStamps(std::size_t count)
{
    const QTemporaryDir probe;
    struct ::stat st {};
    ::stat(probe.path().toLocal8Bit().constData(), &st);
    std::mt19937_64 random(42);
    std::vector<FileStamp> stamps(count);
    for (std::size_t i = 0; i < count; ++i) {
        FileStamp& s = stamps[i];
        s.identity = FileIdentity{static_cast<std::uint64_t>(st.st_dev), 1'000'000 + i * 3};
        const double u = std::uniform_real_distribution<double>(0.0, 1.0)(random);
        s.size = static_cast<std::uint64_t>(100.0 / (u * u * u + 1e-6)) % 50'000'000;
        s.mtimeNs = Now - static_cast<std::int64_t>(random() % (400ull * 86400)) * Second -
                    static_cast<std::int64_t>(random() % Second);
        s.ctimeNs = s.mtimeNs + static_cast<std::int64_t>(random() % (10 * Second));
    }
    return stamps;
}

FileDigests digestsFor(std::size_t i)
{
    FileDigests d;
    d.prefixCrc = static_cast<std::uint32_t>(i * 2654435761u);
    d.whole = i % 4 != 0; // a quarter were told apart by their prefix and never read whole
    if (d.whole) {
        d.wholeCrc = static_cast<std::uint32_t>(i * 40503u);
        d.digest = Digest128{i * 0x9E3779B97F4A7C15ull, ~i * 0xC2B2AE3D27D4EB4Full};
    }
    return d;
}

DigestCache::Options optionsIn(const QTemporaryDir& dir)
{
    DigestCache::Options o;
    o.folder = dir.path().toStdString() + "/twinhound";
    o.clock = [] { return Now; };
    o.writebackWindowNs = 0;
    return o;
}

void fill(DigestCache& cache, const std::vector<FileStamp>& stamps)
{
    for (std::size_t i = 0; i < stamps.size(); ++i)
        cache.store(stamps[i], digestsFor(i), Now);
    cache.flush();
}

// The stamps of one size together, as the content stage asks for them.
std::vector<std::vector<FileStamp>> bySize(std::vector<FileStamp> stamps)
{
    std::sort(stamps.begin(), stamps.end(),
              [](const FileStamp& a, const FileStamp& b) { return a.size < b.size; });
    std::vector<std::vector<FileStamp>> runs;
    for (std::size_t i = 0; i < stamps.size(); ++i) {
        if (i == 0 || stamps[i].size != stamps[i - 1].size)
            runs.emplace_back();
        runs.back().push_back(stamps[i]);
    }
    return runs;
}

// What a reader thread pays: store() alone, while the writer commits behind it.
void storeCallerSide(benchmark::State& state)
{
    const auto stamps = makeStamps(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<QTemporaryDir>();
        auto cache = std::make_unique<DigestCache>(optionsIn(*dir));
        cache->flush();
        state.ResumeTiming();
        for (std::size_t i = 0; i < stamps.size(); ++i)
            cache->store(stamps[i], digestsFor(i), Now);
        state.PauseTiming();
        cache.reset();
        dir.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(storeCallerSide)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Until everything is committed and the cache closed; bytes on disk per entry afterwards.
void storeAndCommit(benchmark::State& state)
{
    const auto stamps = makeStamps(static_cast<std::size_t>(state.range(0)));
    double bytesPerEntry = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<QTemporaryDir>();
        auto cache = std::make_unique<DigestCache>(optionsIn(*dir));
        cache->flush();
        state.ResumeTiming();
        fill(*cache, stamps);
        cache.reset();
        state.PauseTiming();
        DigestCache reopened(optionsIn(*dir));
        reopened.flush();
        bytesPerEntry = static_cast<double>(reopened.bytesOnDisk()) / static_cast<double>(stamps.size());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes_per_entry"] = bytesPerEntry;
}
BENCHMARK(storeAndCommit)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every stamp looked up once, one batch per size, all hits; and the same with every stamp
// changed (all misses). The memory SQLite holds for the two connections is reported too.
void lookup(benchmark::State& state)
{
    const auto stamps = makeStamps(static_cast<std::size_t>(state.range(0)));
    const bool hits = state.range(1) != 0;
    QTemporaryDir dir;
    DigestCache cache(optionsIn(dir));
    fill(cache, stamps);
    auto asked = stamps;
    if (!hits)
        for (FileStamp& s : asked)
            s.ctimeNs += 1;
    const auto runs = bySize(asked);
    std::size_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (const auto& run : runs)
            for (const auto& d : cache.lookup(run))
                found += d.has_value();
    }
    if (found != (hits ? stamps.size() : 0))
        state.SkipWithError("wrong number of hits");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["batches"] = static_cast<double>(runs.size());
    state.counters["sqlite_bytes"] = static_cast<double>(sqlite3_memory_highwater(0));
}
BENCHMARK(lookup)->Args({100'000, 1})->Args({100'000, 0})->Unit(benchmark::kMillisecond);

// What a scan asks: one lookup for the files of every shared size at once, all hits, with
// every entry of the cache asked (a rescan of the same tree), one in ten, and one in a hundred
// (a scan of a small part of what the cache knows), and on an empty cache (a first scan).
void lookupOnce(benchmark::State& state)
{
    const auto stamps = makeStamps(static_cast<std::size_t>(state.range(0)));
    const std::size_t every = static_cast<std::size_t>(state.range(1));
    QTemporaryDir dir;
    DigestCache cache(optionsIn(dir));
    if (every != 0)
        fill(cache, stamps);
    std::vector<FileStamp> asked;
    for (std::size_t i = 0; i < stamps.size(); i += std::max<std::size_t>(every, 1))
        asked.push_back(stamps[i]);
    std::size_t found = 0;
    for (auto _ : state)
        for (const auto& d : cache.lookup(asked))
            found += d.has_value();
    if (found != (every != 0 ? asked.size() * state.iterations() : 0))
        state.SkipWithError("wrong number of hits");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(asked.size()));
}
BENCHMARK(lookupOnce)
    ->Args({100'000, 1})
    ->Args({100'000, 10})
    ->Args({100'000, 100})
    ->Args({100'000, 0})
    ->Unit(benchmark::kMillisecond);

// Opening a cache of 100,000 and 1,000,000 entries until it is ready to write (the schema,
// WAL, then the pruning by the index of days in the writer thread).
void openFull(benchmark::State& state)
{
    const auto stamps = makeStamps(static_cast<std::size_t>(state.range(0)));
    QTemporaryDir dir;
    {
        DigestCache cache(optionsIn(dir));
        fill(cache, stamps);
    }
    for (auto _ : state) {
        DigestCache cache(optionsIn(dir));
        cache.flush();
        benchmark::DoNotOptimize(cache.enabled());
    }
}
BENCHMARK(openFull)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
