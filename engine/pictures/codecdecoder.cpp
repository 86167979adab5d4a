// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/pictures/codecdecoder.h"

#include "engine/pictures/codecs.h"
#include "platform/regularfile.h"

#include <cerrno>
#include <cstring>

namespace twh {

namespace {

enum class Format { Unknown, Jpeg, Png, Webp, Tiff, Heif };

Format sniff(std::span<const std::uint8_t> b)
{
    const auto starts = [&](std::initializer_list<std::uint8_t> magic, std::size_t at = 0) {
        return b.size() >= at + magic.size() &&
               std::equal(magic.begin(), magic.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
    };
    if (starts({0xFF, 0xD8, 0xFF}))
        return Format::Jpeg;
    if (starts({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}))
        return Format::Png;
    if (starts({'R', 'I', 'F', 'F'}) && starts({'W', 'E', 'B', 'P'}, 8))
        return Format::Webp;
    if (starts({'I', 'I', 42, 0}) || starts({'M', 'M', 0, 42}))
        return Format::Tiff;
    if (codecs::isHeif(b))
        return Format::Heif;
    return Format::Unknown;
}

} // namespace

std::vector<std::string> CodecPictureDecoder::suffixes() const
{
    return {"jpg", "jpeg", "jpe", "jfif", "png", "webp", "tif", "tiff", "heic", "heif"};
}

bool CodecPictureDecoder::decode(const RegularFile& file, DecodedPicture& out, std::string& error) const
{
    std::vector<std::uint8_t> bytes(file.size());
    const std::int64_t read = file.readAt(0, bytes.data(), bytes.size());
    if (read != static_cast<std::int64_t>(bytes.size())) {
        error = read < 0 ? std::strerror(file.error()) : "the file was shorter than when it was opened";
        return false;
    }
    codecs::GrayPicture gray;
    int width = 0;
    int height = 0;
    bool ok = false;
    switch (sniff(bytes)) {
    case Format::Jpeg:
        ok = codecs::decodeJpeg(bytes, width, height, gray, error);
        out.format = "jpeg";
        break;
    case Format::Png:
        ok = codecs::decodePng(bytes, width, height, gray, error);
        out.format = "png";
        break;
    case Format::Webp:
        ok = codecs::decodeWebp(bytes, width, height, gray, error);
        out.format = "webp";
        break;
    case Format::Tiff:
        ok = codecs::decodeTiff(bytes, width, height, gray, error);
        out.format = "tiff";
        break;
    case Format::Heif:
        ok = codecs::decodeHeif(bytes, width, height, gray, error);
        out.format = "heic";
        break;
    case Format::Unknown:
        error = "not a JPEG, PNG, WebP, TIFF or HEIC picture";
        return false;
    }
    if (!ok || width <= 0 || height <= 0 || gray.width <= 0 || gray.height <= 0)
        return false;
    out.width = width;
    out.height = height;
    codecs::shrinkToSide(gray, out);
    return true;
}

} // namespace twh
