// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/resultmodelsort.h"

#include "platform/bytepath.h"

#include <algorithm>
#include <ctime>
#include <unordered_map>

namespace twh {

std::string textSortKey(QStringView text)
{
    const QByteArray folded = text.toString().toCaseFolded().toUtf8();
    return std::string(folded.constData(), static_cast<std::size_t>(folded.size()));
}

std::string textSortKey(std::string_view utf8)
{
    std::string key(utf8);
    for (char& c : key) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80)
            return textSortKey(QStringView(displayText(utf8)));
        if (u >= 'A' && u <= 'Z')
            c = static_cast<char>(u + ('a' - 'A'));
    }
    return key;
}

namespace {

// The first 8 bytes of a key as a big-endian number: comparing two prefixes compares the keys'
// first 8 bytes (a shorter key is padded with 0, and no shown text holds a NUL).
std::uint64_t keyPrefix(const std::string& key)
{
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        prefix <<= 8;
        if (i < key.size())
            prefix |= static_cast<unsigned char>(key[i]);
    }
    return prefix;
}

struct NumberKey {
    std::uint64_t value;
    std::uint32_t row;
};

// Ranks of rows that either have a number or an empty text (which sorts first).
class NumberRanker {
public:
    explicit NumberRanker(std::size_t n) : m_ranks(n, 0) { m_keyed.reserve(n); }
    void add(std::uint32_t row, std::uint64_t value) { m_keyed.push_back({value, row}); }
    void addEmpty() { m_anyEmpty = true; }

    std::vector<std::uint32_t> ranks()
    {
        std::sort(m_keyed.begin(), m_keyed.end(),
                  [](const NumberKey& a, const NumberKey& b) { return a.value < b.value; });
        std::uint32_t rank = m_anyEmpty ? 1 : 0;
        for (std::size_t i = 0; i < m_keyed.size(); ++i) {
            if (i > 0 && m_keyed[i].value != m_keyed[i - 1].value)
                ++rank;
            m_ranks[m_keyed[i].row] = rank;
        }
        return std::move(m_ranks);
    }

private:
    std::vector<std::uint32_t> m_ranks;
    std::vector<NumberKey> m_keyed;
    bool m_anyEmpty = false;
};

// The number that "yyyymmddhhnnss" spells for a moment in local time (14 digits for the years
// 1000 to 9999, so number order is text order); false when the time cannot be converted, which
// leaves the text empty.
bool sortDateNumber(std::int64_t mtime, std::uint64_t& number)
{
    const std::time_t t = static_cast<std::time_t>(mtime);
    std::tm tm{};
    if (!localtime_r(&t, &tm))
        return false;
    const std::int64_t year = std::int64_t(tm.tm_year) + 1900;
    if (year < 0)
        return false;
    number = ((((static_cast<std::uint64_t>(year) * 100 + std::uint64_t(tm.tm_mon + 1)) * 100 +
                std::uint64_t(tm.tm_mday)) *
                   100 +
               std::uint64_t(tm.tm_hour)) *
                  100 +
              std::uint64_t(tm.tm_min)) *
                 100 +
             std::uint64_t(tm.tm_sec);
    return true;
}

std::vector<std::uint32_t> numberRanks(const ResultSet& set, int column)
{
    const std::size_t n = set.rows.size();
    NumberRanker ranker(n);
    for (std::size_t i = 0; i < n; ++i) {
        const ResultRow& row = set.rows[i];
        const auto r = static_cast<std::uint32_t>(i);
        if (row.zeroSizeRow) {
            ranker.addEmpty(); // the zero-size listing leaves the hidden columns empty
            continue;
        }
        std::uint64_t value = 0;
        switch (column) {
        case ColTempSize:
            ranker.add(r, row.size);
            break;
        case ColTempDate:
            if (row.hasTime && sortDateNumber(row.mtime, value))
                ranker.add(r, value);
            else
                ranker.addEmpty();
            break;
        default: // ColTempGrpNo
            ranker.add(r, row.group);
            break;
        }
    }
    return ranker.ranks();
}

// Ranks by a text that many rows share: each distinct text is folded and ranked once.
template <class TextOf> std::vector<std::uint32_t> sharedTextRanks(const ResultSet& set, TextOf textOf)
{
    std::unordered_map<std::string, std::uint32_t> distinct;
    std::vector<std::uint32_t> ids(set.rows.size());
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < set.rows.size(); ++i) {
        const auto [it, added] =
            distinct.try_emplace(textOf(set.rows[i]), static_cast<std::uint32_t>(keys.size()));
        if (added)
            keys.push_back(textSortKey(std::string_view(it->first)));
        ids[i] = it->second;
    }
    const std::vector<std::uint32_t> distinctRanks = denseTextRanks(keys);
    for (std::uint32_t& id : ids)
        id = distinctRanks[id];
    return ids;
}

} // namespace

std::vector<std::uint32_t> denseTextRanks(const std::vector<std::string>& keys)
{
    struct Entry {
        std::uint64_t prefix;
        std::uint32_t index;
    };
    std::vector<Entry> entries(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        entries[i] = {keyPrefix(keys[i]), static_cast<std::uint32_t>(i)};
    const auto less = [&keys](const Entry& a, const Entry& b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        return keys[a.index] < keys[b.index];
    };
    std::sort(entries.begin(), entries.end(), less);
    std::vector<std::uint32_t> ranks(keys.size());
    std::uint32_t rank = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0 && less(entries[i - 1], entries[i]))
            ++rank;
        ranks[entries[i].index] = rank;
    }
    return ranks;
}

std::vector<std::uint32_t> columnRanks(const ResultSet& set, int column)
{
    const std::size_t n = set.rows.size();
    switch (column) {
    case ColTempSize:
    case ColTempDate:
    case ColTempGrpNo:
        return numberRanks(set, column);
    case ColName: {
        std::vector<std::string> keys;
        keys.reserve(n);
        for (const ResultRow& row : set.rows)
            keys.push_back(textSortKey(std::string_view(row.name)));
        return denseTextRanks(keys);
    }
    case ColPath: {
        std::vector<std::string> keys;
        keys.reserve(set.folders->size());
        for (std::size_t f = 0; f < set.folders->size(); ++f)
            keys.push_back(textSortKey(std::string_view(set.folders->path(static_cast<std::uint32_t>(f)))));
        const std::vector<std::uint32_t> folderRanks = denseTextRanks(keys);
        std::vector<std::uint32_t> ranks(n);
        for (std::size_t i = 0; i < n; ++i)
            ranks[i] = folderRanks[set.rows[i].folder];
        return ranks;
    }
    case ColVersion:
        return sharedTextRanks(set, [](const ResultRow& row) { return std::string(versionText(row)); });
    default: {
        // "Size(Bytes)", "Last Modified." and "Grp.No." are never a key of a header click;
        // they sort by their shown text like any other column.
        std::vector<std::string> keys;
        keys.reserve(n);
        for (const ResultRow& row : set.rows)
            keys.push_back(textSortKey(QStringView(cellText(set, row, column))));
        return denseTextRanks(keys);
    }
    }
}

void stableSortByRank(std::vector<std::uint32_t>& order, const std::vector<std::uint32_t>& rank,
                      bool descending)
{
    if (order.size() < 2)
        return;
    std::uint32_t maxRank = 0;
    for (std::uint32_t row : order)
        maxRank = std::max(maxRank, rank[row]);
    // start[r]: the first position of rank r in the sorted order.
    std::vector<std::uint32_t> start(std::size_t(maxRank) + 2, 0);
    for (std::uint32_t row : order)
        ++start[descending ? maxRank - rank[row] + 1 : rank[row] + 1];
    for (std::size_t r = 1; r < start.size(); ++r)
        start[r] += start[r - 1];
    std::vector<std::uint32_t> sorted(order.size());
    for (std::uint32_t row : order)
        sorted[start[descending ? maxRank - rank[row] : rank[row]]++] = row;
    order.swap(sorted);
}

} // namespace twh
