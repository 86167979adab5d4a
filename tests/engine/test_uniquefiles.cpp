// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/uniquefiles.h"

#include "scantree.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <random>
#include <set>

using namespace twh;
using namespace twh::test;
using twh::testing::readAll;
using twh::testing::RecordingHost;
using twh::testing::TempTree;

namespace {

std::vector<std::string> filesBelow(const std::string& root)
{
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.file_size() > 0)
            out.push_back(entry.path().native());
    return out;
}

// Every searched file, by the book: missing when no reference file holds the same bytes.
std::vector<std::string> literalMissing(const std::string& searched, const std::string& reference)
{
    std::set<std::string> backedUp;
    for (const std::string& path : filesBelow(reference))
        backedUp.insert(readAll(path));
    std::vector<std::string> missing;
    for (const std::string& path : filesBelow(searched))
        if (!backedUp.contains(readAll(path)))
            missing.push_back(path);
    std::sort(missing.begin(), missing.end());
    return missing;
}

SearchLocation referenceIn(const std::string& folder)
{
    SearchLocation location = searchIn(folder);
    location.kind = LocationKind::Reference;
    return location;
}

// Random trees of few contents (equal sizes with other bytes, a long shared prefix, hard
// links into the reference): the files missing from the reference are what the literal rule says.
TEST(FilesMissingFromReference, MatchTheLiteralRuleOnRandomTrees)
{
    const std::string prefix(5000, 'p');
    const std::vector<std::string> contents{"a",   "b",          "ab",         "ba",
                                            "abc", prefix + "x", prefix + "y", prefix + "xy"};
    for (unsigned seed = 1; seed <= 15; ++seed) {
        std::mt19937 rng(seed);
        TempTree tree;
        const int files = 5 + static_cast<int>(rng() % 25);
        for (int k = 0; k < files; ++k) {
            const std::string side = rng() % 2 ? "s/" : "r/";
            const std::string folder = rng() % 2 ? "" : "d" + std::to_string(rng() % 3) + "/";
            tree.make(side + folder + "f" + std::to_string(k), contents[rng() % contents.size()]);
        }
        tree.folder("s");
        tree.folder("r");
        if (seed % 3 == 0) {
            tree.make("s/linked", "only here and as a link");
            ASSERT_EQ(::link(tree.path("s/linked").c_str(), tree.path("r/link").c_str()), 0);
        }
        RecordingHost host;
        SearchRequest request =
            twh::test::request(Method::SameName, {searchIn(tree.path("s")), referenceIn(tree.path("r"))});
        const UniqueOutcome outcome = findFilesMissingFromReference(request, host);
        EXPECT_EQ(outcome.paths, literalMissing(tree.path("s"), tree.path("r"))) << "seed " << seed;
        for (const ScanProblem& p : outcome.problems)
            ADD_FAILURE() << p.path << ": " << p.reason().toStdString();
    }
}

} // namespace
