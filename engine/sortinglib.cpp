#include "engine/sortinglib.h"

#include "platform/cpucount.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <numeric>
#include <string_view>
#include <thread>

namespace twh {

namespace {

struct SortKey {
    std::uint64_t size;
    std::uint64_t prefix;  // the name's first 8 bytes, big-endian, padded with 0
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
        return x.compare(y);  // char_traits<char>::compare is memcmp: unsigned bytes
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

// Runs work(t) for t = 0 .. threads - 1 (at most MaxSortThreads), work(0) on the caller's
// thread, and returns when all are done. Allocates nothing but the threads; a thread that
// cannot be started leaves its part to the caller: the work is the same, only slower.
template <class Work> void onThreads(unsigned threads, const Work& work) noexcept
{
    std::array<std::thread, MaxSortThreads - 1> started;
    unsigned t = 1;
    try {
        for (; t < threads; ++t)
            started[t - 1] = std::thread(work, t);
    } catch (const std::exception&) {
    }
    const unsigned running = t;
    work(0u);
    for (; t < threads; ++t)
        work(t);
    for (unsigned i = 1; i < running; ++i)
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

// Sorts keys[0, n) on `threads` threads, with scratch as the other array (both hold the keys on
// entry), and returns the one that holds the sorted keys. Each thread sorts one piece of the
// walk order; then neighbouring runs are merged pass by pass, and every pass gives each thread
// an equal share of the output, so the last pass, one merge of two halves, runs on all threads
// too.
SortKey* parallelSortKeys(SortKey* keys, SortKey* scratch, std::size_t n, unsigned threads,
                          const KeyLess& less)
{
    std::vector<std::size_t> runs(threads + 1);  // run r is [runs[r], runs[r + 1])
    for (unsigned t = 0; t <= threads; ++t)
        runs[t] = partBegin(n, threads, t);
    onThreads(threads, [&](unsigned t) { sortInto(scratch, keys, runs[t], runs[t + 1], less); });

    SortKey* from = keys;
    SortKey* to = scratch;
    while (runs.size() > 2) {
        // Run p of the pass is runs 2p and 2p + 1 merged; a last run without a partner is copied.
        std::vector<std::size_t> merged;
        for (std::size_t r = 0; r < runs.size(); r += 2)
            merged.push_back(runs[r]);
        if (merged.back() != n)
            merged.push_back(n);
        onThreads(threads, [&](unsigned t) {
            const std::size_t begin = partBegin(n, threads, t);
            const std::size_t end = partBegin(n, threads, t + 1);
            for (std::size_t p = 0; p + 1 < merged.size(); ++p) {
                const std::size_t lo = std::max(begin, merged[p]);
                const std::size_t hi = std::min(end, merged[p + 1]);
                if (lo >= hi)
                    continue;
                const std::size_t a = merged[p];
                const std::size_t mid = runs[2 * p + 1];
                const std::size_t b = merged[p + 1];
                mergePart(from + a, mid - a, from + mid, b - mid, to + a, lo - a, hi - a, less);
            }
        });
        runs.swap(merged);
        std::swap(from, to);
    }
    return from;
}

} // namespace

RecordOrder recordOrderFor(Method method)
{
    return method == Method::SameName ? RecordOrder::NameFirst : RecordOrder::SizeFirst;
}

unsigned sortThreadsFor(std::size_t n)
{
    return n < ParallelSortFrom ? 1u : std::clamp(usableCores(), 1u, MaxSortThreads);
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

    // Both arrays start with the keys: the sort of a piece uses its other array as scratch.
    // They are left uninitialised and written by the threads, so their pages are first touched
    // on all of them.
    auto keys = std::make_unique_for_overwrite<SortKey[]>(n);
    auto scratch = std::make_unique_for_overwrite<SortKey[]>(n);
    onThreads(threads, [&](unsigned t) {
        for (std::size_t i = partBegin(n, threads, t), end = partBegin(n, threads, t + 1); i < end; ++i) {
            const FileRecord& rec = records[i];
            keys[i] = scratch[i] =
                SortKey{rec.size, namePrefix(rec.name), rank[rec.folder], static_cast<std::uint32_t>(i)};
        }
    });
    rank = {};
    const KeyLess less(records, order);
    const SortKey* sorted = keys.get();
    if (threads == 1)
        sortInto(scratch.get(), keys.get(), 0, n, less);
    else
        sorted = parallelSortKeys(keys.get(), scratch.get(), n, threads, less);
    (sorted == keys.get() ? scratch : keys).reset();

    // The records move out to a buffer and back in sorted order, both on all threads: a new
    // vector would be built (and its pages touched) on one thread. Moves of records throw
    // nothing, and nothing between allocate and deallocate allocates.
    std::allocator<FileRecord> alloc;
    FileRecord* moved = alloc.allocate(n);
    onThreads(threads, [&](unsigned t) {
        for (std::size_t i = partBegin(n, threads, t), end = partBegin(n, threads, t + 1); i < end; ++i)
            std::construct_at(moved + i, std::move(records[i]));
    });
    onThreads(threads, [&](unsigned t) {
        for (std::size_t k = partBegin(n, threads, t), end = partBegin(n, threads, t + 1); k < end; ++k)
            records[k] = std::move(moved[sorted[k].index]);
    });
    onThreads(threads, [&](unsigned t) {
        std::destroy(moved + partBegin(n, threads, t), moved + partBegin(n, threads, t + 1));
    });
    alloc.deallocate(moved, n);
}

} // namespace twh
