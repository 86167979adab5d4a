// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/pictures/codecs.h"

#include <algorithm>
#include <cmath>

namespace twh::codecs {

namespace {

// For each output cell of one axis, the source pixels it covers and the share of each.
struct Span {
    int first = 0;
    std::vector<double> weights;
};

std::vector<Span> spans(int source, int cells)
{
    std::vector<Span> out(static_cast<std::size_t>(cells));
    const double step = double(source) / cells;
    for (int c = 0; c < cells; ++c) {
        const double from = c * step;
        const double to = (c + 1) * step;
        Span& s = out[static_cast<std::size_t>(c)];
        s.first = std::min(source - 1, static_cast<int>(std::floor(from)));
        for (int p = s.first; p < source && p < to; ++p)
            s.weights.push_back(std::min<double>(p + 1, to) - std::max<double>(p, from));
    }
    return out;
}

} // namespace

void shrinkToSide(const GrayPicture& gray, DecodedPicture& out)
{
    constexpr int Side = DecodedPicture::Side;
    const std::vector<Span> columns = spans(gray.width, Side);
    const std::vector<Span> rows = spans(gray.height, Side);
    // Columns first, row by row of the source, then the rows of that.
    std::vector<double> narrow(static_cast<std::size_t>(gray.height) * Side);
    for (int y = 0; y < gray.height; ++y) {
        const std::uint8_t* line = gray.pixels.data() + static_cast<std::size_t>(y) * gray.width;
        for (int c = 0; c < Side; ++c) {
            const Span& s = columns[static_cast<std::size_t>(c)];
            double sum = 0;
            double total = 0;
            for (std::size_t i = 0; i < s.weights.size(); ++i) {
                sum += s.weights[i] * line[s.first + static_cast<int>(i)];
                total += s.weights[i];
            }
            narrow[static_cast<std::size_t>(y) * Side + c] = sum / total;
        }
    }
    for (int r = 0; r < Side; ++r) {
        const Span& s = rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < Side; ++c) {
            double sum = 0;
            double total = 0;
            for (std::size_t i = 0; i < s.weights.size(); ++i) {
                sum +=
                    s.weights[i] * narrow[static_cast<std::size_t>(s.first + static_cast<int>(i)) * Side + c];
                total += s.weights[i];
            }
            out.luminance[static_cast<std::size_t>(r) * Side + c] =
                static_cast<std::uint8_t>(std::clamp(std::lround(sum / total), 0L, 255L));
        }
    }
}

} // namespace twh::codecs
