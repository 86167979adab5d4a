// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The folders' descriptors the content stage opens files relative to: held up to a budget, one
// per folder however many readers ask at once, let go with the object; and the open by name in
// a held folder keeps every check of the open by path.

#include "engine/folderhandles.h"
#include "platform/regularfile.h"
#include "tests/support/temptree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <thread>
#include <vector>

using namespace twh;
using twh::testing::TempTree;

namespace {

FileStamp stampOf(const std::string& path)
{
    struct ::stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return FileStamp::of(st);
}

} // namespace

TEST(FolderHandles, HeldUpToTheBudgetOncePerFolderAndLetGo)
{
    TempTree tree;
    for (const char* f : {"a/f", "b/f", "c/f"})
        tree.make(f, "bytes");
    auto table = std::make_shared<FolderTable>();
    for (const char* folder : {"a/", "gone/", "b/", "c/"})
        table->add(tree.path(folder));
    const std::size_t freeBefore = descriptorsAvailable();
    {
        FolderHandles handles(table, 2);
        // Eight readers ask for the first folder at once: one descriptor is kept.
        std::vector<std::thread> readers;
        std::vector<int> seen(8, -3);
        for (std::size_t k = 0; k < seen.size(); ++k)
            readers.emplace_back([&, k] { seen[k] = handles.get(0); });
        for (std::thread& t : readers)
            t.join();
        EXPECT_GE(seen[0], 0);
        EXPECT_EQ(std::set<int>(seen.begin(), seen.end()).size(), 1u);
        EXPECT_EQ(handles.get(1), -1) << "a folder that is gone is opened by path";
        EXPECT_GE(handles.get(2), 0);
        EXPECT_EQ(handles.get(3), -1) << "past the budget";
        EXPECT_EQ(handles.get(3), -1);
        EXPECT_EQ(handles.held(), 2u);
        EXPECT_EQ(descriptorsAvailable(), freeBefore - 2);
    }
    EXPECT_EQ(descriptorsAvailable(), freeBefore);
}

// What the open by path refuses, the open by name in the folder refuses too.
TEST(FolderHandles, OpenByNameInAHeldFolderChecksAsTheOpenByPath)
{
    TempTree tree;
    tree.make("d/file", "content");
    tree.make("d/other", "content");
    std::filesystem::create_symlink(tree.path("d/file"), tree.path("d/link"));
    ASSERT_EQ(::mkfifo(tree.path("d/fifo").c_str(), 0600), 0);
    auto table = std::make_shared<FolderTable>();
    table->add(tree.path("d/"));
    FolderHandles handles(table, 4);
    const int folder = handles.get(0);
    ASSERT_GE(folder, 0);
    const FileStamp file = stampOf(tree.path("d/file"));

    struct Case {
        const char* name;
        FileStamp expected;
        bool opens;
        bool changed;
    };
    for (const Case& c :
         {Case{"file", file, true, false}, Case{"other", file, false, true}, Case{"link", {}, false, false},
          Case{"fifo", {}, false, false}, Case{"missing", {}, false, false}}) {
        RegularFile byName;
        RegularFile byPath;
        EXPECT_EQ(byName.openAt(folder, c.name, c.expected), c.opens) << c.name;
        EXPECT_EQ(byPath.open(tree.path(std::string("d/") + c.name), c.expected), c.opens) << c.name;
        EXPECT_EQ(byName.changed(), c.changed) << c.name;
        EXPECT_EQ(byName.error(), byPath.error()) << c.name;
        if (c.opens) {
            char buffer[64];
            EXPECT_EQ(byName.readAt(0, buffer, sizeof buffer), 7) << c.name;
            EXPECT_TRUE(byName.unchanged());
        }
    }
}
