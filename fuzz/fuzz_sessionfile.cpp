// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzz target for the session reader: any bytes must give a result (never a crash, a hang or
// unbounded memory), and whatever was read must write out and read back unchanged.

#include "session/sessionfile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace twh;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const SessionLoad load = parseSession(bytes);

    // Each location takes a line of at least seven bytes (",,,15\r\n" less the line end).
    if (!load.found || load.linesRead < 0 || load.request.locations.size() * 5 > size)
        __builtin_trap();
    if (load.linesRead > 3 && load.request.locations.size() != static_cast<std::size_t>(load.linesRead - 3))
        __builtin_trap();
    if (load.error && load.error->description.isEmpty())
        __builtin_trap();

    if (checkSessionStorable(load.request))
        return 0;
    const std::string first = sessionText(load.request);
    const SessionLoad again = parseSession(first);
    if (again.error || again.linesRead != 3 + static_cast<int>(load.request.locations.size()))
        __builtin_trap();
    if (sessionText(again.request) != first)
        __builtin_trap();
    return 0;
}
