// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/searchoptions.h"

#include <string>
#include <vector>

namespace twh {

// The searched and reference locations of `request` that "Protect Windows Folders" keeps out
// whole (the location itself, resolved, is a system folder), in the order of the request, as the
// walk reports them: known before the walk starts, so the window can say so first. Empty while
// the option is off. Costs one realpath per location.
std::vector<std::string> protectedSearchLocations(const SearchRequest& request);

} // namespace twh
