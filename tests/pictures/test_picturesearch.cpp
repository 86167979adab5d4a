// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/digestcache/digestcache.h"
#include "engine/digestcachehandle.h"
#include "engine/pictures/codecdecoder.h"
#include "engine/picturesearch.h"
#include "tests/support/temptree.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

using namespace twh;
using twh::testing::TempTree;

namespace {

// ImageMagick makes the pictures, so the set is not made by the library that reads it.
void magick(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/convert"), arguments);
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

QString q(const std::string& path)
{
    return QString::fromStdString(path);
}

// The search over one folder, and each group as "reference: member member ..." by file name.
struct Found {
    PictureOutcome outcome;
    std::vector<std::string> groups;
    std::map<std::string, PictureInfo> info;
};

Found search(const TempTree& tree, Similarity similarity = DefaultSimilarity,
             DigestCacheHandle* cache = nullptr)
{
    SearchRequest request;
    request.locations.push_back(SearchLocation{tree.root(), true, true, {}, LocationKind::Searched});
    const CodecPictureDecoder decoder;
    NullHost host;
    Found found;
    request.options.useDigestCache = cache != nullptr;
    found.outcome = runPictureScan(request, similarity, decoder, host, cache);
    const auto& rows = found.outcome.scan.results.rows;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string name = std::filesystem::path(found.outcome.scan.results.fullPath(rows[r]))
                                     .lexically_relative(tree.root())
                                     .string();
        if (r == 0 || rows[r].group != rows[r - 1].group)
            found.groups.push_back(name + ":");
        else
            found.groups.back() += " " + name;
        found.info[name] = found.outcome.pictures[r];
    }
    return found;
}

// A photo stand-in (a seeded plasma fractal) and a drawing of ImageMagick's, each with the
// copies a user keeps of a picture, two icons of one theme that only look alike, and the photo
// with something else in its middle.
class PictureSearchSet : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_tree = new TempTree;
        const TempTree& t = *s_tree;
        t.folder("photo/");
        t.folder("logo/");
        t.folder("icons/");
        magick({"-seed", "3", "-size", "320x240", "plasma:fractal", "-resize", "640x480",
                q(t.path("photo/original.png"))});
        magick({"logo:", q(t.path("logo/original.png"))});
        for (const char* set : {"photo", "logo"}) {
            const QString o = q(t.path(std::string(set) + "/original.png"));
            const auto out = [&](const char* name) { return q(t.path(std::string(set) + "/" + name)); };
            magick({o, "-resize", "50%", out("half.png")});
            magick({o, "-resize", "25%", out("quarter.jpg")});
            magick({o, "-quality", "40", out("q40.jpg")});
            magick({o, "-quality", "80", out("converted.webp")});
            magick({o, "-compress", "lzw", out("converted.tiff")});
            magick({o, "-gravity", "center", "-crop", "97%x97%+0+0", "+repage", out("crop.png")});
            magick({o, "-brightness-contrast", "10x0", out("bright.png")});
            magick({o, "-font", "DejaVu-Sans", "-pointsize", "20", "-fill", "white", "-undercolor",
                    "#00000080", "-gravity", "south", "-annotate", "+0+10", " Holiday 2026 ",
                    out("caption.png")});
        }
        std::filesystem::copy_file(t.path("logo/q40.jpg"), t.path("logo/q40 copy.jpg"));
        // Alike but not a copy: the photo with another subject in its middle.
        t.folder("other/");
        magick({q(t.path("photo/original.png")), "-fill", "#202020", "-draw", "circle 320,240 320,310",
                q(t.path("other/subject.png"))});
        const std::string icons = "/usr/share/icons/Adwaita/512x512/";
        for (const char* icon : {"devices/computer", "devices/printer", "places/user-home"})
            magick({q(icons + icon + ".png"), "-background", "white", "-alpha", "remove", "-alpha", "off",
                    q(t.path(std::string("icons/") + std::filesystem::path(icon).filename().string() +
                             ".png"))});
        magick({"-size", "200x100", "xc:#336699", q(t.path("icons/plain.png"))});
        magick({"-size", "100x50", "xc:#336699", q(t.path("icons/plain small.png"))});
        t.make("icons/notes.jpg", "not a picture at all");
        t.make("icons/notes.txt", "not looked at");
    }
    static void TearDownTestSuite()
    {
        delete s_tree;
        s_tree = nullptr;
    }
    static TempTree* s_tree;
};
TempTree* PictureSearchSet::s_tree = nullptr;

TEST_F(PictureSearchSet, FindsEveryCopyWithItsOriginalAndNothingElse)
{
    const Found found = search(*s_tree);
    ASSERT_EQ(found.groups.size(), 2u) << ::testing::PrintToString(found.groups);
    for (const std::string& group : found.groups) {
        const std::string set = group.substr(0, group.find('/'));
        for (const char* copy : {"original.png", "half.png", "quarter.jpg", "q40.jpg", "converted.webp",
                                 "converted.tiff", "crop.png", "bright.png", "caption.png"})
            EXPECT_NE(group.find(set + "/" + copy), std::string::npos) << copy << " missing in " << group;
        EXPECT_EQ(group.find("icons/"), std::string::npos) << group;
        EXPECT_EQ(group.find("other/"), std::string::npos) << group;
    }
    // The plain pictures are alike but too plain to compare; the text named .jpg is a problem.
    EXPECT_EQ(found.outcome.plainPictures, 2);
    ASSERT_EQ(found.outcome.scan.problems.size(), 1u);
    EXPECT_EQ(found.outcome.scan.problems[0].path, s_tree->path("icons/notes.jpg"));
    EXPECT_EQ(found.outcome.scan.problems[0].kind, ScanProblem::Kind::NotAPicture);
}

TEST_F(PictureSearchSet, RowsCarryPixelSizeFormatDistanceAndByteCopies)
{
    const Found found = search(*s_tree);
    // The reference is the largest in pixels, then in bytes: of the full-size copies the largest
    // file, here the LZW TIFF.
    const auto& rows = found.outcome.scan.results.rows;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const bool first = r == 0 || rows[r].group != rows[r - 1].group;
        EXPECT_EQ(found.outcome.pictures[r].isReference, first);
        if (first)
            continue;
        std::size_t g = r;
        while (g > 0 && rows[g - 1].group == rows[r].group)
            --g;
        const PictureInfo& ref = found.outcome.pictures[g];
        const PictureInfo& member = found.outcome.pictures[r];
        const auto pixels = [](const PictureInfo& p) { return std::uint64_t{p.width} * p.height; };
        EXPECT_GE(pixels(ref), pixels(member));
        if (pixels(ref) == pixels(member)) {
            EXPECT_GE(rows[g].size, rows[r].size);
        }
    }
    const PictureInfo& reference = found.info.at("photo/converted.tiff");
    EXPECT_TRUE(reference.isReference);
    EXPECT_EQ(reference.distance, 0);
    EXPECT_EQ(reference.width, 640u);
    EXPECT_EQ(reference.height, 480u);
    EXPECT_EQ(found.info.at("photo/original.png").format, "png");
    const PictureInfo& quarter = found.info.at("photo/quarter.jpg");
    EXPECT_EQ(quarter.width, 160u);
    EXPECT_EQ(quarter.height, 120u);
    EXPECT_EQ(quarter.format, "jpeg");
    EXPECT_FALSE(quarter.isReference);
    EXPECT_EQ(found.info.at("photo/converted.webp").format, "webp");
    EXPECT_EQ(reference.format, "tiff");
    EXPECT_LE(found.info.at("photo/crop.png").distance, maxDistance(DefaultSimilarity));
    // Two byte copies of one JPEG: neither is the reference's byte copy, and both are found.
    EXPECT_FALSE(found.info.at("logo/q40.jpg").identical);
    EXPECT_FALSE(found.info.at("logo/q40 copy.jpg").identical);
    EXPECT_FALSE(found.info.at("logo/half.png").identical);
}

TEST_F(PictureSearchSet, AByteCopyOfTheReferenceIsMarkedIdentical)
{
    TempTree tree;
    tree.folder("a/");
    std::filesystem::copy_file(s_tree->path("photo/original.png"), tree.path("a/original.png"));
    std::filesystem::copy_file(s_tree->path("photo/original.png"), tree.path("a/same.png"));
    std::filesystem::copy_file(s_tree->path("photo/half.png"), tree.path("a/half.png"));
    const Found found = search(tree);
    ASSERT_EQ(found.groups.size(), 1u);
    const bool firstIsReference = found.info.at("a/original.png").isReference;
    EXPECT_TRUE(found.info.at(firstIsReference ? "a/same.png" : "a/original.png").identical);
    EXPECT_FALSE(found.info.at("a/half.png").identical);
    EXPECT_EQ(found.info.at("a/half.png").width, 320u);
}

TEST_F(PictureSearchSet, AStricterSettingKeepsOnlyTheNearCopies)
{
    const Found found = search(*s_tree, Similarity::VeryHigh);
    for (const auto& [name, info] : found.info)
        EXPECT_LE(info.distance, maxDistance(Similarity::VeryHigh)) << name;
    EXPECT_EQ(found.info.count("photo/half.png"), 1u);
}

// HEIC copies (HEVC in HEIF, as phones write them) join their originals, with their pixel size
// and format: one with a thumbnail inside, as phones store one (decoded from the thumbnail), one without.
TEST_F(PictureSearchSet, HeicCopiesJoinTheirOriginals)
{
    const QString encoder = QStandardPaths::findExecutable(QStringLiteral("heif-enc"));
    if (encoder.isEmpty())
        GTEST_SKIP() << "heif-enc (Debian's libheif-examples) is not installed: no HEIC file to read";
    TempTree tree;
    tree.folder("a/");
    std::filesystem::copy_file(s_tree->path("photo/original.png"), tree.path("a/photo.png"));
    std::filesystem::copy_file(s_tree->path("logo/original.png"), tree.path("a/logo.png"));
    struct Encoding {
        const char* from;
        const char* to;
        QStringList options;
    };
    for (const Encoding& e : {Encoding{"photo/original.png", "a/photo.heic", {"-t", "256"}},
                              Encoding{"logo/original.png", "a/logo.heic", {}}}) {
        QProcess process;
        process.start(encoder, QStringList(e.options)
                                   << "-q"
                                   << "60" << q(s_tree->path(e.from)) << "-o" << q(tree.path(e.to)));
        ASSERT_TRUE(process.waitForFinished(60000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }
    const Found found = search(tree);
    EXPECT_EQ(found.groups.size(), 2u) << ::testing::PrintToString(found.groups);
    for (const char* name : {"a/photo.heic", "a/logo.heic"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(found.info.count(name), 1u) << ::testing::PrintToString(found.groups);
        EXPECT_EQ(found.info.at(name).format, "heic");
        EXPECT_EQ(found.info.at(name).width, 640u);
        EXPECT_EQ(found.info.at(name).height, 480u);
    }
    EXPECT_TRUE(found.outcome.scan.problems.empty());
}

// A digest cache in `folder` on a clock a day ahead, so that the pictures a test has just written
// are old enough to be kept.
DigestCache::Options aheadCacheOptions(const QTemporaryDir& folder)
{
    DigestCache::Options o;
    o.folder = folder.path().toStdString();
    o.clock = [] {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::system_clock::now().time_since_epoch() + std::chrono::hours(24))
            .count();
    };
    o.trustsDevice = [](std::uint64_t) { return true; };
    o.writebackWindowNs = 0;
    return o;
}

// A rescan takes every hash from the digest cache and decodes nothing, with the same groups and
// rows; a picture rewritten since is decoded again, and its new hash is the one grouped.
TEST_F(PictureSearchSet, ARescanTakesItsHashesFromTheDigestCacheAndDecodesOnlyWhatChanged)
{
    TempTree tree;
    tree.folder("a/");
    for (const std::string name :
         {"photo/original.png", "photo/half.png", "logo/original.png", "logo/q40.jpg"}) {
        std::string flat = name;
        std::replace(flat.begin(), flat.end(), '/', '-');
        std::filesystem::copy_file(s_tree->path(name), tree.path("a/" + flat));
    }
    QTemporaryDir cacheFolder;
    DigestCache cache(aheadCacheOptions(cacheFolder));
    ASSERT_TRUE(cache.enabled());
    DigestCacheHandle handle(cache);
    const auto searchWithCache = [&] { return search(tree, DefaultSimilarity, &handle); };
    const Found first = searchWithCache();
    EXPECT_EQ(first.outcome.picturesHashed, 4);
    EXPECT_EQ(first.outcome.hashesReused, 0);
    ASSERT_EQ(first.groups.size(), 2u) << ::testing::PrintToString(first.groups);

    const Found again = searchWithCache();
    EXPECT_EQ(again.outcome.picturesHashed, 0);
    EXPECT_EQ(again.outcome.hashesReused, 4);
    EXPECT_EQ(again.groups, first.groups);
    for (const auto& [name, info] : first.info) {
        SCOPED_TRACE(name);
        const PictureInfo& now = again.info.at(name);
        EXPECT_EQ(std::tie(now.width, now.height, now.format, now.distance, now.isReference),
                  std::tie(info.width, info.height, info.format, info.distance, info.isReference));
    }

    // The photo's half-size copy now holds the logo's.
    std::filesystem::copy_file(s_tree->path("logo/half.png"), tree.path("a/photo-half.png"),
                               std::filesystem::copy_options::overwrite_existing);
    const Found changed = searchWithCache();
    EXPECT_EQ(changed.outcome.picturesHashed, 1);
    EXPECT_EQ(changed.outcome.hashesReused, 3);
    ASSERT_EQ(changed.groups.size(), 1u) << ::testing::PrintToString(changed.groups);
    EXPECT_NE(changed.groups[0].find("a/photo-half.png"), std::string::npos) << changed.groups[0];
    EXPECT_NE(changed.groups[0].find("a/logo-original.png"), std::string::npos) << changed.groups[0];
}

// A damaged cache file costs the search nothing but the decoding: the same groups, every picture
// decoded again, and the outcome says the cache is off.
TEST_F(PictureSearchSet, ADamagedCacheFileIsSaidAndTheSearchDecodesAgain)
{
    TempTree tree;
    tree.folder("a/");
    for (const char* name : {"photo/original.png", "photo/half.png", "logo/original.png", "logo/q40.jpg"})
        std::filesystem::copy_file(s_tree->path(name),
                                   tree.path("a/" + std::filesystem::path(name).parent_path().string() + "-" +
                                             std::filesystem::path(name).filename().string()));
    QTemporaryDir cacheFolder;
    Found first;
    {
        DigestCache cache(aheadCacheOptions(cacheFolder));
        DigestCacheHandle handle(cache);
        first = search(tree, DefaultSimilarity, &handle);
        ASSERT_EQ(first.groups.size(), 2u) << ::testing::PrintToString(first.groups);
    }
    // Every page past the schema's is overwritten.
    const std::string file = cacheFolder.path().toStdString() + "/" + DigestCache::FileName;
    const auto size = std::filesystem::file_size(file);
    ASSERT_GT(size, 4096u);
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekp(4096);
    bytes << std::string(size - 4096, '\x5A');
    bytes.close();

    DigestCache cache(aheadCacheOptions(cacheFolder));
    DigestCacheHandle handle(cache);
    const Found again = search(tree, DefaultSimilarity, &handle);
    EXPECT_EQ(again.groups, first.groups);
    EXPECT_EQ(again.outcome.picturesHashed, 4);
    EXPECT_EQ(again.outcome.hashesReused, 0);
    EXPECT_TRUE(again.outcome.scan.cacheNote.contains(QStringLiteral("damaged")))
        << again.outcome.scan.cacheNote.toStdString();
}

} // namespace
