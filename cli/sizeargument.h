// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace twh {

// A byte count as the command line takes it: a number, with an optional fraction ("1.5"), and
// an optional unit. K, M, G, T and KiB, MiB, GiB, TiB are powers of 1024; KB, MB, GB, TB powers
// of 1000; B is one byte. Letters in either case. A fraction of a byte left after the unit is
// dropped ("1.1K" is 1126). Every count from 0 to 18446744073709551615 is accepted; nullopt for
// anything else (a bad form, or a count beyond the 64-bit range).
std::optional<std::uint64_t> parseSizeArgument(std::string_view text);

} // namespace twh
