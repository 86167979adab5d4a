// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/scanrun.h"

#include "scantree.h"

#include <QString>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <set>

using namespace twh;
using namespace twh::test;
using twh::testing::RecordingHost;
using twh::testing::TempTree;

namespace {

using Partition = std::set<std::set<std::string>>;

// Every file below root grouped by its name with the spaces around it removed and lower-cased;
// the sets of two or more.
Partition literalSameNames(const std::string& root)
{
    std::map<QString, std::set<std::string>> byName;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        const std::string name = entry.path().filename().native();
        byName[QString::fromUtf8(name).trimmed().toLower()].insert(entry.path().native());
    }
    Partition groups;
    for (const auto& [name, paths] : byName) {
        if (paths.size() > 1)
            groups.insert(paths);
    }
    return groups;
}

Partition scannedGroups(const ResultSet& set)
{
    std::map<std::uint32_t, std::set<std::string>> byGroup;
    for (const ResultRow& row : set.rows)
        byGroup[row.group].insert(set.fullPath(row));
    Partition groups;
    for (const auto& [group, paths] : byGroup)
        groups.insert(paths);
    return groups;
}

// Random trees of case variants scattered among unrelated names: a scan of "Same Name Files"
// must group exactly what the literal rule groups, whatever sorts between the members.
TEST(SameNameTrees, ScanGroupsWhatTheLiteralRuleGroups)
{
    const std::vector<std::string> names{"Song.MP3", "song.mp3", "SONG.mp3", "ABC.txt", "abc.txt", "B.txt",
                                         "b.TXT",    "lone",     "Zed",      "zed",     "a",       "A"};
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 rng(seed);
        TempTree tree;
        const int files = 5 + static_cast<int>(rng() % 30);
        for (int k = 0; k < files; ++k) {
            const std::string folder = "d" + std::to_string(rng() % 6) + (rng() % 2 ? "/sub/" : "/");
            tree.make(folder + names[rng() % names.size()], std::to_string(k));
        }
        RecordingHost host;
        SearchLocation location;
        location.folder = tree.root();
        const ScanOutcome outcome = runScan(request(Method::SameName, {location}), host);
        EXPECT_EQ(scannedGroups(outcome.results), literalSameNames(tree.root())) << "seed " << seed;
    }
}

} // namespace
