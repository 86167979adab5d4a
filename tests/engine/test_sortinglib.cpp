// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/sortinglib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

using namespace twh;

namespace {

struct Input {
    std::uint64_t size;
    const char* name;
    const char* folder;
};

// Sorts the inputs and gives back "size name folder" texts in the sorted order.
std::vector<std::string> sorted(const std::vector<Input>& inputs, RecordOrder order)
{
    FolderTable folders;
    std::vector<FileRecord> records;
    std::vector<std::string> seen;
    std::vector<std::uint32_t> index;
    for (const Input& in : inputs) {
        const auto it = std::find(seen.begin(), seen.end(), in.folder);
        std::uint32_t folder;
        if (it == seen.end()) {
            folder = folders.add(in.folder);
            seen.push_back(in.folder);
        } else {
            folder = static_cast<std::uint32_t>(it - seen.begin());
        }
        records.push_back(FileRecord{in.size, in.name, folder, false, {}});
    }
    MergeSort(records, folders, order);
    std::vector<std::string> out;
    for (const FileRecord& r : records)
        out.push_back(std::to_string(r.size) + " " + r.name + " " + folders.path(r.folder));
    return out;
}

TEST(MergeSortOrder, SizeThenNameThenFolderByBytes)
{
    const std::vector<Input> inputs = {
        {5, "b", "/z/"},
        {5, "B", "/z/"},
        {5, "a", "/z/"},
        {5, "a", "/a/"},
        {10, "a", "/a/"},
        {2, "zzz", "/a/"},
        {5, "abcdefghZ", "/a/"},
        {5, "abcdefghA", "/a/"},
        {5, "ab", "/a/"},
        {5,
         "\xff"
         "x",
         "/a/"},
        {5, "a", "/A/"},
        {5, "a b", "/a/"},
    };
    const std::vector<std::string> expected = {
        "2 zzz /a/",
        "5 B /z/", // upper case before lower case
        "5 a /A/", // equal names: by folder, bytewise
        "5 a /a/",
        "5 a /z/",
        "5 a b /a/", // a name sorts before every longer name it begins
        "5 ab /a/",
        "5 abcdefghA /a/", // decided beyond the first 8 bytes
        "5 abcdefghZ /a/",
        "5 b /z/",
        "5 \xff"
        "x /a/", // bytes above ASCII after it
        "10 a /a/",
    };
    EXPECT_EQ(sorted(inputs, RecordOrder::SizeFirst), expected);
}

TEST(MergeSortOrder, NameFirstForSameNameMethod)
{
    const std::vector<Input> inputs = {{9, "song.mp3", "/b/"},
                                       {3, "song.mp3", "/c/"},
                                       {9, "song.mp3", "/a/"},
                                       {1, "Song.mp3", "/a/"},
                                       {1, "a", "/a/"}};
    const std::vector<std::string> expected = {"1 Song.mp3 /a/", "1 a /a/", "3 song.mp3 /c/",
                                               "9 song.mp3 /a/", "9 song.mp3 /b/"};
    EXPECT_EQ(sorted(inputs, RecordOrder::NameFirst), expected);
    EXPECT_EQ(recordOrderFor(Method::SameName), RecordOrder::NameFirst);
    EXPECT_EQ(recordOrderFor(Method::ByteToByte), RecordOrder::SizeFirst);
    EXPECT_EQ(recordOrderFor(Method::Crc32), RecordOrder::SizeFirst);
    EXPECT_EQ(recordOrderFor(Method::ZeroSize), RecordOrder::SizeFirst);
}

// Many records with colliding sizes, shared prefixes and repeated folders, against the tuple
// order of std::stable_sort.
TEST(MergeSortOrder, AgreesWithStableSortOnRandomRecords)
{
    std::mt19937 rng(7);
    FolderTable folders;
    for (int f = 0; f < 40; ++f)
        folders.add("/d" + std::to_string(rng() % 25) + "/" + std::to_string(f % 3) + "/");
    const std::vector<std::string> stems = {"",   "a",   "A", "abcdefgh", "abcdefghi", "abcdefgh\xc3\xa9",
                                            "zz", "\x80"};
    for (const RecordOrder order : {RecordOrder::SizeFirst, RecordOrder::NameFirst}) {
        for (const std::size_t n : {0u, 1u, 2u, 3u, 5u, 1000u, 4099u}) {
            std::vector<FileRecord> records;
            for (std::size_t i = 0; i < n; ++i) {
                std::string name = stems[rng() % stems.size()] + std::string(rng() % 3, 'x');
                if (name.empty())
                    name = "e";
                records.push_back(FileRecord{
                    rng() % 4, name, static_cast<std::uint32_t>(rng() % folders.size()), false, {}});
            }
            std::vector<std::pair<FileRecord, std::size_t>> expected;
            for (std::size_t i = 0; i < n; ++i)
                expected.emplace_back(records[i], i);
            const auto key = [&](const FileRecord& r) {
                return order == RecordOrder::SizeFirst
                           ? std::make_tuple(r.size, r.name, std::uint64_t{0}, folders.path(r.folder))
                           : std::make_tuple(std::uint64_t{0}, r.name, r.size, folders.path(r.folder));
            };
            std::stable_sort(expected.begin(), expected.end(),
                             [&](const auto& a, const auto& b) { return key(a.first) < key(b.first); });
            MergeSort(records, folders, order);
            ASSERT_EQ(records.size(), n);
            for (std::size_t i = 0; i < n; ++i) {
                EXPECT_EQ(records[i].name, expected[i].first.name) << i;
                EXPECT_EQ(records[i].size, expected[i].first.size) << i;
                EXPECT_EQ(folders.path(records[i].folder), folders.path(expected[i].first.folder)) << i;
            }
        }
    }
}

// The parallel sort against the one-thread order: tables with many equal keys (few sizes,
// names that share their first 8 bytes or are shorter, folders whose paths repeat or begin
// one another), all-equal tables and tables in descending order, with 1, 2, 3 and 16 threads,
// and at the sizes around the point where the threads start (where MergeSort also picks the
// threads itself). Each record carries its walk position in its stamp, so the test sees the
// order of equal records and that every record arrives whole.
enum class Shape { Ties, AllEqual, Descending };
constexpr unsigned DefaultThreads = 0; // MergeSort without a thread count

struct ParallelCase {
    RecordOrder order;
    Shape shape;
    std::size_t n;
    unsigned threads;
};

std::string caseName(const ::testing::TestParamInfo<ParallelCase>& info)
{
    const ParallelCase& c = info.param;
    const char* shapes[] = {"Ties", "AllEqual", "Descending"};
    return std::string(c.order == RecordOrder::SizeFirst ? "SizeFirst" : "NameFirst") + "_" +
           shapes[static_cast<int>(c.shape)] + "_" + std::to_string(c.n) + "_" +
           (c.threads == DefaultThreads ? std::string("default") : std::to_string(c.threads) + "threads");
}

std::vector<ParallelCase> parallelCases()
{
    std::vector<ParallelCase> cases;
    for (const RecordOrder order : {RecordOrder::SizeFirst, RecordOrder::NameFirst}) {
        for (const unsigned threads : {1u, 2u, 3u, 16u})
            for (const std::size_t n : {2, 3, 17, 1000, 4099})
                cases.push_back({order, Shape::Ties, n, threads});
        for (const unsigned threads : {2u, 16u, DefaultThreads})
            for (const std::size_t n : {ParallelSortFrom - 1, ParallelSortFrom, ParallelSortFrom + 1})
                cases.push_back({order, Shape::Ties, n, threads});
        for (const Shape shape : {Shape::AllEqual, Shape::Descending})
            for (const unsigned threads : {2u, 16u})
                for (const std::size_t n : {1000, 4099})
                    cases.push_back({order, shape, n, threads});
    }
    return cases;
}

class ParallelMergeSort : public ::testing::TestWithParam<ParallelCase> {};

TEST_P(ParallelMergeSort, GivesTheOneThreadOrder)
{
    const ParallelCase& c = GetParam();
    FolderTable folders;
    for (const char* path : {"/m/", "/a/", "/a/b/", "/A/", "/m/", "/a/", "/\xc3\xa9/", "/a b/"})
        folders.add(path); // "/m/" and "/a/" twice: two folders of one path keep their table order
    const std::vector<std::string> names = {
        "a",         "A",           "abcdefgh",
        "abcdefghi", "abcdefghA",   "abcdefgh\x80",
        "ab",        "Track 1.mp3", "a name longer than the short-string buffer"};
    std::mt19937 rng(static_cast<unsigned>(c.n * 31 + c.threads));
    std::vector<FileRecord> records;
    for (std::size_t i = 0; i < c.n; ++i) {
        FileRecord r;
        if (c.shape == Shape::Ties) {
            r = FileRecord{rng() % 3,
                           names[rng() % names.size()],
                           static_cast<std::uint32_t>(rng() % folders.size()),
                           false,
                           {}};
        } else if (c.shape == Shape::AllEqual) {
            r = FileRecord{7, "same name.txt", 2, false, {}};
        } else {
            const std::string digits = std::to_string(c.n - i);
            r = FileRecord{(c.n - i) / 10, "f" + std::string(8 - digits.size(), '0') + digits, 0, false, {}};
        }
        r.stamp.identity.inode = i;
        records.push_back(std::move(r));
    }

    // The one-thread order: by the record order's fields, then by the folder's path and, for
    // one path, the folder's place in the table; equal records in walk order.
    std::vector<FileRecord> expected = records;
    const auto less = [&](const FileRecord& a, const FileRecord& b) {
        if (c.order == RecordOrder::SizeFirst && a.size != b.size)
            return a.size < b.size;
        if (a.name != b.name)
            return a.name < b.name;
        if (a.size != b.size)
            return a.size < b.size;
        if (folders.path(a.folder) != folders.path(b.folder))
            return folders.path(a.folder) < folders.path(b.folder);
        return a.folder < b.folder;
    };
    std::stable_sort(expected.begin(), expected.end(), less);

    const std::vector<FileRecord> walk = records;
    if (c.threads == DefaultThreads)
        MergeSort(records, folders, c.order);
    else
        MergeSort(records, folders, c.order, c.threads);

    ASSERT_EQ(records.size(), c.n);
    for (std::size_t i = 0; i < c.n; ++i) {
        const FileRecord& got = records[i];
        ASSERT_EQ(got.stamp.identity.inode, expected[i].stamp.identity.inode) << "position " << i;
        const FileRecord& original = walk[got.stamp.identity.inode];
        ASSERT_EQ(std::tie(got.size, got.name, got.folder),
                  std::tie(original.size, original.name, original.folder))
            << "position " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ParallelMergeSort, ::testing::ValuesIn(parallelCases()), caseName);

} // namespace
