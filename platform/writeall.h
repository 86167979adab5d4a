// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

namespace twh {

// Writes every byte of `bytes` to `fd`, again after a short write or a signal. Returns the
// errno of the write that failed, or 0; a write that takes no byte of what is left is ENOSPC
// (a regular file that is full).
int writeAll(int fd, std::string_view bytes);

} // namespace twh
