// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "results/exporttypes.h"

#include <string>
#include <string_view>

namespace twh {

// Writes an export of one file to `path` whole, as writeWholeFile does, and tells how it went:
// Written with the path, or Failed with the system's reason.
ExportOutcome writeExportFile(const std::string& path, std::string_view text);

} // namespace twh
