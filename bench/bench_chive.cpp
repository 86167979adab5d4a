// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// CHive: adding under generated keys, reading by position and removing by position, the three
// paths the scan and the comparison stages use.

#include "engine/keyed/chive.h"

#include <benchmark/benchmark.h>

#include <vector>

using twh::CHive;
using twh::HiveValue;

namespace {

void fill(CHive& hive, std::int64_t n)
{
    const HiveValue text(QStringLiteral("00000000000000001234"));
    for (std::int64_t i = 0; i < n; ++i)
        hive.Add(text, text, text, HiveValue(1), HiveValue(1), HiveValue(1));
}

void BM_AddGeneratedKeys(benchmark::State& state)
{
    for (auto _ : state) {
        CHive hive;
        fill(hive, state.range(0));
        benchmark::DoNotOptimize(hive.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The tree and position array alone: keys made before the clock runs.
void BM_AddGivenKeys(benchmark::State& state)
{
    std::vector<HiveValue> keys;
    for (std::int64_t i = 0; i < state.range(0); ++i)
        keys.emplace_back(CHive::CreateGUIDKey());
    const HiveValue text(QStringLiteral("00000000000000001234"));
    for (auto _ : state) {
        CHive hive;
        for (const HiveValue& k : keys)
            hive.Add(text, text, text, HiveValue(1), HiveValue(1), HiveValue(1), k);
        benchmark::DoNotOptimize(hive.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ItemByPosition(benchmark::State& state)
{
    CHive hive;
    fill(hive, state.range(0));
    for (auto _ : state) {
        for (std::int32_t p = 1; p <= hive.Count(); ++p)
            benchmark::DoNotOptimize(hive.Item1(HiveValue(p)));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Removal from the front, as a stage that consumes its table does.
void BM_RemoveFirstPosition(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        CHive hive;
        fill(hive, state.range(0));
        state.ResumeTiming();
        while (hive.Count() > 0)
            hive.Remove(HiveValue(1));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_AddGeneratedKeys)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddGivenKeys)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemByPosition)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveFirstPosition)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
