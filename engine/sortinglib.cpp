// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/sortinglib.h"

#include "platform/cpucount.h"

#include <algorithm>
#include <array>
#include <barrier>
#include <cstdint>
#include <exception>
#include <latch>
#include <memory>
#include <numeric>
#include <string_view>
#include <thread>

namespace twh {

namespace {

struct SortKey {
    std::uint64_t size;
    std::uint64_t prefix; // the name's first 8 bytes, big-endian, padded with 0
    std::uint32_t folderRank;
    std::uint32_t index;
};

std::uint64_t namePrefix(const std::string& name)
{
    std::uint64_t prefix = 0;
    const std::size_t n = std::min<std::size_t>(name.size(), 8);
    for (std::size_t i = 0; i < 8; ++i)
        prefix = (prefix << 8) | (i < n ? static_cast<unsigned char>(name[i]) : 0u);
    return prefix;
}

// Names hold no NUL, so padding with 0 keeps prefix order equal to byte order: equal prefixes
// leave the decision to the full names.
class KeyLess {
public:
    KeyLess(const std::vector<FileRecord>& records, RecordOrder order) : m_records(records), m_order(order) {}

    bool operator()(const SortKey& a, const SortKey& b) const
    {
        if (m_order == RecordOrder::SizeFirst) {
            if (a.size != b.size)
                return a.size < b.size;
            if (const int c = compareNames(a, b))
                return c < 0;
        } else {
            if (const int c = compareNames(a, b))
                return c < 0;
            if (a.size != b.size)
                return a.size < b.size;
        }
        return a.folderRank < b.folderRank;
    }

private:
    int compareNames(const SortKey& a, const SortKey& b) const
    {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix ? -1 : 1;
        const std::string_view x = m_records[a.index].name;
        const std::string_view y = m_records[b.index].name;
        return x.compare(y); // char_traits<char>::compare is memcmp: unsigned bytes
    }

    const std::vector<FileRecord>& m_records;
    RecordOrder m_order;
};

// Sorts src[lo, hi) into dst[lo, hi), using src as scratch: the halves are sorted into src
// from dst and merged into dst, so no level copies more than it merges.
void sortInto(SortKey* src, SortKey* dst, std::size_t lo, std::size_t hi, const KeyLess& less)
{
    const std::size_t n = hi - lo;
    if (n == 1) {
        dst[lo] = src[lo];
        return;
    }
    if (n == 2) {
        // Swapped only when the first is greater: equal records keep their order.
        if (less(src[lo + 1], src[lo])) {
            dst[lo] = src[lo + 1];
            dst[lo + 1] = src[lo];
        } else {
            dst[lo] = src[lo];
            dst[lo + 1] = src[lo + 1];
        }
        return;
    }
    const std::size_t mid = lo + n / 2;
    sortInto(dst, src, lo, mid, less);
    sortInto(dst, src, mid, hi, less);
    // Merge: the smaller head first; on equal heads the first half's goes first.
    std::size_t i = lo, j = mid, k = lo;
    while (i < mid && j < hi)
        dst[k++] = less(src[j], src[i]) ? src[j++] : src[i++];
    while (i < mid)
        dst[k++] = src[i++];
    while (j < hi)
        dst[k++] = src[j++];
}

// A pool of threads for the phases of one sort: runOnPool(threads, body) calls
// body(t, parts, sync) for t = 0 .. parts - 1, t = 0 on the caller's thread, and returns when
// every call has returned; sync() waits until every thread has reached it, which ends a phase.
// parts is the number of threads that run: a thread that cannot be started leaves the pool
// before any phase begins, and the work is cut for the others. Nothing that can throw runs
// once a thread has started.
template <class Body> void runOnPool(unsigned threads, const Body& body)
{
    std::barrier<> phase(static_cast<std::ptrdiff_t>(threads));
    std::latch go(1);
    unsigned parts = 1;
    const auto sync = [&] { phase.arrive_and_wait(); };
    const auto worker = [&](unsigned t) {
        go.wait();
        body(t, parts, sync);
    };
    std::array<std::thread, MaxSortThreads - 1> started;
    try {
        for (; parts < threads; ++parts)
            started[parts - 1] = std::thread(worker, parts);
    } catch (const std::exception&) {
        for (unsigned missing = parts; missing < threads; ++missing)
            phase.arrive_and_drop();
    }
    go.count_down();
    body(0u, parts, sync);
    for (unsigned i = 1; i < parts; ++i)
        started[i - 1].join();
}

// The first position of part t when [0, n) is cut into `parts` nearly equal parts.
std::size_t partBegin(std::size_t n, unsigned parts, unsigned t)
{
    return n / parts * t + std::min<std::size_t>(n % parts, t);
}

// How many of the first d keys of the stable merge of a[0, na) and b[0, nb) come from a
// (ties go to a): the smallest i with b[d - i - 1] < a[i], found by bisection. O(log n).
std::size_t mergeSplit(const SortKey* a, std::size_t na, const SortKey* b, std::size_t nb, std::size_t d,
                       const KeyLess& less)
{
    std::size_t lo = d > nb ? d - nb : 0;
    std::size_t hi = std::min(d, na);
    while (lo < hi) {
        const std::size_t i = lo + (hi - lo) / 2;
        if (less(b[d - i - 1], a[i]))
            hi = i;
        else
            lo = i + 1;
    }
    return lo;
}

// Writes the output positions [from, to) of the stable merge of a[0, na) and b[0, nb) to out.
void mergePart(const SortKey* a, std::size_t na, const SortKey* b, std::size_t nb, SortKey* out,
               std::size_t from, std::size_t to, const KeyLess& less)
{
    std::size_t i = mergeSplit(a, na, b, nb, from, less);
    std::size_t j = from - i;
    for (std::size_t k = from; k < to; ++k) {
        if (j < nb && (i == na || less(b[j], a[i])))
            out[k] = b[j++];
        else
            out[k] = a[i++];
    }
}

// The boundaries of runs: run r is [at[r], at[r + 1]).
struct Runs {
    std::array<std::size_t, MaxSortThreads + 1> at;
    std::size_t count; // runs
};

// The runs before and after each merge pass, for `pieces` sorted pieces of [0, n): pass p
// merges the runs of stages[p - 1] pairwise into those of stages[p] (a last run without a
// partner is copied), until one run is left. Fixed arrays, so that the threads of a sort can
// work the plan out for themselves without allocating.
struct MergePlan {
    static constexpr std::size_t MaxStages = 5; // 16 pieces, then 8, 4, 2 and 1 runs
    static_assert(MaxSortThreads <= 16);

    MergePlan(std::size_t n, unsigned pieces)
    {
        Runs& first = stages[0];
        first.count = pieces;
        for (unsigned t = 0; t <= pieces; ++t)
            first.at[t] = partBegin(n, pieces, t);
        while (stages[count - 1].count > 1) {
            const Runs& runs = stages[count - 1];
            Runs& merged = stages[count++];
            merged.count = (runs.count + 1) / 2;
            for (std::size_t r = 0; r < merged.count; ++r)
                merged.at[r] = runs.at[2 * r];
            merged.at[merged.count] = n;
        }
    }

    std::array<Runs, MaxStages> stages;
    std::size_t count = 1;
};

// This thread's share [begin, end) of one merge pass from `from` into `to`: every thread writes
// an equal part of the output, so the last pass, one merge of two halves, runs on all threads
// too.
void mergeShare(const Runs& runs, const Runs& merged, const SortKey* from, SortKey* to, std::size_t begin,
                std::size_t end, const KeyLess& less)
{
    for (std::size_t p = 0; p < merged.count; ++p) {
        const std::size_t lo = std::max(begin, merged.at[p]);
        const std::size_t hi = std::min(end, merged.at[p + 1]);
        if (lo >= hi)
            continue;
        const std::size_t a = merged.at[p];
        const std::size_t mid = runs.at[2 * p + 1];
        const std::size_t b = merged.at[p + 1];
        mergePart(from + a, mid - a, from + mid, b - mid, to + a, lo - a, hi - a, less);
    }
}

} // namespace

RecordOrder recordOrderFor(Method method)
{
    return method == Method::SameName ? RecordOrder::NameFirst : RecordOrder::SizeFirst;
}

unsigned sortThreadsFor(std::size_t n)
{
    const std::size_t byRecords = std::max<std::size_t>(n / SortRecordsPerThread, 1);
    if (byRecords == 1)
        return 1;
    return static_cast<unsigned>(std::min<std::size_t>({byRecords, usableCores(), MaxSortThreads}));
}

void MergeSort(std::vector<FileRecord>& records, const FolderTable& folders, RecordOrder order)
{
    MergeSort(records, folders, order, sortThreadsFor(records.size()));
}

void MergeSort(std::vector<FileRecord>& records, const FolderTable& folders, RecordOrder order,
               unsigned threads)
{
    const std::size_t n = records.size();
    if (n < 2)
        return;
    // Every piece holds at least one record.
    threads =
        static_cast<unsigned>(std::clamp<std::size_t>(threads, 1, std::min<std::size_t>(n, MaxSortThreads)));

    // Folder paths compare once, here: afterwards a folder is its rank.
    std::vector<std::uint32_t> byPath(folders.size());
    std::iota(byPath.begin(), byPath.end(), 0u);
    std::stable_sort(byPath.begin(), byPath.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return folders.path(a) < folders.path(b); });
    std::vector<std::uint32_t> rank(folders.size());
    for (std::uint32_t r = 0; r < byPath.size(); ++r)
        rank[byPath[r]] = r;
    byPath = {};

    // Both key arrays are left uninitialised and first written by the threads that sort them,
    // so their pages are touched on all threads. Each thread builds the keys of its piece of the
    // walk order into both (the sort of a piece uses the other array as scratch) and sorts the
    // piece; then the pieces are merged pass by pass.
    auto keys = std::make_unique_for_overwrite<SortKey[]>(n);
    auto scratch = std::make_unique_for_overwrite<SortKey[]>(n);
    const KeyLess less(records, order);
    SortKey* sorted = nullptr;
    runOnPool(threads, [&](unsigned t, unsigned parts, const auto& sync) {
        // The plan depends on the threads that run: each thread works it out for itself.
        const MergePlan plan(n, parts);
        const std::size_t begin = partBegin(n, parts, t), end = partBegin(n, parts, t + 1);
        for (std::size_t i = begin; i < end; ++i) {
            const FileRecord& rec = records[i];
            keys[i] = scratch[i] =
                SortKey{rec.size, namePrefix(rec.name), rank[rec.folder], static_cast<std::uint32_t>(i)};
        }
        sortInto(scratch.get(), keys.get(), begin, end, less);
        SortKey* from = keys.get();
        SortKey* to = scratch.get();
        for (std::size_t p = 1; p < plan.count; ++p) {
            sync();
            mergeShare(plan.stages[p - 1], plan.stages[p], from, to, begin, end, less);
            std::swap(from, to);
        }
        if (t == 0)
            sorted = from;
    });
    rank = {};
    (sorted == keys.get() ? scratch : keys).reset();

    // The records are put in sorted order in place, cycle by cycle of the permutation: no
    // second copy of the records, which would cost as much memory again as the records
    // themselves. sorted[k].index is the walk position of the record that belongs at k; a
    // position done is marked by index == k. Each record is moved once, plus one move per
    // cycle. Moves of records throw nothing.
    SortKey* const perm = sorted;
    for (std::size_t start = 0; start < n; ++start) {
        if (perm[start].index == start)
            continue;
        FileRecord held = std::move(records[start]);
        std::size_t k = start;
        for (;;) {
            const std::size_t from = perm[k].index;
            perm[k].index = static_cast<std::uint32_t>(k);
            if (from == start)
                break;
            records[k] = std::move(records[from]);
            k = from;
        }
        records[k] = std::move(held);
    }
}

} // namespace twh
