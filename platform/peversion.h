// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace twh {

// The file version of a Windows executable (.exe, .dll, .ocx) from its version resource: the
// VS_FIXEDFILEINFO block of RT_VERSION, four 16-bit numbers (major, minor, build, revision).
struct PeFileVersion {
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint16_t build = 0;
    std::uint16_t revision = 0;

    // "5.1.2600.0"
    std::string text() const;
};

// Reads the version from the PE file at `path`: the headers, the section table, the resource
// directory (type RT_VERSION, name 1 or the first name, the first language) and the fixed file
// information, whose signature must be 0xFEEF04BD. Reads only the few hundred bytes it needs,
// with every offset and length checked against the file, so a truncated or malformed file
// gives nullopt, never a crash or a read past the end. A path that is not a regular file gives
// nullopt too.
std::optional<PeFileVersion> readPeFileVersion(const std::string& path);

// The same over an image held in memory: for the tests, which build their executables there.
std::optional<PeFileVersion> parsePeFileVersion(std::string_view image);

} // namespace twh
