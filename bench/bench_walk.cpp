// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What yielding costs the walk: collectFiles (walk, record, sort, file table) over one tree with
// three hosts. NeverYields reads the clock at every entry but never lets events run; Throttled
// is the window's host (events every 10 ms, progress text at each real yield); EveryEntry lets
// the events run and writes the progress text at every entry, as a per-item yield would.
// The tree is $TWH_BENCH_TREE, or 100,000 small files made in a temporary folder.
#include "engine/scanrun.h"
#include "results/scanstatus.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

using namespace twh;

namespace {

class BenchHost : public StatusTextHost {
public:
    explicit BenchHost(int interval) : m_interval(interval) {}
    int yieldIntervalMs() const override { return m_interval; }
    void processEvents() override
    {
        ++yields;
        QCoreApplication::processEvents();
    }
    void setStatusText(const QString& text) override { m_text = text; }
    long yields = 0;

private:
    int m_interval;
    QString m_text;
};

std::unique_ptr<QTemporaryDir> generated;

std::string benchTree()
{
    if (const char* tree = std::getenv("TWH_BENCH_TREE"))
        return tree;
    if (!generated) {
        generated = std::make_unique<QTemporaryDir>();
        const std::string root = generated->path().toStdString() + "/";
        for (int d = 0; d < 1000; ++d) {
            const std::string dir = root + "d" + std::to_string(d % 40) + "/sub" + std::to_string(d) + "/";
            ::mkdir((root + "d" + std::to_string(d % 40)).c_str(), 0755);
            ::mkdir(dir.c_str(), 0755);
            for (int f = 0; f < 100; ++f) {
                const std::string path =
                    dir + "file " + std::to_string(f * 7 % 13) + "-" + std::to_string(f) + ".dat";
                const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
                const std::string body(static_cast<std::size_t>(1 + f % 50), 'x');
                if (fd >= 0) {
                    [[maybe_unused]] const ssize_t n = ::write(fd, body.data(), body.size());
                    ::close(fd);
                }
            }
        }
    }
    return generated->path().toStdString();
}

void walkWith(benchmark::State& state, int interval)
{
    SearchRequest request;
    request.options.protect = false;
    request.options.includeHidden = true;
    SearchLocation location;
    location.folder = benchTree();
    request.locations.push_back(location);
    long yields = 0;
    std::int64_t files = 0;
    for (auto _ : state) {
        BenchHost host(interval);
        const CollectedFiles collected = collectFiles(request, host);
        benchmark::DoNotOptimize(collected.files.Count());
        files = collected.filesFound;
        yields = host.yields;
    }
    state.counters["files"] = static_cast<double>(files);
    state.counters["yields"] = static_cast<double>(yields);
}

void NeverYields(benchmark::State& state)
{
    walkWith(state, INT_MAX);
}
void Throttled(benchmark::State& state)
{
    walkWith(state, 10);
}
void EveryEntry(benchmark::State& state)
{
    walkWith(state, 0);
}

BENCHMARK(NeverYields)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(Throttled)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(EveryEntry)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    generated.reset();
    return 0;
}
