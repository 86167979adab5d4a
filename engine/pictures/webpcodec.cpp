// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/pictures/codecs.h"

#include <algorithm>

#include <webp/decode.h>

namespace twh::codecs {

bool decodeWebp(std::span<const std::uint8_t> bytes, int& width, int& height, GrayPicture& gray,
                std::string& error)
{
    WebPDecoderConfig config;
    if (WebPInitDecoderConfig(&config) == 0 ||
        WebPGetFeatures(bytes.data(), bytes.size(), &config.input) != VP8_STATUS_OK) {
        error = "not a WebP picture libwebp can read";
        return false;
    }
    width = config.input.width;
    height = config.input.height;
    // libwebp scales while it decodes: four times the hash's side is enough for its averages.
    constexpr int Enough = 4 * DecodedPicture::Side;
    const int scaledWidth = std::min(width, Enough);
    const int scaledHeight = std::min(height, Enough);
    config.options.use_scaling = 1;
    config.options.scaled_width = scaledWidth;
    config.options.scaled_height = scaledHeight;
    config.output.colorspace = MODE_RGBA;
    if (WebPDecode(bytes.data(), bytes.size(), &config) != VP8_STATUS_OK) {
        error = "the WebP picture is damaged";
        WebPFreeDecBuffer(&config.output);
        return false;
    }
    const WebPRGBABuffer& rgba = config.output.u.RGBA;
    gray.width = config.output.width;
    gray.height = config.output.height;
    gray.pixels.resize(static_cast<std::size_t>(gray.width) * gray.height);
    for (int y = 0; y < gray.height; ++y) {
        const std::uint8_t* p = rgba.rgba + static_cast<std::size_t>(y) * rgba.stride;
        for (int x = 0; x < gray.width; ++x, p += 4)
            gray.pixels[static_cast<std::size_t>(y) * gray.width + x] = lumaOnWhite(p[0], p[1], p[2], p[3]);
    }
    WebPFreeDecBuffer(&config.output);
    return true;
}

} // namespace twh::codecs
