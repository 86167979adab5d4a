// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/duplicatefolders.h"

#include "scantree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sys/stat.h>

using namespace twh;
using namespace twh::test;
using twh::testing::readAll;
using twh::testing::RecordingHost;
using twh::testing::TempTree;

namespace {

using Content = std::map<std::string, std::string>; // path below the folder -> bytes

// A folder's content by the book: every file below it, by its path from the folder, with its bytes.
Content contentOf(const std::string& folder)
{
    Content content;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            content[entry.path().native().substr(folder.size())] = readAll(entry.path().native());
    return content;
}

std::uint64_t bytesOf(const Content& content)
{
    std::uint64_t bytes = 0;
    for (const auto& [path, data] : content)
        bytes += data.size();
    return bytes;
}

// Every folder that holds a file, compared with every other; a group whose folders all lie
// directly in grouped folders is left out; the largest first.
std::vector<FolderGroup> literalGroups(const std::string& root)
{
    std::vector<std::string> folders{root};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_directory())
            folders.push_back(entry.path().native() + "/");
    std::map<Content, std::vector<std::string>> byContent;
    for (const std::string& folder : folders) {
        const Content content = contentOf(folder);
        if (!content.empty())
            byContent[content].push_back(folder);
    }
    std::set<std::string> grouped;
    for (const auto& [content, members] : byContent)
        if (members.size() > 1)
            grouped.insert(members.begin(), members.end());
    const auto parentOf = [](const std::string& folder) {
        return folder.substr(0, folder.rfind('/', folder.size() - 2) + 1);
    };
    std::vector<FolderGroup> groups;
    for (auto& [content, members] : byContent) {
        if (members.size() < 2)
            continue;
        bool implied = true;
        for (const std::string& member : members)
            implied = implied && member != root && grouped.contains(parentOf(member));
        if (implied)
            continue;
        std::sort(members.begin(), members.end());
        groups.push_back({bytesOf(content), members, {}, {}, {}});
    }
    std::sort(groups.begin(), groups.end(), [](const FolderGroup& a, const FolderGroup& b) {
        return a.bytes != b.bytes ? a.bytes > b.bytes : a.folders.front() < b.folders.front();
    });
    return groups;
}

std::string text(const std::vector<FolderGroup>& groups)
{
    std::string out;
    for (const FolderGroup& g : groups) {
        out += std::to_string(g.bytes) + ":";
        for (const std::string& f : g.folders)
            out += " " + f;
        out += "\n";
    }
    return out;
}

// Random trees built of a few folder shapes copied about, with one file changed, renamed or
// moved here and there, empty files and an extra file: the groups are those of the literal
// comparison of every pair of folders, in its order.
TEST(DuplicateFolders, MatchTheLiteralComparisonOnRandomTrees)
{
    const std::vector<std::vector<std::pair<std::string, std::string>>> shapes{
        {{"a", "1"}, {"b", "22"}},
        {{"a", "1"}, {"sub/b", "22"}},
        {{"x", ""}, {"y", "333"}},
        {{"a", "2"}, {"b", "11"}},
        {{"deep/er/a", "1"}, {"deep/b", "22"}, {"c", ""}},
    };
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 rng(seed);
        TempTree tree;
        const int copies = 3 + static_cast<int>(rng() % 8);
        for (int k = 0; k < copies; ++k) {
            std::string base = "t/";
            for (int level = static_cast<int>(rng() % 3); level > 0; --level)
                base += "p" + std::to_string(rng() % 3) + "/";
            base += "c" + std::to_string(k) + "/";
            for (const auto& [path, bytes] : shapes[rng() % shapes.size()])
                tree.make(base + path, bytes);
            if (rng() % 4 == 0)
                tree.make(base + "extra", std::to_string(rng() % 2));
        }
        RecordingHost host;
        const FolderOutcome outcome =
            findDuplicateFolders(twh::test::request(Method::ByteToByte, {searchIn(tree.path("t"))}), host);
        EXPECT_EQ(text(outcome.groups), text(literalGroups(tree.path("t/")))) << "seed " << seed;
        EXPECT_TRUE(outcome.problems.empty());
    }
}

// A whole copy of a tree is one group: its sub-folders, equal too, are not repeated.
TEST(DuplicateFolders, ACopiedTreeIsOneGroupNotOnePerLevel)
{
    TempTree tree;
    for (const char* copy : {"one/", "two/"}) {
        tree.make(std::string(copy) + "photos/a.jpg", "picture a");
        tree.make(std::string(copy) + "photos/2020/b.jpg", "picture b");
        tree.make(std::string(copy) + "notes.txt", "notes");
    }
    tree.make("three/a.jpg", "picture a");
    tree.make("three/2020/b.jpg", "picture b");
    RecordingHost host;
    const FolderOutcome outcome =
        findDuplicateFolders(twh::test::request(Method::ByteToByte, {searchIn(tree.root())}), host);
    EXPECT_EQ(text(outcome.groups), "23: " + tree.path("one/") + " " + tree.path("two/") + "\n" +
                                        "18: " + tree.path("one/photos/") + " " + tree.path("three/") + " " +
                                        tree.path("two/photos/") + "\n");

    // Each group names the files below its folders, with what the walk saw of each copy.
    const FolderGroup& whole = outcome.groups.at(0);
    EXPECT_EQ(whole.files, (std::vector<std::string>{"notes.txt", "photos/2020/b.jpg", "photos/a.jpg"}));
    ASSERT_EQ(whole.stamps.size(), 6u);
    for (std::size_t f = 0; f < whole.folders.size(); ++f)
        for (std::size_t i = 0; i < whole.files.size(); ++i) {
            struct stat st {};
            ASSERT_EQ(::lstat((whole.folders[f] + whole.files[i]).c_str(), &st), 0);
            EXPECT_EQ(whole.stamp(f, i), FileStamp::of(st)) << whole.folders[f] << whole.files[i];
        }
    EXPECT_EQ(whole.reference, (std::vector<bool>{false, false}));
}

} // namespace

namespace {

// A location inside another (given before or after it) is a folder of the outer one's tree: its
// files are part of the content of the folders above it, as they are when only the outer
// location is searched.
TEST(DuplicateFolders, ALocationInsideAnotherBelongsToItsFolders)
{
    TempTree tree;
    tree.make("t/x/g", "two");
    tree.make("t/x/a/f", "one");
    tree.make("t/z/g", "two");
    tree.make("t/y/f", "one");
    const std::string expected = "3: " + tree.path("t/x/a/") + " " + tree.path("t/y/") + "\n";
    const std::vector<std::vector<const char*>> cases{
        {"t/x", "t/z", "t/y"},
        {"t/x", "t/x/a", "t/z", "t/y"},
        {"t/x/a", "t/x", "t/z", "t/y"},
    };
    for (const std::vector<const char*>& locations : cases) {
        std::vector<SearchLocation> searched;
        std::string label;
        for (const char* location : locations) {
            searched.push_back(searchIn(tree.path(location)));
            label += std::string(location) + " ";
        }
        RecordingHost host;
        const FolderOutcome outcome =
            findDuplicateFolders(twh::test::request(Method::ByteToByte, searched), host);
        EXPECT_EQ(text(outcome.groups), expected) << label;
    }
}

} // namespace
