// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/sizeargument.h"

#include <array>
#include <cctype>
#include <limits>
#include <string>

namespace twh {

namespace {

__extension__ using Wide = unsigned __int128;

// The factor of a unit, or 0 for a text that is none.
std::uint64_t unitFactor(std::string_view unit)
{
    std::string lower;
    for (const char c : unit)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (lower.empty() || lower == "b")
        return 1;
    static constexpr std::string_view letters = "kmgt";
    const std::size_t power = letters.find(lower[0]);
    if (power == std::string_view::npos)
        return 0;
    const std::string_view rest = std::string_view(lower).substr(1);
    std::uint64_t base = 0;
    if (rest.empty() || rest == "ib")
        base = 1024;
    else if (rest == "b")
        base = 1000;
    else
        return 0;
    std::uint64_t factor = 1;
    for (std::size_t k = 0; k <= power; ++k)
        factor *= base;
    return factor;
}

} // namespace

std::optional<std::uint64_t> parseSizeArgument(std::string_view text)
{
    constexpr Wide max = std::numeric_limits<std::uint64_t>::max();
    // More fraction digits than this change no whole byte even in terabytes.
    constexpr std::size_t MaxFractionDigits = 18;
    std::size_t at = 0;
    Wide whole = 0;
    std::size_t wholeDigits = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at, ++wholeDigits) {
        whole = whole * 10 + static_cast<unsigned>(text[at] - '0');
        if (whole > max)
            return std::nullopt;
    }
    Wide fraction = 0;
    Wide fractionScale = 1;
    std::size_t fractionDigits = 0;
    if (at < text.size() && text[at] == '.') {
        for (++at; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
             ++at, ++fractionDigits) {
            if (fractionDigits < MaxFractionDigits) {
                fraction = fraction * 10 + static_cast<unsigned>(text[at] - '0');
                fractionScale *= 10;
            }
        }
        if (fractionDigits == 0)
            return std::nullopt;
    }
    if (wholeDigits == 0 && fractionDigits == 0)
        return std::nullopt;
    const std::uint64_t factor = unitFactor(text.substr(at));
    if (factor == 0)
        return std::nullopt;
    const Wide bytes = whole * factor + fraction * factor / fractionScale;
    if (bytes > max)
        return std::nullopt;
    return static_cast<std::uint64_t>(bytes);
}

} // namespace twh
