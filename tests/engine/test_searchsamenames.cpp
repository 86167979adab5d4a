// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "helper_stagefixture.h"
#include "pefixture.h"

#include "engine/namekey.h"
#include "engine/stages.h"
#include "results/groupshades.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

using namespace twh;
using namespace twh::stagetest;
using twh::testing::RecordingHost;

namespace {

using Groups = std::vector<std::vector<std::string>>;

// A same-name table made of records only: the stage never opens a file but for a version.
FileTable nameTable(const std::vector<std::pair<std::string, std::string>>& folderAndName)
{
    FileTable table;
    std::vector<std::string> folders;
    struct Rec {
        std::string name;
        std::uint64_t size;
        std::string folder;
    };
    std::vector<Rec> recs;
    std::uint64_t size = 100;
    for (const auto& [folder, name] : folderAndName)
        recs.push_back({name, size++, folder});
    std::sort(recs.begin(), recs.end(), [](const Rec& a, const Rec& b) {
        return std::tie(a.name, a.size, a.folder) < std::tie(b.name, b.size, b.folder);
    });
    for (const Rec& r : recs)
        table.records().push_back(FileRecord{r.size, r.name, table.folders()->add(r.folder), false, {}});
    return table;
}

ResultTable fast(const FileTable& files, StageCounters& counters, RecordingHost& host)
{
    return SearchSameNames(files, host, counters);
}

TEST(SearchSameNames, SongsInFourFoldersAreOneGroup)
{
    const FileTable files =
        nameTable({{"/a/", "song.mp3"}, {"/b/", "song.mp3"}, {"/c/", "song.mp3"}, {"/d/", "Song.MP3"}});
    RecordingHost host;
    StageCounters counters;
    const ResultTable t = fast(files, counters, host);
    EXPECT_EQ(groupsOf(t, ""), (Groups{{"/d/Song.MP3", "/a/song.mp3", "/b/song.mp3", "/c/song.mp3"}}));
    ASSERT_EQ(t.groups.size(), 1u);
    EXPECT_EQ(t.groups[0].key.name, "song.mp3");
    for (const ResultEntry& e : t.entries)
        EXPECT_EQ(e.version, ""); // no version
    EXPECT_EQ(counters.duplicateCount, 3);
}

// A group must not depend on unrelated files: matching names are grouped wherever the sort by
// character code puts them, each group at the place of its first member.
TEST(SearchSameNames, MatchingNamesAreGroupedWhereverTheySort)
{
    RecordingHost host;
    StageCounters counters;
    EXPECT_EQ(groupsOf(fast(nameTable({{"/d1/", "Song.MP3"}, {"/d2/", "song.mp3"}}), counters, host), ""),
              (Groups{{"/d1/Song.MP3", "/d2/song.mp3"}}));
    StageCounters counters2;
    const ResultTable t = fast(nameTable({{"/d1/", "Song.MP3"},
                                          {"/d2/", "song.mp3"},
                                          {"/x/", "ABC.txt"},
                                          {"/y/", "abc.txt"},
                                          {"/x/", "B.txt"},
                                          {"/z/", " song.mp3 "}}),
                               counters2, host);
    EXPECT_EQ(groupsOf(t, ""),
              (Groups{{"/z/ song.mp3 ", "/d1/Song.MP3", "/d2/song.mp3"}, {"/x/ABC.txt", "/y/abc.txt"}}));
    EXPECT_EQ(counters2.duplicateCount, 3);
}

TEST(FileNameKey, TrimsSpacesLowersLettersAndKeepsStrayBytesApart)
{
    EXPECT_TRUE(sameFileName("  Read Me.TXT ", "read me.txt"));
    EXPECT_FALSE(sameFileName("read\tme", "read me"));
    EXPECT_TRUE(sameFileName("\xC3\x89t\xC3\xA9.doc", "\xC3\xA9T\xC3\xA9.DOC")); // Été / éTé
    EXPECT_FALSE(sameFileName("caf\xE9", "caf\xE8")); // not UTF-8: different bytes stay different
    EXPECT_TRUE(sameFileName("caf\xE9", "CAF\xE9"));
    EXPECT_FALSE(sameFileName("caf\xE9", "caf\xEF\xBF\xBD")); // a stray byte is not U+FFFD
}

// Random tables of few distinct names (with case and space variants): the fast pass must give
// the literal algorithm's output, texts included, also for the "multiple of 100" refresh rule.
TEST(SearchSameNames, MatchesTheLiteralAlgorithm)
{
    const std::vector<std::string> stems{"a",
                                         "A",
                                         "b",
                                         "song.mp3",
                                         "Song.MP3",
                                         " pad ",
                                         "pad",
                                         "\xC3\x89t\xC3\xA9",
                                         "\xC3\xA9t\xC3\xA9",
                                         "x.exe",
                                         "X.EXE",
                                         "lone1",
                                         "lone2",
                                         "lone3"};
    for (unsigned seed = 1; seed <= 30; ++seed) {
        std::mt19937 rng(seed);
        std::vector<std::pair<std::string, std::string>> list;
        const int n = 50 + static_cast<int>(rng() % 400);
        for (int k = 0; k < n; ++k) {
            const bool unique = rng() % 3 == 0;
            list.emplace_back("/f" + std::to_string(rng() % 50) + "/",
                              unique ? "u" + std::to_string(k) : stems[rng() % stems.size()]);
        }
        const FileTable files = nameTable(list);
        for (const bool minimised : {false, true}) {
            RecordingHost h1, h2;
            h1.minimised = h2.minimised = minimised;
            StageCounters c1, c2;
            const ResultTable a = SearchSameNames(files, h1, c1);
            const ResultTable b = referenceSearchSameNames(files, h2, c2);
            ASSERT_EQ(asText(a), asText(b)) << seed;
            EXPECT_EQ(c1.duplicateCount, c2.duplicateCount);
            EXPECT_EQ(a.groups.size(), b.groups.size());
            EXPECT_EQ(h1.statusTexts, h2.statusTexts) << seed;
            EXPECT_EQ(h1.captions, h2.captions) << seed;
        }
    }
}

TEST(SearchSameNames, StatusRefreshesWhileNoGroupThenOnlyAtMultiplesOf100)
{
    // Three lone names, then a group of 99, lone names, a group of 2 (99 -> 101), lone names,
    // a group of 99 (101 -> 200).
    std::vector<std::pair<std::string, std::string>> list;
    for (const char* n : {"a1", "a2", "a3"})
        list.emplace_back("/x/", n);
    for (int k = 0; k < 99; ++k)
        list.emplace_back("/g" + std::to_string(k) + "/", "b");
    list.emplace_back("/x/", "c1");
    for (int k = 0; k < 2; ++k)
        list.emplace_back("/g" + std::to_string(k) + "/", "d");
    list.emplace_back("/x/", "e1");
    for (int k = 0; k < 99; ++k)
        list.emplace_back("/g" + std::to_string(k) + "/", "f");
    list.emplace_back("/x/", "z1");
    const FileTable files = nameTable(list);
    RecordingHost host;
    StageCounters counters;
    SearchSameNames(files, host, counters);
    const std::int64_t t = files.Count();
    const auto text = [t](std::int64_t p) {
        return QStringLiteral("Searching for same name files...(%1/%2) ").arg(p).arg(t);
    };
    ASSERT_EQ(host.statusTexts.size(), 4u);
    EXPECT_TRUE(host.statusTexts[0].startsWith(text(1)));
    EXPECT_TRUE(host.statusTexts[1].startsWith(text(2)));
    EXPECT_TRUE(host.statusTexts[2].startsWith(text(3)));
    EXPECT_TRUE(host.statusTexts[3].startsWith(text(3 + 99 + 1 + 2 + 1 + 99)))
        << host.statusTexts[3].toStdString();
    EXPECT_EQ(counters.duplicateCount, 98 + 1 + 98);
}

// While no group is found every step is due for the panel; with yields throttled by time each
// real yield after a step must carry the latest progress.
TEST(SearchSameNames, EveryRealYieldAfterAStepShowsProgress)
{
    FileTable files;
    const std::uint32_t folder = files.folders()->add("/nonexistent/");
    char name[16];
    for (int k = 1; k <= 1000000; ++k) {
        std::snprintf(name, sizeof name, "n%07d", k);
        files.records().push_back(FileRecord{1, name, folder, false, {}});
    }
    for (const bool minimised : {false, true}) {
        RecordingHost host;
        host.yieldInterval = 1; // by time, as the window yields
        host.minimised = minimised;
        StageCounters counters;
        SearchSameNames(files, host, counters);
        // The names are linked before the first step; from the first yield with progress on,
        // every one carries it.
        std::size_t first = 0;
        while (first < host.yieldsWithText.size() && !host.yieldsWithText[first])
            ++first;
        ASSERT_GE(host.yieldsWithText.size(), first + 3);
        for (std::size_t y = first; y < host.yieldsWithText.size(); ++y)
            EXPECT_TRUE(host.yieldsWithText[y]) << "yield " << y << (minimised ? " minimised" : "");
    }
}

// Each member of a group of executables gets its own file's version; a file whose name is not
// an executable's gets none, whatever it holds.
TEST(SearchSameNames, VersionsAreLookedUpForExecutables)
{
    Tree tree;
    tree.make("a/app.exe", buildPe(false, 1, 2, 3, 4));
    tree.make("b/APP.EXE", buildPe(true, 10, 0, 19041, 1));
    tree.make("c/app.exe", "not an executable at all");
    tree.make("a/zip.dat", buildPe(false, 5, 6, 7, 8));
    tree.make("b/zip.dat", buildPe(false, 5, 6, 7, 8));
    RecordingHost host;
    StageCounters counters;
    const ResultTable t = SearchSameNames(
        tree.tableOfAll({"a/app.exe", "b/APP.EXE", "c/app.exe", "a/zip.dat", "b/zip.dat"}, true), host,
        counters);
    std::map<std::string, std::string> versions;
    for (const ResultEntry& e : t.entries)
        versions[t.folders->path(e.folder) + e.name] = e.version;
    EXPECT_EQ(versions, (std::map<std::string, std::string>{{tree.path("a/app.exe"), "1.2.3.4"},
                                                            {tree.path("b/APP.EXE"), "10.0.19041.1"},
                                                            {tree.path("c/app.exe"), ""},
                                                            {tree.path("a/zip.dat"), ""},
                                                            {tree.path("b/zip.dat"), ""}}));
}

} // namespace

namespace {

TEST(SearchSameNames, SongGroupLoadsAsGroupOne)
{
    Tree tree;
    for (const char* rel : {"a/song.mp3", "b/song.mp3", "c/song.mp3", "d/Song.MP3"})
        tree.make(rel, rel);
    RecordingHost host;
    StageCounters counters;
    const ResultTable t = SearchSameNames(
        tree.tableOfAll({"a/song.mp3", "b/song.mp3", "c/song.mp3", "d/Song.MP3"}, true), host, counters);
    const ResultSet set = LoadResults(t, host);
    ASSERT_EQ(set.rows.size(), 4u);
    for (const ResultRow& row : set.rows) {
        EXPECT_EQ(row.group, 1u);
    }
    EXPECT_EQ(groupShades(set), (std::vector<std::int16_t>{1, 1, 1, 1}));
    EXPECT_EQ(counters.duplicateCount, 3);
}

} // namespace
