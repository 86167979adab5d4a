// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/uniquename.h"

#include <cerrno>

namespace twh {

namespace {

// Position of the dot that starts the extension, or npos. The extension is the part from the
// last dot, unless everything before that dot is dots (".bashrc", "..x"): such a name has none.
std::size_t extensionDot(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return dot;
    if (name.find_first_not_of('.') >= dot)
        return std::string_view::npos;
    return dot;
}

} // namespace

std::string numberedName(std::string_view name, int n)
{
    if (n <= 1)
        return std::string(name);
    const std::size_t dot = extensionDot(name);
    const std::string_view stem = dot == std::string_view::npos ? name : name.substr(0, dot);
    const std::string_view extension = dot == std::string_view::npos ? std::string_view() : name.substr(dot);
    std::string result;
    result.reserve(name.size() + 8);
    result.append(stem);
    result.append(" (");
    result.append(std::to_string(n));
    result.append(")");
    result.append(extension);
    return result;
}

FreeNameResult placeUnderFreeName(std::string_view name, const std::function<int(const std::string&)>& attempt,
                                  int maxAttempts)
{
    FreeNameResult result;
    result.error = EEXIST;
    for (int n = 1; n <= maxAttempts; ++n) {
        std::string candidate = numberedName(name, n);
        const int error = attempt(candidate);
        if (error == EEXIST)
            continue;
        result.error = error;
        result.name = std::move(candidate);
        return result;
    }
    return result;
}

} // namespace twh
