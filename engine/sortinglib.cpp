// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/sortinglib.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string_view>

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

} // namespace

RecordOrder recordOrderFor(Method method)
{
    return method == Method::SameName ? RecordOrder::NameFirst : RecordOrder::SizeFirst;
}

void MergeSort(std::vector<FileRecord>& records, const FolderTable& folders, RecordOrder order)
{
    const std::size_t n = records.size();
    if (n < 2)
        return;

    // Folder paths compare once, here: afterwards a folder is its rank.
    std::vector<std::uint32_t> byPath(folders.size());
    std::iota(byPath.begin(), byPath.end(), 0u);
    std::stable_sort(byPath.begin(), byPath.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return folders.path(a) < folders.path(b); });
    std::vector<std::uint32_t> rank(folders.size());
    for (std::uint32_t r = 0; r < byPath.size(); ++r)
        rank[byPath[r]] = r;
    byPath = {};

    std::vector<SortKey> keys(n);
    for (std::size_t i = 0; i < n; ++i) {
        const FileRecord& rec = records[i];
        keys[i] = SortKey{rec.size, namePrefix(rec.name), rank[rec.folder], static_cast<std::uint32_t>(i)};
    }
    rank = {};
    std::vector<SortKey> scratch(keys);
    sortInto(scratch.data(), keys.data(), 0, n, KeyLess(records, order));
    scratch = {};

    std::vector<FileRecord> sorted;
    sorted.reserve(n);
    for (const SortKey& key : keys)
        sorted.push_back(std::move(records[key.index]));
    records.swap(sorted);
}

} // namespace twh
