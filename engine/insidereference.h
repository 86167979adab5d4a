// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/searchoptions.h"

#include <string>
#include <vector>

namespace twh {

// The searched locations of `request` that lie wholly inside a reference location: the same
// folder or one below a reference location that takes its sub-folders, every type, so that every
// file the searched location could give is a reference file. Such a location gives no group of
// its own (a group wholly inside reference locations is not shown), and none of its files is
// ever marked or changed; the window and the command line say so before the walk. In the order
// of the request, as the user gave them. Costs one realpath per location.
std::vector<std::string> searchedInsideReference(const SearchRequest& request);

} // namespace twh
