// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Windows executables made in memory, for the tests of the version lookup.
#include <cstdint>
#include <string>

namespace twh::stagetest {

// A minimal Windows executable: headers, one ".rsrc" section holding a resource tree
// RT_VERSION / 1 / 0x409 and a VS_VERSIONINFO block with the fixed file information.
inline std::string buildPe(bool pe32plus, std::uint16_t major, std::uint16_t minor, std::uint16_t build,
                           std::uint16_t revision, std::uint32_t signature = 0xFEEF04BD,
                           std::uint32_t rsrcRaw = 0x200)
{
    std::string img(rsrcRaw + 0x200, '\0');
    const auto put16 = [&](std::size_t at, std::uint16_t v) {
        img[at] = static_cast<char>(v & 0xFF);
        img[at + 1] = static_cast<char>(v >> 8);
    };
    const auto put32 = [&](std::size_t at, std::uint32_t v) {
        put16(at, static_cast<std::uint16_t>(v & 0xFFFF));
        put16(at + 2, static_cast<std::uint16_t>(v >> 16));
    };
    img[0] = 'M';
    img[1] = 'Z';
    put32(0x3C, 0x40);
    img.replace(0x40, 4, std::string("PE\0\0", 4));
    const std::size_t coff = 0x44;
    put16(coff, pe32plus ? 0x8664 : 0x14C);
    put16(coff + 2, 1); // one section
    const std::uint16_t optionalSize = pe32plus ? 240 : 224;
    put16(coff + 16, optionalSize);
    put16(coff + 18, 0x0102);
    const std::size_t opt = coff + 20;
    put16(opt, pe32plus ? 0x20B : 0x10B);
    const std::size_t countAt = opt + (pe32plus ? 108 : 92);
    const std::size_t dirs = opt + (pe32plus ? 112 : 96);
    put32(countAt, 16);
    const std::uint32_t rsrcRva = 0x1000;
    put32(dirs + 2 * 8, rsrcRva);
    put32(dirs + 2 * 8 + 4, 0x100);
    const std::size_t section = opt + optionalSize;
    img.replace(section, 8, std::string(".rsrc\0\0\0", 8));
    put32(section + 8, 0x100);    // virtual size
    put32(section + 12, rsrcRva); // virtual address
    put32(section + 16, 0x200);   // raw size
    put32(section + 20, rsrcRaw); // raw offset

    const std::size_t r = rsrcRaw;
    put16(r + 14, 1); // root: one id entry
    put32(r + 16, 16);
    put32(r + 20, 0x80000000u | 0x18);
    put16(r + 0x18 + 14, 1); // type directory
    put32(r + 0x18 + 16, 1);
    put32(r + 0x18 + 20, 0x80000000u | 0x30);
    put16(r + 0x30 + 14, 1); // name directory: language 0x409, a data entry
    put32(r + 0x30 + 16, 0x409);
    put32(r + 0x30 + 20, 0x48);
    put32(r + 0x48, rsrcRva + 0x58); // data entry: RVA and size
    put32(r + 0x48 + 4, 92);
    const std::size_t v = r + 0x58;
    put16(v, 92);
    put16(v + 2, 52);
    put16(v + 4, 0);
    const char16_t key[] = u"VS_VERSION_INFO";
    for (std::size_t i = 0; i < 15; ++i)
        put16(v + 6 + 2 * i, static_cast<std::uint16_t>(key[i]));
    const std::size_t fixed = v + 40;
    put32(fixed, signature);
    put32(fixed + 4, 0x00010000);
    put32(fixed + 8, (std::uint32_t(major) << 16) | minor);
    put32(fixed + 12, (std::uint32_t(build) << 16) | revision);
    return img;
}

} // namespace twh::stagetest
