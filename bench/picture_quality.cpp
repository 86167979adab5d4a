// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The picture search's recall and precision on the test set of picture-testset.sh, for the DCT
// hash and the difference hash, at every distance up to 20, and for the groups the search forms
// at each Similarity setting (a plain program, not a Google Benchmark):
//   build/bench/picture_quality SET
// Recall: the derived copies found within the distance of their original (per kind of copy).
// Unrelated pairs: two originals, or two look-alikes of one set (OUT/alike/SET).

#include "engine/picturehash.h"
#include "engine/pictures/codecdecoder.h"
#include "engine/picturesearch.h"
#include "platform/regularfile.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

using namespace twh;
namespace fs = std::filesystem;

namespace {

struct Hashes {
    std::uint64_t dct = 0;
    std::uint64_t difference = 0;
    bool plain = false;
    DecodedPicture picture;
};

bool decodeFile(const CodecPictureDecoder& decoder, const std::string& path, DecodedPicture& picture)
{
    RegularFile file;
    std::string error;
    if (!file.open(path) || !decoder.decode(file, picture, error)) {
        std::fprintf(stderr, "cannot read %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

bool hashFile(const CodecPictureDecoder& decoder, const std::string& path, Hashes& out)
{
    if (!decodeFile(decoder, path, out.picture))
        return false;
    out = {dctHash(out.picture), differenceHash(out.picture), isPlainPicture(out.picture), out.picture};
    return true;
}

// Two look-alikes whose small decodings agree to one grey level everywhere are one picture under
// two names (Adwaita ships some icons twice, a few pixels apart), not a pair that should differ.
bool samePicture(const DecodedPicture& a, const DecodedPicture& b)
{
    for (std::size_t i = 0; i < a.luminance.size(); ++i)
        if (std::abs(int(a.luminance[i]) - int(b.luminance[i])) > 1)
            return false;
    return true;
}

struct PairSet {
    std::map<std::string, std::vector<std::array<int, 2>>> derived; // kind -> distances (dct, difference)
    std::vector<std::array<int, 2>> unrelated;
};

void pairTable(const PairSet& pairs)
{
    for (int h = 0; h < 2; ++h) {
        std::printf("\n%s hash: recall of each kind and false pairs among %zu unrelated pairs\n",
                    h == 0 ? "DCT" : "Difference", pairs.unrelated.size());
        std::printf("dist");
        for (const auto& [kind, d] : pairs.derived)
            std::printf(" %8s", kind.c_str());
        std::printf("   all  false  precision\n");
        for (int t = 0; t <= 20; ++t) {
            std::printf("%4d", t);
            std::size_t found = 0;
            std::size_t total = 0;
            for (const auto& [kind, d] : pairs.derived) {
                const auto n = std::count_if(d.begin(), d.end(), [&](const auto& x) { return x[h] <= t; });
                found += static_cast<std::size_t>(n);
                total += d.size();
                std::printf(" %8.3f", double(n) / double(d.size()));
            }
            const auto fp = std::count_if(pairs.unrelated.begin(), pairs.unrelated.end(),
                                          [&](const auto& x) { return x[h] <= t; });
            std::printf(" %5.3f %6ld %9.4f\n", double(found) / double(total), static_cast<long>(fp),
                        double(found) / double(found + static_cast<std::size_t>(fp)));
        }
    }
}

// The groups the search forms at each setting. Over the originals and their copies: a copy is
// found when it shares its original's group, and a member from another original than its
// reference's is wrong. Over each set of look-alikes alone: every member of a group is wrong.
struct GroupCounts {
    std::size_t copies = 0, found = 0, hardCopies = 0, hardFound = 0, right = 0, wrong = 0, plain = 0,
                plainCopies = 0;
};

GroupCounts countGroups(const std::string& folder, bool alike, Similarity s,
                        const CodecPictureDecoder& decoder)
{
    SearchRequest request;
    request.locations.push_back(SearchLocation{folder + "/", true, true, {}, LocationKind::Searched});
    NullHost host;
    const PictureOutcome out = runPictureScan(request, s, decoder, host);
    const auto& rows = out.scan.results.rows;
    GroupCounts c;
    c.plain = static_cast<std::size_t>(out.plainPictures);
    const auto origin = [&](const ResultRow& row) {
        return alike ? out.scan.results.fullPath(row) : out.scan.results.folderOf(row);
    };
    std::map<std::string, std::uint32_t> groupOfOriginal;
    for (const ResultRow& row : rows)
        if (row.name == "original.png")
            groupOfOriginal[origin(row)] = row.group;
    // The copies of an original too plain to compare are counted apart: the search leaves them out.
    std::map<fs::path, bool> plainness;
    const auto plainOriginal = [&](const fs::path& original) {
        const auto known = plainness.find(original);
        if (known != plainness.end())
            return known->second;
        RegularFile file;
        DecodedPicture picture;
        std::string error;
        return plainness[original] = file.open(original.string()) && decoder.decode(file, picture, error) &&
                                     isPlainPicture(picture);
    };
    if (!alike)
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file() || entry.path().filename() == "original.png")
                continue;
            if (plainOriginal(entry.path().parent_path() / "original.png")) {
                ++c.plainCopies;
                continue;
            }
            const bool hard = entry.path().stem() == "crop" || entry.path().stem() == "caption";
            ++(hard ? c.hardCopies : c.copies);
        }
    for (std::size_t a = 0; a < rows.size(); ++a) {
        if (a > 0 && rows[a].group == rows[a - 1].group) {
            std::size_t reference = a;
            while (reference > 0 && rows[reference - 1].group == rows[a].group)
                --reference;
            DecodedPicture member;
            DecodedPicture lead;
            const bool same = alike && decodeFile(decoder, out.scan.results.fullPath(rows[a]), member) &&
                              decodeFile(decoder, out.scan.results.fullPath(rows[reference]), lead) &&
                              samePicture(member, lead);
            ++(same || origin(rows[a]) == origin(rows[reference]) ? c.right : c.wrong);
        }
        if (alike || rows[a].name == "original.png")
            continue;
        const auto g = groupOfOriginal.find(origin(rows[a]));
        if (g != groupOfOriginal.end() && g->second == rows[a].group) {
            const std::string stem = fs::path(rows[a].name).stem();
            ++((stem == "crop" || stem == "caption") ? c.hardFound : c.found);
        }
    }
    return c;
}

void groupTable(const std::string& set, const CodecPictureDecoder& decoder)
{
    std::printf(
        "\nGroups of the search (copies: recall of the resized, recompressed and converted copies and of "
        "crop and caption; wrong members: in groups of the originals, and of each set of look-alikes)\n");
    for (const Similarity s : {Similarity::VeryHigh, Similarity::High, Similarity::Medium, Similarity::Low}) {
        const GroupCounts o = countGroups(set + "/originals", false, s, decoder);
        std::printf("max distance %2d, middle %2d: recall %.3f (%zu/%zu), crop and caption %.3f (%zu/%zu), "
                    "right members %zu, "
                    "wrong %zu, %zu too plain (%zu copies of plain originals left out);",
                    maxDistance(s), maxCentreDistance(s), double(o.found) / double(o.copies), o.found,
                    o.copies, double(o.hardFound) / double(o.hardCopies), o.hardFound, o.hardCopies, o.right,
                    o.wrong, o.plain, o.plainCopies);
        std::size_t wrong = o.wrong;
        for (const auto& alike : fs::directory_iterator(set + "/alike")) {
            const GroupCounts a = countGroups(alike.path().string(), true, s, decoder);
            std::printf(" %s %zu wrong,", alike.path().filename().c_str(), a.wrong);
            wrong += a.wrong;
        }
        std::printf(" precision %.4f\n", double(o.right) / double(o.right + wrong));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: picture_quality SET\n");
        return 1;
    }
    const std::string set = argv[1];
    const CodecPictureDecoder decoder;
    PairSet pairs;
    std::vector<Hashes> originals;
    for (const auto& folder : fs::directory_iterator(set + "/originals")) {
        Hashes original;
        // Plain originals are left out, as the search leaves them out.
        if (!hashFile(decoder, (folder.path() / "original.png").string(), original) || original.plain)
            continue;
        originals.push_back(original);
        for (const auto& file : fs::directory_iterator(folder.path())) {
            if (file.path().filename() == "original.png")
                continue;
            Hashes copy;
            if (!hashFile(decoder, file.path().string(), copy))
                continue;
            pairs.derived[file.path().filename().string()].push_back(
                {hashDistance(original.dct, copy.dct), hashDistance(original.difference, copy.difference)});
        }
    }
    const auto unrelated = [&](const std::vector<Hashes>& all) {
        for (std::size_t a = 0; a < all.size(); ++a)
            for (std::size_t b = a + 1; b < all.size(); ++b)
                if (!samePicture(all[a].picture, all[b].picture))
                    pairs.unrelated.push_back({hashDistance(all[a].dct, all[b].dct),
                                               hashDistance(all[a].difference, all[b].difference)});
    };
    unrelated(originals);
    for (const auto& alike : fs::directory_iterator(set + "/alike")) {
        std::vector<Hashes> members;
        for (const auto& file : fs::directory_iterator(alike.path())) {
            Hashes h;
            if (hashFile(decoder, file.path().string(), h) && !h.plain)
                members.push_back(h);
        }
        unrelated(members);
    }
    pairTable(pairs);
    groupTable(set, decoder);
    return 0;
}
