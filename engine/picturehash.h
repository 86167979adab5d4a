// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/picturedecoder.h"

#include <bit>
#include <cstdint>

namespace twh {

// The perceptual hash of the picture search: the 64 lowest frequencies (by the sum of their
// two indices, the constant term left out) of the two-dimensional DCT-II of the 32 x 32
// luminance, one bit each, set where the coefficient lies above their median. Scaling,
// recompression, a change of format and a uniform change of brightness move few bits; a crop
// of a few per cent or a small caption moves some more. Cost: about 70,000 multiply-adds.
std::uint64_t dctHash(const DecodedPicture& picture);

// The same hash of the middle of the picture alone (its central 62 % of width and height): the
// picture search's second look at a pair that dctHash finds near. A caption, a watermark or a
// crop changes a picture at its edges and leaves its middle; an emblem on an icon, another
// subject on one background or another frame of a burst changes the middle, which a hash of the
// whole picture weighs no more than a caption (bench/pictures.md).
std::uint64_t centreHash(const DecodedPicture& picture);

// The mean of the 32 x 32 luminance, 0 to 255: what tells the light form of a picture from its
// dark form, which the hashes (orders against a median) do not see.
std::uint8_t meanLuminance(const DecodedPicture& picture);

// The difference hash it was measured against (bench/pictures.md): the luminance averaged down
// to 9 x 8, one bit for each pair of horizontal neighbours, set where the left one is brighter.
std::uint64_t differenceHash(const DecodedPicture& picture);

// Whether a picture is too plain for its hash to mean anything: a picture of one colour, or
// nearly, has DCT coefficients near zero, whose order against their median is noise, so two
// copies of it would be far apart and two different plain pictures near. The picture search
// leaves such pictures out of its groups. The bound, a standard deviation of 2 on the 0-255
// scale of the 32 x 32 luminance, was measured on the test set (bench/pictures.md).
bool isPlainPicture(const DecodedPicture& picture);

// Which hash the picture search keeps in the digest cache (PictureDigestTable's kind): raised
// whenever dctHash, centreHash, isPlainPicture or the decoding under them give other values, so that the
// entries of an earlier release miss instead of answering with a hash of another making.
constexpr int PictureHashKind = 2;

// The number of bits in which two hashes differ. Counted here rather than by std::popcount,
// which on the baseline x86-64 of Debian's compilers is a call into libgcc: the grouping counts
// a distance for each node of the tree a query visits.
inline int hashDistance(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t x = a ^ b;
    x -= (x >> 1) & 0x5555555555555555ull;
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

} // namespace twh
