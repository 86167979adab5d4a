// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/similarity.h"

namespace twh {

std::optional<Similarity> similarityFromName(std::string_view name)
{
    if (name == "very-high")
        return Similarity::VeryHigh;
    if (name == "high")
        return Similarity::High;
    if (name == "medium")
        return Similarity::Medium;
    if (name == "low")
        return Similarity::Low;
    return std::nullopt;
}

} // namespace twh
