// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <cstdint>

namespace twh {

// The progress texts of the comparison stages and of the result loading.

// 100 / total x done rounded to one decimal, halves away from zero: "42.5". Empty for total 0.
QString progressPercent(std::int64_t done, std::int64_t total);

// "Searching for duplicates...(17/40) 42.5%"
QString duplicatesStatusText(std::int64_t done, std::int64_t total);
// "Searching for same name files...(17/40) 42.5%"
QString sameNamesStatusText(std::int64_t done, std::int64_t total);
// The caption while the window is minimised: "42.5% (17/40)"
QString minimisedProgressCaption(std::int64_t done, std::int64_t total);

// "Loading Searched Result..." and "Loading Searched Result...(500/1234)"
QString loadingStatusText();
QString loadingStatusText(std::int64_t done, std::int64_t total);

} // namespace twh
