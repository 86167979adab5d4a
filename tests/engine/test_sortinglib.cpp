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
        records.push_back(FileRecord{in.size, in.name, folder, {}});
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
        {5, "b", "/z/"},  {5, "B", "/z/"},        {5, "a", "/z/"},         {5, "a", "/a/"},
        {10, "a", "/a/"}, {2, "zzz", "/a/"},      {5, "abcdefghZ", "/a/"}, {5, "abcdefghA", "/a/"},
        {5, "ab", "/a/"}, {5, "\xff" "x", "/a/"}, {5, "a", "/A/"},         {5, "a b", "/a/"},
    };
    const std::vector<std::string> expected = {
        "2 zzz /a/",
        "5 B /z/",  // upper case before lower case
        "5 a /A/",  // equal names: by folder, bytewise
        "5 a /a/",
        "5 a /z/",
        "5 a b /a/",  // a name sorts before every longer name it begins
        "5 ab /a/",
        "5 abcdefghA /a/",  // decided beyond the first 8 bytes
        "5 abcdefghZ /a/",
        "5 b /z/",
        "5 \xff" "x /a/",  // bytes above ASCII after it
        "10 a /a/",
    };
    EXPECT_EQ(sorted(inputs, RecordOrder::SizeFirst), expected);
}

TEST(MergeSortOrder, NameFirstForSameNameMethod)
{
    const std::vector<Input> inputs = {
        {9, "song.mp3", "/b/"}, {3, "song.mp3", "/c/"}, {9, "song.mp3", "/a/"}, {1, "Song.mp3", "/a/"}, {1, "a", "/a/"}};
    const std::vector<std::string> expected = {"1 Song.mp3 /a/", "1 a /a/", "3 song.mp3 /c/", "9 song.mp3 /a/",
                                               "9 song.mp3 /b/"};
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
    const std::vector<std::string> stems = {"", "a", "A", "abcdefgh", "abcdefghi", "abcdefgh\xc3\xa9", "zz", "\x80"};
    for (const RecordOrder order : {RecordOrder::SizeFirst, RecordOrder::NameFirst}) {
        for (const std::size_t n : {0u, 1u, 2u, 3u, 5u, 1000u, 4099u}) {
            std::vector<FileRecord> records;
            for (std::size_t i = 0; i < n; ++i) {
                std::string name = stems[rng() % stems.size()] + std::string(rng() % 3, 'x');
                if (name.empty())
                    name = "e";
                records.push_back(FileRecord{rng() % 4, name, static_cast<std::uint32_t>(rng() % folders.size()), {}});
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

} // namespace
