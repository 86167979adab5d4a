// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/pictures/codecs.h"

#include <algorithm>
#include <cstring>

#include <tiffio.h>

namespace twh::codecs {

namespace {

// libtiff reads through these procedures from the file's bytes in memory.
struct Memory {
    std::span<const std::uint8_t> bytes;
    toff_t at = 0;
};

tmsize_t readProc(thandle_t h, void* buffer, tmsize_t size)
{
    auto* m = static_cast<Memory*>(h);
    const auto left = static_cast<tmsize_t>(m->bytes.size() - std::min<toff_t>(m->at, m->bytes.size()));
    const tmsize_t n = std::min(size, left);
    if (n > 0)
        std::memcpy(buffer, m->bytes.data() + m->at, static_cast<std::size_t>(n));
    m->at += static_cast<toff_t>(std::max<tmsize_t>(n, 0));
    return n;
}
tmsize_t writeProc(thandle_t, void*, tmsize_t)
{
    return -1;
}
toff_t seekProc(thandle_t h, toff_t offset, int whence)
{
    auto* m = static_cast<Memory*>(h);
    if (whence == SEEK_CUR)
        offset += m->at;
    else if (whence == SEEK_END)
        offset += m->bytes.size();
    m->at = offset;
    return offset;
}
int closeProc(thandle_t)
{
    return 0;
}
toff_t sizeProc(thandle_t h)
{
    return static_cast<Memory*>(h)->bytes.size();
}
int mapProc(thandle_t, void**, toff_t*)
{
    return 0;
}
void unmapProc(thandle_t, void*, toff_t) {}

void quietHandler(const char*, const char*, va_list) {}

} // namespace

bool decodeTiff(std::span<const std::uint8_t> bytes, int& width, int& height, GrayPicture& gray,
                std::string& error)
{
    // libtiff's warnings and errors go to stderr unless told otherwise; the reason the user sees
    // is ours. The handlers are the library's global state: set once, to the same quiet ones.
    static const bool silenced = [] {
        TIFFSetWarningHandler(quietHandler);
        TIFFSetErrorHandler(quietHandler);
        return true;
    }();
    (void)silenced;
    Memory memory{bytes, 0};
    TIFF* tiff = TIFFClientOpen("picture", "rm", &memory, readProc, writeProc, seekProc, closeProc, sizeProc,
                                mapProc, unmapProc);
    if (tiff == nullptr) {
        error = "not a TIFF picture libtiff can read";
        return false;
    }
    std::uint32_t w = 0;
    std::uint32_t h = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &h);
    std::vector<std::uint32_t> rgba(static_cast<std::size_t>(w) * h);
    // Any TIFF (strips or tiles, any colour model libtiff knows) as RGBA, top row first.
    const bool ok =
        w > 0 && h > 0 && TIFFReadRGBAImageOriented(tiff, w, h, rgba.data(), ORIENTATION_TOPLEFT, 0) != 0;
    TIFFClose(tiff);
    if (!ok) {
        error = "the TIFF picture is damaged or of a kind libtiff cannot read";
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    gray.width = width;
    gray.height = height;
    gray.pixels.resize(rgba.size());
    for (std::size_t i = 0; i < rgba.size(); ++i) {
        const std::uint32_t p = rgba[i];
        gray.pixels[i] =
            lumaOnWhite(static_cast<std::uint8_t>(TIFFGetR(p)), static_cast<std::uint8_t>(TIFFGetG(p)),
                        static_cast<std::uint8_t>(TIFFGetB(p)), static_cast<std::uint8_t>(TIFFGetA(p)));
    }
    return true;
}

} // namespace twh::codecs
