// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace twh {

// What the grouping needs to know of one picture.
struct PictureKey {
    std::uint64_t hash = 0;   // dctHash
    std::uint64_t pixels = 0; // width times height
    std::uint64_t bytes = 0;  // the file's size
    std::uint64_t centre = 0; // centreHash
    std::uint8_t mean = 0;    // meanLuminance
};

// How far apart the mean luminance of a member and its reference may lie, of 255: a copy
// brightened by 10 % moved it by up to 26 on the test set, the light and dark forms of one
// wallpaper lay 43 to 100 apart (bench/pictures.md).
constexpr int MaxMeanDifference = 36;

struct PictureMember {
    std::size_t index = 0; // into the keys given to groupPictures
    int distance = 0;      // to the group's reference
};

// One group: its reference (the largest picture, in pixels, then in bytes) and the pictures
// within the distance of it, nearest first.
struct PictureGroup {
    std::size_t reference = 0;
    std::vector<PictureMember> members; // the reference not among them; never empty
};

// The groups of similar pictures among `keys`. Pictures are taken largest first (pixels, then
// bytes, then the order given); each one not yet in a group becomes a reference and takes every
// picture not yet in a group whose hash lies within `maxDistance` bits of its own and whose centre
// hash lies within `maxCentreDistance` bits of its centre hash, with a mean luminance within
// MaxMeanDifference of its own. So a picture
// is in at most one group, and every member is near its own reference: A near B near C never
// puts A and C together when they are far apart. Equal hashes of different sizes are near
// (distance 0). A reference that finds nobody forms no group. Groups come in the order of their
// references; a member's ties of distance keep the order given.
// Cost: a BK-tree over the hashes (16 bytes a picture), one radius query per reference, the
// tree made again of the pictures left whenever half of it has been grouped; far below the
// n^2/2 comparisons of all pairs for the small radii of the Similarity setting.
std::vector<PictureGroup> groupPictures(const std::vector<PictureKey>& keys, int maxDistance,
                                        int maxCentreDistance);

} // namespace twh
