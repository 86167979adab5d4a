// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/options.h"
#include "session/locationfields.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

namespace twh {
namespace {

CliParse parse(std::initializer_list<const char*> args, const std::string& cwd = "/home/u")
{
    std::vector<const char*> argv{"twinhound-cli"};
    argv.insert(argv.end(), args.begin(), args.end());
    return parseCliOptions(static_cast<int>(argv.size()), argv.data(), cwd);
}

// A location's types: "*.*" for every type, else the list as "[.mp3,.jpg]".
std::string typesText(const SearchLocation& l)
{
    return l.allTypes ? std::string("*.*") : "[" + l.fileTypes.join(',').toStdString() + "]";
}

// A location as "folder|subFolder|types|kind" for compact expectations.
std::vector<std::string> locations(const CliOptions& o)
{
    std::vector<std::string> out;
    for (const SearchLocation& l : o.request.locations) {
        const char* kind = l.isExclusion() ? "excluded" : l.isReference() ? "reference" : "searched";
        out.push_back(l.folder + "|" + subFoldersField(l.subFolders).toStdString() + "|" + typesText(l) +
                      "|" + kind);
    }
    return out;
}

struct LocationCase {
    std::vector<const char*> args;
    std::vector<std::string> expected;
};

class CliOptionsLocations : public ::testing::TestWithParam<LocationCase> {};

TEST_P(CliOptionsLocations, FoldersBecomeAbsoluteNormalLocationsWithTheirOptions)
{
    const LocationCase& c = GetParam();
    std::vector<const char*> argv{"twinhound-cli"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const CliParse p = parseCliOptions(static_cast<int>(argv.size()), argv.data(), "/home/u");
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(locations(p.options), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliOptionsLocations,
    ::testing::Values(
        LocationCase{{"Music"}, {"/home/u/Music|Yes|*.*|searched"}},
        LocationCase{{"/a//b/../c/", "./d"}, {"/a/c|Yes|*.*|searched", "/home/u/d|Yes|*.*|searched"}},
        LocationCase{{"--no-subfolders", "--types", ".mp3;.jpg", "/m"}, {"/m|No|[.mp3,.jpg]|searched"}},
        // "*.*" alone is every type; in a list it is one more part, and empty parts stay. The
        // last --types counts, and exclusions take none.
        LocationCase{{"--types=*.*", "/m"}, {"/m|Yes|*.*|searched"}},
        LocationCase{{"--types", ".mp3;;*.*;", "/m"}, {"/m|Yes|[.mp3,,*.*,]|searched"}},
        LocationCase{{"--types", ".mp3", "--types=.jpg", "/m", "--reference", "/r", "--exclude", "/m/x"},
                     {"/m|Yes|[.jpg]|searched", "/r|Yes|[.jpg]|reference", "/m/x|Yes|*.*|excluded"}},
        LocationCase{{"--types", ".mp3", "--types", "*.*", "/m"}, {"/m|Yes|*.*|searched"}},
        // An extension without its dot gets one; patterns keep their star.
        LocationCase{{"--types", "txt;.jpg;*.png;", "/m"}, {"/m|Yes|[.txt,.jpg,*.png,]|searched"}},
        // Exclusions follow the searched folders, whatever their place on the line.
        LocationCase{{"--exclude", "/a/tmp", "/a", "--exclude=../x"},
                     {"/a|Yes|*.*|searched", "/a/tmp|Yes|*.*|excluded", "/home/x|Yes|*.*|excluded"}},
        // Reference folders follow the searched ones and take their options; alone they are enough.
        LocationCase{{"--reference", "Old", "--no-subfolders", "/a", "--reference=/r"},
                     {"/a|No|*.*|searched", "/home/u/Old|No|*.*|reference", "/r|No|*.*|reference"}},
        LocationCase{{"--reference", "/r"}, {"/r|Yes|*.*|reference"}},
        // After "--" a name that starts with "-" is a folder.
        LocationCase{{"--", "-odd"}, {"/home/u/-odd|Yes|*.*|searched"}},
        LocationCase{{"/"}, {"/|Yes|*.*|searched"}}));

TEST(CliOptions, MethodsFlagsAndExports)
{
    const CliParse p =
        parse({"--method=crc", "--hidden", "--no-protect", "--no-cache", "-0", "--csv", "out.csv", "/a"});
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.options.request.options.method, Method::Crc32);
    EXPECT_TRUE(p.options.request.options.includeHidden);
    EXPECT_FALSE(p.options.request.options.protect);
    EXPECT_FALSE(p.options.request.options.useDigestCache);
    EXPECT_TRUE(p.options.nulSeparated);
    EXPECT_EQ(p.options.csvPath, "/home/u/out.csv"); // made absolute, as the folders are

    const CliParse defaults = parse({"/a"});
    EXPECT_EQ(defaults.options.request.options.method, Method::ByteToByte);
    EXPECT_TRUE(defaults.options.request.options.protect);
    EXPECT_FALSE(defaults.options.request.options.includeHidden);
    EXPECT_TRUE(defaults.options.request.options.useDigestCache);
    EXPECT_FALSE(defaults.options.nulSeparated);
}

struct ErrorCase {
    std::vector<const char*> args;
    std::string error;
};

class CliOptionsErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(CliOptionsErrors, BadUsageSaysWhatIsWrong)
{
    const ErrorCase& c = GetParam();
    std::vector<const char*> argv{"twinhound-cli"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const CliParse p = parseCliOptions(static_cast<int>(argv.size()), argv.data(), "/home/u");
    EXPECT_EQ(p.error, c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliOptionsErrors,
    ::testing::Values(
        ErrorCase{{}, "no folder to search (see --help)"},
        ErrorCase{{"--method", "md5", "/a"}, "unknown method 'md5' (byte, crc, name or zero)"},
        ErrorCase{{"--frobnicate", "/a"}, "unknown option '--frobnicate'"},
        ErrorCase{{"/a", "--csv"}, "--csv needs a value"},
        ErrorCase{{"--hidden=1", "/a"}, "unknown option '--hidden=1'"},
        ErrorCase{{"--walk-only", "--csv", "x.csv", "/a"}, "--walk-only finds no results to export"},
        ErrorCase{{"--session", "s.twh", "/a"},
                  "--session takes no folder and no search option (the session holds them)"},
        ErrorCase{{"--types", ".mp3", "--session", "s.twh"},
                  "--session takes no folder and no search option (the session holds them)"},
        ErrorCase{{"--types=", "/a"}, "--types needs extensions such as .mp3;.jpg"},
        ErrorCase{{""}, "an empty folder name"},
        ErrorCase{{"--max-depth", "-1", "/a"}, "--max-depth needs a number of folder levels, such as 0 or 2"},
        ErrorCase{{"--max-depth=2x", "/a"}, "--max-depth needs a number of folder levels, such as 0 or 2"},
        ErrorCase{{"--exclude-name=", "/a"}, "--exclude-name needs a pattern such as '*.tmp'"},
        ErrorCase{{"--from", "-", "--session", "s.twh"},
                  "--session takes no folder and no search option (the session holds them)"}));

// The walk's options go to every searched and reference location, never to an exclusion.
TEST(CliOptions, WalkRulesGoToEverySearchedLocation)
{
    const CliParse p =
        parse({"--exclude-name", "*.tmp", "--exclude-path=*/node_modules", "--exclude-name", "x",
               "--max-depth", "3", "--one-file-system", "/a", "--reference", "/r", "--exclude", "/a/x"});
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_EQ(p.options.request.locations.size(), 3u);
    for (std::size_t i = 0; i < 2; ++i) {
        const WalkRules& rules = p.options.request.locations[i].rules;
        EXPECT_EQ(rules.excludeNames, (std::vector<std::string>{"*.tmp", "x"}));
        EXPECT_EQ(rules.excludePaths, (std::vector<std::string>{"*/node_modules"}));
        EXPECT_EQ(rules.maxDepth, 3);
        EXPECT_TRUE(rules.oneFileSystem);
    }
    EXPECT_TRUE(p.options.request.locations[2].rules.excludeNames.empty());
    EXPECT_TRUE(parse({"--from", "list"}).ok()); // a list alone is enough
}

TEST(CliOptions, HelpNeedsNothingElse)
{
    const CliParse p = parse({"--help"});
    EXPECT_TRUE(p.ok());
    EXPECT_TRUE(p.options.help);
}

// The acting options and the keep rules they need: ordered rules, "~/" after inside:, and the
// combinations that cannot go together.
TEST(CliActing, OrderedRulesHomeFolderAndTheAction)
{
    ::setenv("HOME", "/home/me", 1);
    const CliParse p = parse({"--keep", "inside:~/Backup/,newest", "--trash", "--dry-run", "/a"});
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_EQ(p.options.keep.size(), 2u);
    EXPECT_EQ(p.options.keep[0].folder, "/home/me/Backup");
    EXPECT_EQ(p.options.keep[1].rule, KeepRule::Newest);
    EXPECT_EQ(p.options.act, FileOperationKind::Trash);
    EXPECT_TRUE(p.options.dryRun);
    EXPECT_EQ(parse({"--keep", "inside:rel", "--summary", "/a"}).options.keep[0].folder, "/home/u/rel");
    EXPECT_EQ(parse({"--keep=first", "--clone", "--yes", "/a"}).options.act, FileOperationKind::Clone);
}

class CliActingErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(CliActingErrors, SayWhatIsWrong)
{
    const ErrorCase& c = GetParam();
    std::vector<const char*> argv{"twinhound-cli"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(parseCliOptions(static_cast<int>(argv.size()), argv.data(), "/home/u").error, c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliActingErrors,
    ::testing::Values(
        ErrorCase{{"--trash", "/a"}, "--trash needs --keep RULE (the file each group keeps)"},
        ErrorCase{{"--keep=first", "--trash", "--link", "/a"},
                  "only one of --trash, --delete, --link and --clone"},
        ErrorCase{{"--keep=first", "--delete", "-0", "/a"},
                  "--delete prints what it does, not a list: it does not go with --json, --summary, "
                  "--omit-kept or -0"},
        ErrorCase{{"--dry-run", "/a"}, "--dry-run needs --trash, --delete, --link or --clone"},
        ErrorCase{{"--keep=first", "--yes", "--omit-kept", "/a"},
                  "--yes needs --trash, --delete, --link or --clone"},
        ErrorCase{{"--keep=first", "--link", "--method=name", "/a"},
                  "--link does not go with --method name: files that share a name are not copies"},
        ErrorCase{{"--keep=first", "--omit-kept", "--method=name", "/a"},
                  "--keep lists files to remove, and files that share a name (--method name) are not copies"},
        ErrorCase{{"--keep=first", "--json", "--method=name", "/a"},
                  "--keep lists files to remove, and files that share a name (--method name) are not copies"},
        ErrorCase{
            {"--keep=newest,largest", "--omit-kept", "/a"},
            "unknown rule 'newest,largest' (newest, oldest, shortest-path, longest-path, no-copy-suffix, "
            "first or inside:DIR, one or more separated by ',')"}));

} // namespace
} // namespace twh
