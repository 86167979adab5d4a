// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace twh {

// Whether two file names are the same name for "Same Name Files": equal after removing the
// spaces around them and lower-casing. Names are the file system's bytes; valid UTF-8 is
// lower-cased letter by letter (so "É" matches "é"), and a byte that is not valid UTF-8 matches
// only the same byte. Names of ASCII only are compared without any allocation.
bool sameFileName(std::string_view a, std::string_view b);

// The key that sameFileName compares: equal keys exactly when the names match.
std::string fileNameKey(std::string_view name);

} // namespace twh
