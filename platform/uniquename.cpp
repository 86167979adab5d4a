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

bool validUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        unsigned min = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            min = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            min = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            min = 0x10000;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        unsigned code = lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// `text` cut to at most `bytes`; a valid UTF-8 text is cut before a whole character.
std::string_view cutTo(std::string_view text, std::size_t bytes, bool utf8)
{
    if (text.size() <= bytes)
        return text;
    std::size_t end = bytes;
    if (utf8)
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
    return text.substr(0, end);
}

} // namespace

std::string numberedName(std::string_view name, int n, std::size_t maxBytes)
{
    const std::string number = n <= 1 ? std::string() : " (" + std::to_string(n) + ")";
    if (number.empty() && name.size() <= maxBytes)
        return std::string(name);
    const bool utf8 = validUtf8(name);
    const std::size_t dot = extensionDot(name);
    const std::string_view stem = dot == std::string_view::npos ? name : name.substr(0, dot);
    const std::string_view extension = dot == std::string_view::npos ? std::string_view() : name.substr(dot);
    std::string result;
    result.reserve(std::min(name.size() + number.size(), maxBytes));
    if (number.size() + extension.size() <= maxBytes) {
        result.append(cutTo(stem, maxBytes - number.size() - extension.size(), utf8));
        result.append(number);
        result.append(extension);
    } else {
        // An extension that fills the name leaves no stem to shorten: the name is cut from its
        // end to make room for the number.
        result.append(cutTo(name, maxBytes > number.size() ? maxBytes - number.size() : 0, utf8));
        result.append(number);
    }
    return result;
}

FreeNameResult placeUnderFreeName(std::string_view name,
                                  const std::function<int(const std::string&)>& attempt, int maxAttempts,
                                  std::size_t maxBytes)
{
    FreeNameResult result;
    result.error = EEXIST;
    for (int n = 1; n <= maxAttempts; ++n) {
        std::string candidate = numberedName(name, n, maxBytes);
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
