// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/picturedecoder.h"

namespace twh {

// The picture search's decoder: JPEG (libjpeg-turbo), PNG (libpng), WebP (libwebp), TIFF
// (libtiff) and HEIC (libheif with libde265), told apart by their first bytes, whatever the
// file's name. A JPEG is decoded at 1/2, 1/4 or 1/8 of its size by libjpeg itself and in its
// luminance alone, a WebP at a small size by libwebp, a HEIC from its own thumbnail where it
// has one large enough; PNG, TIFF and other HEICs are decoded whole. Stateless: one instance serves every
// thread. Measured against Qt's image readers and libvips in bench/pictures.md.
class CodecPictureDecoder final : public PictureDecoder {
public:
    std::vector<std::string> suffixes() const override;
    bool decode(const RegularFile& file, DecodedPicture& out, std::string& error) const override;
};

} // namespace twh
