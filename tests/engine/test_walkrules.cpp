// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scantree.h"

#include <gtest/gtest.h>

#include <fnmatch.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>

using namespace twh;
using namespace twh::test;
using twh::testing::TempTree;

namespace {

bool literalMatch(const std::vector<std::string>& patterns, const std::string& text)
{
    for (const std::string& p : patterns)
        if (::fnmatch(p.c_str(), text.c_str(), 0) == 0)
            return true;
    return false;
}

// The files below `folder` (ending in "/") as the rules take them, walked by the book: hidden
// names left out, a sub-folder entered while its depth is allowed and no pattern names it.
void literalWalk(const std::string& folder, const WalkRules& rules, int depth,
                 std::multiset<std::string>& out)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().native();
        const std::string path = folder + name;
        if (name.starts_with('.') || literalMatch(rules.excludeNames, name) ||
            literalMatch(rules.excludePaths, path))
            continue;
        if (entry.is_symlink())
            continue;
        if (entry.is_directory()) {
            if (rules.maxDepth < 0 || depth + 1 <= rules.maxDepth)
                literalWalk(path + "/", rules, depth + 1, out);
        } else if (entry.is_regular_file() && entry.file_size() > 0) {
            out.insert(path);
        }
    }
}

// Random trees and random rules: the walk takes exactly the files that the rules, read
// literally, take.
TEST(WalkRules, RandomTreesAndRulesMatchTheLiteralWalk)
{
    const std::vector<std::string> names{"a.txt", "b.tmp", "node_modules", "cache", "x", "Keep.TMP", "d e"};
    const std::vector<std::string> namePatterns{"*.tmp", "node_modules", "?", "[ab]*", "*.TMP", "d e"};
    const std::vector<std::string> pathPatterns{"*/node_modules", "*/cache/*", "*/x/*.txt", "*e"};
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 rng(seed);
        TempTree tree;
        const int files = 10 + static_cast<int>(rng() % 40);
        for (int k = 0; k < files; ++k) {
            std::string path;
            const int levels = static_cast<int>(rng() % 4);
            for (int l = 0; l < levels; ++l)
                path += names[rng() % names.size()] + "/";
            // A folder and a file may not share a name: the file gets a number.
            path += names[rng() % names.size()] + std::to_string(k % 3 == 0 ? 0 : k);
            try {
                tree.make(path, "content");
            } catch (const std::runtime_error&) {
                // A file already stands where this path needs a folder.
            }
        }
        SearchLocation location = searchIn(tree.root());
        for (const std::string& p : namePatterns)
            if (rng() % 3 == 0)
                location.rules.excludeNames.push_back(p);
        for (const std::string& p : pathPatterns)
            if (rng() % 3 == 0)
                location.rules.excludePaths.push_back(p);
        location.rules.maxDepth = static_cast<int>(rng() % 5) - 1;
        std::multiset<std::string> expected;
        literalWalk(tree.root(), location.rules, 0, expected);
        EXPECT_EQ(walk({location}, openOptions()).pathSet(), expected) << "seed " << seed;
    }
}

// Two locations over one folder with other rules: the second takes what the first left out,
// and no file twice; a depth-limited walk does not keep a later location from going deeper.
TEST(WalkRules, OverlappingLocationsWithOtherRulesAddWhatTheFirstLeftOut)
{
    TempTree tree;
    tree.make("a.txt");
    tree.make("b.tmp");
    tree.make("sub/c.txt");
    tree.make("sub/deep/d.txt");
    SearchLocation patterned = searchIn(tree.root());
    patterned.rules.excludeNames = {"*.tmp"};
    patterned.rules.maxDepth = 1;
    SearchLocation inner = searchIn(tree.path("sub"));
    inner.rules.maxDepth = 1;
    const SearchLocation everything = searchIn(tree.root());
    EXPECT_EQ(walk({patterned}, openOptions()).pathSet(),
              (std::multiset<std::string>{tree.path("a.txt"), tree.path("sub/c.txt")}));
    EXPECT_EQ(walk({patterned, everything}, openOptions()).pathSet(),
              (std::multiset<std::string>{tree.path("a.txt"), tree.path("b.tmp"), tree.path("sub/c.txt"),
                                          tree.path("sub/deep/d.txt")}));
    EXPECT_EQ(walk({patterned, inner}, openOptions()).pathSet(),
              (std::multiset<std::string>{tree.path("a.txt"), tree.path("sub/c.txt"),
                                          tree.path("sub/deep/d.txt")}));
}

// /dev/shm is a file system of its own below /dev: staying on /dev's leaves its files out.
TEST(WalkRules, OneFileSystemStaysOnTheLocationsDevice)
{
    struct stat dev {
    }, shm{};
    if (::stat("/dev", &dev) != 0 || ::stat("/dev/shm", &shm) != 0 || dev.st_dev == shm.st_dev)
        GTEST_SKIP() << "/dev/shm is not a file system of its own here";
    TempTree tree(QStringLiteral("/dev/shm/twh-test-XXXXXX"));
    const std::string file = tree.make("f.txt");
    SearchLocation location = searchIn("/dev");
    EXPECT_EQ(walk({location}, openOptions()).pathSet().count(file), 1u);
    location.rules.oneFileSystem = true;
    EXPECT_EQ(walk({location}, openOptions()).pathSet().count(file), 0u);
    EXPECT_EQ(walk({searchIn(tree.root())}, openOptions()).pathSet().count(file), 1u);
}

} // namespace
