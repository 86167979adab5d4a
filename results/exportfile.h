// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <initializer_list>
#include <string_view>

namespace twh {

// Writes `pieces` one after the other as the whole content of the file at `path`, through a
// temporary file that replaces the target only once everything is written, so a failed export
// never leaves a cut file behind. Returns false with the system's reason in `reason`.
bool writeWholeFile(const QString& path, std::initializer_list<std::string_view> pieces, QString& reason);

} // namespace twh
