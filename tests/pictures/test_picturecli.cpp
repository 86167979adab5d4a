// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// twinhound-cli --similar-pictures, run as a user runs it: the groups, the JSON fields, and a
// removal only with --keep and --not-copies, through the plan of every other method.
#include "tests/support/clirun.h"
#include "tests/support/temptree.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>

#include <filesystem>

using twh::testing::TempTree;

namespace {

using twh::testing::CliRun;
using twh::testing::runCli;

void convertPicture(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/convert"), arguments);
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

// A photo stand-in, a half-size JPEG and a WebP of it, and an icon that is none of them.
class PictureCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto p = [&](const char* name) { return QString::fromStdString(tree.path(name)); };
        convertPicture(
            {"-seed", "5", "-size", "200x150", "plasma:fractal", "-resize", "400x300", p("photo.png")});
        convertPicture({p("photo.png"), "-resize", "50%", "-quality", "85", p("small.jpg")});
        convertPicture({p("photo.png"), "-quality", "80", p("photo.webp")});
        convertPicture({"/usr/share/icons/Adwaita/512x512/devices/printer.png", "-background", "white",
                        "-alpha", "remove", p("printer.png")});
    }
    QStringList args(QStringList options) const { return options << QString::fromStdString(tree.root()); }
    TempTree tree;
};

TEST_F(PictureCli, PrintsTheGroupLargestFirstAsTheOtherMethodsDo)
{
    const CliRun run = runCli(args({"--similar-pictures", "--no-cache"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string first = run.out.substr(0, run.out.find('\n'));
    // The largest in pixels, then in bytes: the PNG before the WebP of the same size.
    EXPECT_EQ(first, tree.path("photo.png"));
    EXPECT_NE(run.out.find(tree.path("photo.webp") + "\n"), std::string::npos);
    EXPECT_NE(run.out.find(tree.path("small.jpg") + "\n"), std::string::npos);
    EXPECT_EQ(run.out.find("printer"), std::string::npos);
    EXPECT_NE(run.err.find("Duplicates : 2"), std::string::npos) << run.err;
}

TEST_F(PictureCli, JsonGivesPixelSizeFormatAndDistance)
{
    const CliRun run = runCli(args({"--similar-pictures", "--json", "--similarity", "medium"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonObject doc = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    const QJsonArray groups = doc["groups"].toArray();
    ASSERT_EQ(groups.size(), 1);
    const QJsonArray files = groups[0].toObject()["files"].toArray();
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(files[0].toObject()["distance"].toInt(), 0);
    for (const QJsonValue& value : files) {
        const QJsonObject file = value.toObject();
        const bool small = file["path"].toString().endsWith("small.jpg");
        EXPECT_EQ(file["width"].toInt(), small ? 200 : 400);
        EXPECT_EQ(file["height"].toInt(), small ? 150 : 300);
        EXPECT_LE(file["distance"].toInt(), 12);
        EXPECT_FALSE(file["byte_copy"].toBool());
        EXPECT_EQ(file["format"].toString(), small                                      ? "jpeg"
                                             : file["path"].toString().endsWith("webp") ? "webp"
                                                                                        : "png");
    }
}

struct PictureCliRefusal {
    QStringList options;
    std::string error;
};

class PictureCliRefusals : public ::testing::TestWithParam<PictureCliRefusal> {};

TEST_P(PictureCliRefusals, NoRemovalListWithoutNotCopies)
{
    TempTree tree;
    const CliRun run = runCli(QStringList(GetParam().options) << QString::fromStdString(tree.root()));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "twinhound-cli: " + GetParam().error + "\n");
    EXPECT_EQ(run.out, "");
}

const char* const NeedsNotCopies = "--keep would remove pictures that are only similar, not copies: give "
                                   "--not-copies to list or act on them all the same";

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureCliRefusals,
    ::testing::Values(
        PictureCliRefusal{{"--similar-pictures", "--keep", "first", "--omit-kept"}, NeedsNotCopies},
        PictureCliRefusal{{"--similar-pictures", "--keep", "first", "--json"}, NeedsNotCopies},
        PictureCliRefusal{{"--similar-pictures", "--keep", "first", "--summary"}, NeedsNotCopies},
        PictureCliRefusal{{"--similar-pictures", "--keep", "first", "--trash", "--yes"}, NeedsNotCopies},
        PictureCliRefusal{{"--similar-pictures", "--not-copies", "--keep", "first", "--link"},
                          "--link does not go with --similar-pictures: similar pictures are not copies"},
        PictureCliRefusal{{"--similar-pictures", "--not-copies", "--keep", "first", "--clone"},
                          "--clone does not go with --similar-pictures: similar pictures are not copies"},
        PictureCliRefusal{{"--not-copies", "--keep", "first", "--omit-kept"},
                          "--not-copies goes with --similar-pictures"},
        PictureCliRefusal{{"--similarity", "low"}, "--similarity goes with --similar-pictures"},
        PictureCliRefusal{{"--similar-pictures", "--similarity", "exact"},
                          "unknown similarity 'exact' (very-high, high, medium or low)"},
        PictureCliRefusal{{"--similar-pictures", "--unique", "--reference", "/"},
                          "--unique and --similar-pictures are two searches: give one"},
        PictureCliRefusal{{"--similar-pictures", "--method", "crc"},
                          "--similar-pictures is a search of its own and takes no --method"}));

TEST_F(PictureCli, NotCopiesListsAndTrashesThroughThePlan)
{
    const CliRun listed =
        runCli(args({"--similar-pictures", "--not-copies", "--keep", "first", "--omit-kept"}));
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_EQ(listed.out.find("photo.png"), std::string::npos) << "the reference is kept";
    EXPECT_NE(listed.out.find(tree.path("small.jpg")), std::string::npos);

    const CliRun dry =
        runCli(args({"--similar-pictures", "--not-copies", "--keep", "first", "--trash", "--dry-run"}));
    ASSERT_EQ(dry.exitCode, 0) << dry.err;
    EXPECT_NE(dry.out.find("keep   " + tree.path("photo.png")), std::string::npos) << dry.out;
    EXPECT_NE(dry.out.find("trash  " + tree.path("small.jpg")), std::string::npos) << dry.out;
    EXPECT_TRUE(std::filesystem::exists(tree.path("small.jpg")));

    const CliRun trashed =
        runCli(args({"--similar-pictures", "--not-copies", "--keep", "first", "--trash", "--yes"}));
    ASSERT_EQ(trashed.exitCode, 0) << trashed.err;
    EXPECT_NE(trashed.err.find("2 files moved to the Trash, 0 refused"), std::string::npos) << trashed.err;
    EXPECT_FALSE(std::filesystem::exists(tree.path("small.jpg")));
    EXPECT_FALSE(std::filesystem::exists(tree.path("photo.webp")));
    EXPECT_TRUE(std::filesystem::exists(tree.path("photo.png")));
    EXPECT_TRUE(std::filesystem::exists(tree.path("printer.png")));
}

} // namespace
