// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string_view>

namespace twh {

// How alike two pictures must be to share a group: the largest number of the 64 hash bits in
// which a member may differ from its reference (and those of its middle, maxCentreDistance). The distances
// were chosen on the test set of bench/pictures.md: "High" (the default) finds its resized, recompressed and
// converted copies, crops of 3 % and small captions, and keeps the icons of one theme apart.
enum class Similarity { VeryHigh, High, Medium, Low };

constexpr Similarity DefaultSimilarity = Similarity::High;

constexpr int maxDistance(Similarity similarity)
{
    switch (similarity) {
    case Similarity::VeryHigh:
        return 2;
    case Similarity::High:
        return 8;
    case Similarity::Medium:
        return 12;
    case Similarity::Low:
        return 16;
    }
    return 8;
}

// The largest number of the 64 bits of the centre hash (centreHash) in which a member may
// differ from its reference as well: the second look that keeps apart pictures which differ in
// their middle (an icon's emblem, another subject on one background), measured on the same test
// set.
constexpr int maxCentreDistance(Similarity similarity)
{
    switch (similarity) {
    case Similarity::VeryHigh:
        return 4;
    case Similarity::High:
        return 6;
    case Similarity::Medium:
        return 10;
    case Similarity::Low:
        return 14;
    }
    return 6;
}

// The names twinhound-cli takes for --similarity: "very-high", "high", "medium", "low".
std::optional<Similarity> similarityFromName(std::string_view name);

} // namespace twh
