// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/pictures/codecs.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace twh::codecs {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to
// decodeJpeg, which then destroys the decompressor. Nothing with a destructor lives between the
// setjmp and the jump.
struct ErrorManager {
    jpeg_error_mgr base{};
    std::jmp_buf back{};
    char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void errorExit(j_common_ptr info)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->back, 1);
}

void quiet(j_common_ptr /*info*/, int /*level*/) {}

// The largest of libjpeg's scales 1/1, 1/2, 1/4 and 1/8 that keeps both sides at least Side.
unsigned denominatorFor(JDIMENSION width, JDIMENSION height)
{
    unsigned denominator = 8;
    while (denominator > 1 && (width / denominator < unsigned(DecodedPicture::Side) ||
                               height / denominator < unsigned(DecodedPicture::Side)))
        denominator /= 2;
    return denominator;
}

} // namespace

bool decodeJpeg(std::span<const std::uint8_t> bytes, int& width, int& height, GrayPicture& gray,
                std::string& error)
{
    jpeg_decompress_struct info{};
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = errorExit;
    errors.base.emit_message = quiet;
    // Everything the jump may skip is set up before it: the rows go straight into `gray`.
    std::vector<std::uint8_t> cmyk;
    if (setjmp(errors.back) != 0) {
        error = errors.message;
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    width = static_cast<int>(info.image_width);
    height = static_cast<int>(info.image_height);
    info.scale_num = 1;
    info.scale_denom = denominatorFor(info.image_width, info.image_height);
    // The luminance alone (no colour conversion, no chroma upsampling), except for CMYK, which
    // libjpeg cannot turn into grey.
    const bool fourChannels = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = fourChannels ? JCS_CMYK : JCS_GRAYSCALE;
    jpeg_start_decompress(&info);
    gray.width = static_cast<int>(info.output_width);
    gray.height = static_cast<int>(info.output_height);
    gray.pixels.resize(static_cast<std::size_t>(gray.width) * gray.height);
    if (fourChannels)
        cmyk.resize(static_cast<std::size_t>(gray.width) * 4);
    // Photoshop writes CMYK JPEGs inverted and says so in its Adobe marker; libjpeg keeps it.
    const bool inverted = info.saw_Adobe_marker;
    while (info.output_scanline < info.output_height) {
        std::uint8_t* row = gray.pixels.data() + static_cast<std::size_t>(info.output_scanline) * gray.width;
        JSAMPROW target = fourChannels ? cmyk.data() : row;
        jpeg_read_scanlines(&info, &target, 1);
        if (!fourChannels)
            continue;
        for (int x = 0; x < gray.width; ++x) {
            int c = cmyk[4 * x];
            int m = cmyk[4 * x + 1];
            int y = cmyk[4 * x + 2];
            int k = cmyk[4 * x + 3];
            if (!inverted) {
                c = 255 - c;
                m = 255 - m;
                y = 255 - y;
                k = 255 - k;
            }
            row[x] =
                lumaOnWhite(static_cast<std::uint8_t>(c * k / 255), static_cast<std::uint8_t>(m * k / 255),
                            static_cast<std::uint8_t>(y * k / 255), 255);
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace twh::codecs
