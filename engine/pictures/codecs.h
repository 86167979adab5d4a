// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/picturedecoder.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace twh::codecs {

// A picture's luminance at some size, row by row, transparency already laid on white.
struct GrayPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Each decodes a whole file held in memory; false with `error` set when it cannot. The size of
// the picture itself goes to `width` and `height`, its luminance (perhaps at a smaller size) to
// `gray`.
bool decodeJpeg(std::span<const std::uint8_t> bytes, int& width, int& height, GrayPicture& gray,
                std::string& error);
bool decodePng(std::span<const std::uint8_t> bytes, int& width, int& height, GrayPicture& gray,
               std::string& error);
bool decodeWebp(std::span<const std::uint8_t> bytes, int& width, int& height, GrayPicture& gray,
                std::string& error);
bool decodeTiff(std::span<const std::uint8_t> bytes, int& width, int& height, GrayPicture& gray,
                std::string& error);
// HEIC (HEVC in a HEIF file) through libheif, the file's own thumbnail when it is large enough.
bool decodeHeif(std::span<const std::uint8_t> bytes, int& width, int& height, GrayPicture& gray,
                std::string& error);
// Whether the first bytes are those of a HEIF file libheif reads.
bool isHeif(std::span<const std::uint8_t> bytes);

// The luminance of `gray` averaged over DecodedPicture::Side x Side cells (each output cell the
// exact area average of the source pixels it covers), into `out`.
void shrinkToSide(const GrayPicture& gray, DecodedPicture& out);

// The BT.601 luminance of an RGBA pixel laid on white.
inline std::uint8_t lumaOnWhite(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    const int y = (r * 299 + g * 587 + b * 114 + 500) / 1000;
    return static_cast<std::uint8_t>((y * a + 255 * (255 - a) + 127) / 255);
}

} // namespace twh::codecs
