// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/picturehash.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace twh {

namespace {

constexpr int Side = DecodedPicture::Side;
// The highest frequency index the 64 hashed coefficients reach: the sums 1 to 9 of the two
// indices give 54 coefficients, the first ten of sum 10 the rest.
constexpr int Frequencies = 11;
constexpr int HashBits = 64;

// The side of the middle of the picture that centreHash() hashes: 20 of the 32 luminance pixels
// (62 %), measured on the test set (bench/pictures.md) against 12 and 16.
constexpr int CentreSide = 20;
constexpr int CentreFrom = (Side - CentreSide) / 2;

using CosineTable = std::array<std::array<double, Side>, Frequencies>;

// cos((2x + 1) u pi / 2N) for N = side, the DCT-II basis; scale factors are left out, since only
// the order of the coefficients against their median counts.
CosineTable makeCosines(int side)
{
    CosineTable t{};
    for (int u = 0; u < Frequencies; ++u)
        for (int x = 0; x < side; ++x)
            t[u][x] = std::cos((2.0 * x + 1.0) * u * std::numbers::pi / (2.0 * side));
    return t;
}

const CosineTable& cosines(int side)
{
    static const CosineTable whole = makeCosines(Side);
    static const CosineTable centre = makeCosines(CentreSide);
    return side == Side ? whole : centre;
}

// The (row frequency, column frequency) pairs of the hash, lowest first.
const std::array<std::pair<int, int>, HashBits>& hashedFrequencies()
{
    static const auto pairs = [] {
        std::array<std::pair<int, int>, HashBits> out{};
        int n = 0;
        for (int sum = 1; n < HashBits; ++sum)
            for (int u = 0; u <= sum && n < HashBits; ++u)
                out[n++] = {u, sum - u};
        return out;
    }();
    return pairs;
}

std::uint64_t bitsAboveMedian(const std::array<double, HashBits>& values)
{
    std::array<double, HashBits> sorted = values;
    std::nth_element(sorted.begin(), sorted.begin() + HashBits / 2, sorted.end());
    const double median = sorted[HashBits / 2];
    std::uint64_t hash = 0;
    for (int i = 0; i < HashBits; ++i)
        if (values[i] > median)
            hash |= std::uint64_t{1} << i;
    return hash;
}

} // namespace

namespace {

// The hash bits of the square of `side` luminance pixels whose top left corner is (from, from).
std::uint64_t squareHash(const DecodedPicture& picture, int from, int side)
{
    const CosineTable& cos = cosines(side);
    // Rows first: rowDct[y][v] = sum over x of pixel(x, y) cos_v(x).
    std::array<std::array<double, Frequencies>, Side> rowDct{};
    for (int y = 0; y < side; ++y) {
        const std::uint8_t* row = picture.luminance.data() + static_cast<std::size_t>(y + from) * Side + from;
        for (int v = 0; v < Frequencies; ++v) {
            double sum = 0;
            for (int x = 0; x < side; ++x)
                sum += row[x] * cos[v][x];
            rowDct[y][v] = sum;
        }
    }
    std::array<double, HashBits> coefficients{};
    int i = 0;
    for (const auto& [u, v] : hashedFrequencies()) {
        double sum = 0;
        for (int y = 0; y < side; ++y)
            sum += rowDct[y][v] * cos[u][y];
        coefficients[i++] = sum;
    }
    return bitsAboveMedian(coefficients);
}

} // namespace

std::uint64_t dctHash(const DecodedPicture& picture)
{
    return squareHash(picture, 0, Side);
}

std::uint64_t centreHash(const DecodedPicture& picture)
{
    return squareHash(picture, CentreFrom, CentreSide);
}

std::uint8_t meanLuminance(const DecodedPicture& picture)
{
    unsigned sum = 0;
    for (const std::uint8_t v : picture.luminance)
        sum += v;
    return static_cast<std::uint8_t>((sum + picture.luminance.size() / 2) / picture.luminance.size());
}

bool isPlainPicture(const DecodedPicture& picture)
{
    double sum = 0;
    double squares = 0;
    for (const std::uint8_t v : picture.luminance) {
        sum += v;
        squares += double(v) * v;
    }
    const double n = double(picture.luminance.size());
    const double variance = squares / n - (sum / n) * (sum / n);
    constexpr double PlainDeviation = 2.0;
    return variance < PlainDeviation * PlainDeviation;
}

std::uint64_t differenceHash(const DecodedPicture& picture)
{
    // Area averages of 9 columns by 8 rows: each output cell covers Side/9 by Side/8 input
    // pixels, the ones it covers in part weighed by the part.
    constexpr int Columns = 9;
    constexpr int Rows = 8;
    std::array<std::array<double, Columns>, Rows> cells{};
    const auto weight = [](int pixel, double from, double to) {
        return std::max(0.0, std::min<double>(pixel + 1, to) - std::max<double>(pixel, from));
    };
    for (int r = 0; r < Rows; ++r) {
        const double y0 = double(r) * Side / Rows;
        const double y1 = double(r + 1) * Side / Rows;
        for (int c = 0; c < Columns; ++c) {
            const double x0 = double(c) * Side / Columns;
            const double x1 = double(c + 1) * Side / Columns;
            double sum = 0;
            for (int y = static_cast<int>(y0); y < Side && y < y1; ++y)
                for (int x = static_cast<int>(x0); x < Side && x < x1; ++x)
                    sum += weight(y, y0, y1) * weight(x, x0, x1) *
                           picture.luminance[static_cast<std::size_t>(y) * Side + x];
            cells[r][c] = sum;
        }
    }
    std::uint64_t hash = 0;
    int bit = 0;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c + 1 < Columns; ++c, ++bit)
            if (cells[r][c] > cells[r][c + 1])
                hash |= std::uint64_t{1} << bit;
    return hash;
}

} // namespace twh
