// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a name as the file system's own bytes: paths are never turned into text on the way out.
#pragma once

#include <cstdio>
#include <string_view>

namespace twh {

inline void writeBytes(std::FILE* out, std::string_view bytes)
{
    std::fwrite(bytes.data(), 1, bytes.size(), out);
}

} // namespace twh
