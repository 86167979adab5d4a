// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/pictures/codecs.h"

#include <libheif/heif.h>

#include <memory>

namespace twh::codecs {

namespace {

struct ContextFree {
    void operator()(heif_context* c) const { heif_context_free(c); }
};
struct HandleFree {
    void operator()(heif_image_handle* h) const { heif_image_handle_release(h); }
};
struct ImageFree {
    void operator()(heif_image* i) const { heif_image_release(i); }
};
using Handle = std::unique_ptr<heif_image_handle, HandleFree>;

// A thumbnail the file carries (phones store one of a few hundred pixels) when it is large
// enough for the hash's averages: decoding it costs a fraction of the picture's.
Handle usableThumbnail(heif_image_handle* primary)
{
    constexpr int Enough = 4 * DecodedPicture::Side;
    const int count = heif_image_handle_get_number_of_thumbnails(primary);
    if (count <= 0)
        return nullptr;
    std::unique_ptr<heif_item_id[]> ids(new heif_item_id[static_cast<std::size_t>(count)]);
    heif_image_handle_get_list_of_thumbnail_IDs(primary, ids.get(), count);
    for (int i = 0; i < count; ++i) {
        heif_image_handle* thumbnail = nullptr;
        if (heif_image_handle_get_thumbnail(primary, ids[i], &thumbnail).code != heif_error_Ok)
            continue;
        Handle held(thumbnail);
        if (heif_image_handle_get_width(thumbnail) >= Enough &&
            heif_image_handle_get_height(thumbnail) >= Enough)
            return held;
    }
    return nullptr;
}

} // namespace

bool isHeif(std::span<const std::uint8_t> bytes)
{
    return bytes.size() >= 12 &&
           heif_check_filetype(bytes.data(), static_cast<int>(std::min<std::size_t>(bytes.size(), 64))) ==
               heif_filetype_yes_supported;
}

bool decodeHeif(std::span<const std::uint8_t> bytes, int& width, int& height, GrayPicture& gray,
                std::string& error)
{
    const std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
    heif_image_handle* primary = nullptr;
    if (!context ||
        heif_context_read_from_memory_without_copy(context.get(), bytes.data(), bytes.size(), nullptr).code !=
            heif_error_Ok ||
        heif_context_get_primary_image_handle(context.get(), &primary).code != heif_error_Ok) {
        error = "not a HEIF picture libheif can read";
        return false;
    }
    const Handle main(primary);
    width = heif_image_handle_get_width(primary);
    height = heif_image_handle_get_height(primary);
    const Handle thumbnail = usableThumbnail(primary);
    heif_image* decoded = nullptr;
    if (heif_decode_image(thumbnail ? thumbnail.get() : primary, &decoded, heif_colorspace_RGB,
                          heif_chroma_interleaved_RGBA, nullptr)
            .code != heif_error_Ok) {
        error = "the HEIF picture is damaged, or its codec is not installed";
        return false;
    }
    const std::unique_ptr<heif_image, ImageFree> image(decoded);
    int stride = 0;
    const std::uint8_t* plane = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
    gray.width = heif_image_get_width(decoded, heif_channel_interleaved);
    gray.height = heif_image_get_height(decoded, heif_channel_interleaved);
    if (plane == nullptr || gray.width <= 0 || gray.height <= 0) {
        error = "the HEIF picture is damaged";
        return false;
    }
    gray.pixels.resize(static_cast<std::size_t>(gray.width) * gray.height);
    for (int y = 0; y < gray.height; ++y) {
        const std::uint8_t* p = plane + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < gray.width; ++x, p += 4)
            gray.pixels[static_cast<std::size_t>(y) * gray.width + x] = lumaOnWhite(p[0], p[1], p[2], p[3]);
    }
    return true;
}

} // namespace twh::codecs
