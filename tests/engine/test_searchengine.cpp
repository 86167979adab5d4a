// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "helper_stagefixture.h"
#include "pefixture.h"

#include "engine/crcctrl.h"
#include "engine/searchengine.h"
#include "platform/peversion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

using namespace twh;
using namespace twh::stagetest;

namespace {

TEST(PeVersion, ReadsTheFixedFileVersionOfPe32AndPe32Plus)
{
    const auto v32 = parsePeFileVersion(buildPe(false, 5, 1, 2600, 0));
    ASSERT_TRUE(v32);
    EXPECT_EQ(v32->text(), "5.1.2600.0");
    const auto v64 = parsePeFileVersion(buildPe(true, 10, 0, 19041, 65535));
    ASSERT_TRUE(v64);
    EXPECT_EQ(v64->text(), "10.0.19041.65535");
    EXPECT_FALSE(parsePeFileVersion(buildPe(false, 1, 2, 3, 4, 0x12345678))); // wrong signature
    EXPECT_FALSE(parsePeFileVersion("MZ"));
    EXPECT_FALSE(parsePeFileVersion("plain text, not an executable at all, long enough to have offsets"));
}

TEST(PeVersion, MalformedImagesGiveNoVersionAndNeverReadOutside)
{
    const std::string good = buildPe(false, 1, 2, 3, 4);
    // Every truncation: either no version or the right one (bytes past the block are not needed).
    for (std::size_t len = 0; len < good.size(); ++len) {
        const auto v = parsePeFileVersion(std::string_view(good.data(), len));
        if (v) {
            EXPECT_EQ(v->text(), "1.2.3.4") << len;
        }
    }
    // Random corruption of header and resource bytes: any answer but a crash (the sanitizer
    // build checks the reads).
    std::mt19937 rng(7);
    for (int round = 0; round < 3000; ++round) {
        std::string bad = good;
        const int flips = 1 + static_cast<int>(rng() % 4);
        for (int f = 0; f < flips; ++f) {
            const std::size_t at = rng() % 0x2F0;
            bad[at] = static_cast<char>(rng() & 0xFF);
        }
        (void)parsePeFileVersion(bad);
    }
}

TEST(GetFileVersion, TruncatedExecutablesOnDiskGiveNoVersion)
{
    Tree tree;
    const std::string good = buildPe(true, 1, 2, 3, 4);
    for (std::size_t len = 0; len < good.size(); len += 37) {
        const std::string v =
            GetFileVersion(tree.make("cut" + std::to_string(len) + ".exe", good.substr(0, len)));
        EXPECT_TRUE(v == "N/A" || v == "1.2.3.4") << len << ' ' << v;
    }
    EXPECT_EQ(GetFileVersion(tree.make("whole.exe", good)), "1.2.3.4");
    // A resource tree that straddles the first 4 KiB block of the file.
    EXPECT_EQ(GetFileVersion(tree.make("straddle.exe", buildPe(false, 6, 5, 4, 3, 0xFEEF04BD, 0xFD0))),
              "6.5.4.3");
}

TEST(GetFileVersion, LooksUpOnlyExecutableExtensionsInAnyCase)
{
    Tree tree;
    const std::string pe = buildPe(false, 5, 1, 2600, 0);
    EXPECT_EQ(GetFileVersion(tree.make("a.exe", pe)), "5.1.2600.0");
    EXPECT_EQ(GetFileVersion(tree.make("B.EXE", pe)), "5.1.2600.0");
    EXPECT_EQ(GetFileVersion(tree.make("c.Dll", pe)), "5.1.2600.0");
    EXPECT_EQ(GetFileVersion(tree.make("d.ocx", pe)), "5.1.2600.0");
    EXPECT_EQ(GetFileVersion(tree.make("a.exe.bak", pe)), "N/A");
    EXPECT_EQ(GetFileVersion(tree.make("a.bin", pe)), "N/A");
    EXPECT_EQ(GetFileVersion(tree.make("text.exe", "MZ but nothing else")), "N/A");
    EXPECT_EQ(GetFileVersion(tree.path("missing.exe")), "N/A");
    EXPECT_FALSE(hasVersionExtension("/x/a.exe.bak"));
    EXPECT_TRUE(hasVersionExtension("/x/SETUP.EXE"));
}

struct CompareCase {
    const char* name;
    std::string a, b; // contents; "<missing>", "<dir>", "<link>" for other things
    int expected;
};

class CompareFilesCases : public ::testing::TestWithParam<CompareCase> {};

std::string makeThing(Tree& tree, const std::string& rel, const std::string& what, const std::string& other)
{
    if (what == "<missing>")
        return tree.path(rel);
    if (what == "<dir>") {
        std::filesystem::create_directories(tree.path(rel));
        return tree.path(rel);
    }
    if (what == "<link>") {
        const std::string target = tree.make(rel + ".target", other);
        std::filesystem::create_symlink(target, tree.path(rel));
        return tree.path(rel);
    }
    return tree.make(rel, what);
}

TEST_P(CompareFilesCases, Result)
{
    const CompareCase& c = GetParam();
    Tree tree;
    const std::string a = makeThing(tree, "a", c.a, c.b);
    const std::string b = makeThing(tree, ".hidden-b", c.b, c.a); // a hidden file is a file
    EXPECT_EQ(CompareFiles(a, b), c.expected);
    EXPECT_EQ(referenceCompareFiles(a, b), c.expected);
}

std::string filled(std::size_t n, char fill, std::size_t changeAt = std::string::npos)
{
    std::string s(n, fill);
    if (changeAt != std::string::npos)
        s[changeAt] = static_cast<char>(fill + 1);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompareFilesCases,
    ::testing::Values(CompareCase{"empty", "", "", 1}, CompareCase{"same", "hello", "hello", 1},
                      CompareCase{"differ", "hello", "hellO", 0}, CompareCase{"length", "hello", "hello!", 0},
                      CompareCase{"tail2500", filled(2500, 'x'), filled(2500, 'x', 2499), 0},
                      CompareCase{"block1000", filled(1000, 'x'), filled(1000, 'x', 999), 0},
                      CompareCase{"big", filled(300000, 'q'), filled(300000, 'q'), 1},
                      CompareCase{"bigmiddle", filled(300000, 'q'), filled(300000, 'q', 150000), 0},
                      CompareCase{"missing", "abc", "<missing>", -1}, CompareCase{"dir", "abc", "<dir>", -1},
                      CompareCase{"symlink", "abc", "<link>", -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CrcCtrl, GivesEightUpperCaseHexDigitsOfCrc32)
{
    Tree tree;
    CrcCtrl ctrl;
    ASSERT_TRUE(ctrl.computeFile(tree.make("check", "123456789")));
    EXPECT_EQ(ctrl.crcText(), "CBF43926");
    ASSERT_TRUE(ctrl.computeFile(tree.make("empty", "")));
    EXPECT_EQ(ctrl.crcText(), "00000000");
    EXPECT_FALSE(ctrl.computeFile(tree.path("missing")));
    EXPECT_EQ(ctrl.crcText(), "");
    // Larger than one read buffer.
    ASSERT_TRUE(ctrl.computeFile(tree.make("big", std::string(700000, 'z'))));
    EXPECT_EQ(ctrl.crcText().size(), 8);
}

TEST(CrcCtrl, CrcComparesTextsAndUnreadableFilesMatchNothing)
{
    Tree tree;
    const std::string a = tree.make("a", "same content");
    const std::string b = tree.make(".b", "same content");
    const std::string c = tree.make("c", "other content");
    EXPECT_TRUE(CRC(a, b));
    EXPECT_FALSE(CRC(a, c));
    EXPECT_FALSE(CRC(a, tree.path("missing")));
    EXPECT_FALSE(CRC(tree.path("missing"), tree.path("missing2")));
}

} // namespace
