// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/pictures/codecs.h"

#include <vector>

#include <png.h>

namespace twh::codecs {

bool decodePng(std::span<const std::uint8_t> bytes, int& width, int& height, GrayPicture& gray,
               std::string& error)
{
    // libpng's simplified reader turns every kind of PNG (palette, grey, 16 bits) into 8-bit
    // sRGB with alpha. Its own grey output is computed in linear light, which would give a PNG
    // another luminance than the same picture as JPEG: the luminance is taken here instead.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    gray.width = width;
    gray.height = height;
    gray.pixels.resize(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < gray.pixels.size(); ++i)
        gray.pixels[i] = lumaOnWhite(rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2], rgba[4 * i + 3]);
    return true;
}

} // namespace twh::codecs
