// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace twh {

class RegularFile;

// A picture decoded small for its perceptual hash: the luminance of the whole picture scaled to
// Side x Side (the aspect is not kept), row by row, transparency laid on white, with the size
// and format of the picture itself.
struct DecodedPicture {
    static constexpr int Side = 32;
    int width = 0;
    int height = 0;
    std::string format; // lower case, as the decoder names it: "jpeg", "png", "webp", "tiff"
    std::array<std::uint8_t, static_cast<std::size_t>(Side) * Side> luminance{};
};

// How the picture search reads pictures. The search reads no picture format itself: the window
// and the command line hand in the decoder (engine/pictures, the codec libraries), and a test
// may hand in one of its own. decode() is called from several threads at once, each with its
// own file.
class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;
    // The file name suffixes (lower case, without the dot) of the formats it reads; the search
    // looks only at files that end in one of them.
    virtual std::vector<std::string> suffixes() const = 0;
    // Decodes the open file from its start into `out`; false with `error` set (a short reason the
    // user can read) when the file is no picture it can read.
    virtual bool decode(const RegularFile& file, DecodedPicture& out, std::string& error) const = 0;
};

} // namespace twh
