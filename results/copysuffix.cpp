// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The names that file managers, desktops and browsers give a copy, recognised for the keep
// rule "name without a copy suffix" (results/keeprules.h).
#include "results/keeprules.h"

#include <algorithm>
#include <cctype>

namespace twh {

namespace {

char lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool isDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view start)
{
    return text.size() >= start.size() && std::equal(start.begin(), start.end(), text.begin(),
                                                     [](char a, char b) { return lower(a) == lower(b); });
}

bool endsWithIgnoringCase(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && startsWithIgnoringCase(text.substr(text.size() - end.size()), end);
}

// Removes trailing digits; false when there were none.
bool dropNumber(std::string_view& text)
{
    const std::size_t before = text.size();
    while (!text.empty() && isDigit(text.back()))
        text.remove_suffix(1);
    return text.size() < before;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && startsWithIgnoringCase(a, b);
}

// What stands inside the brackets of a copy mark: "2", "copy", "another copy", "copy 2",
// "3rd copy" (and the same with the German desktops' "Kopie").
bool isBracketMark(std::string_view inside)
{
    std::string_view rest = inside;
    if (dropNumber(rest) && rest.empty())
        return true;
    for (const std::string_view word : {std::string_view("copy"), std::string_view("kopie")}) {
        if (equalsIgnoringCase(inside, word))
            return true;
        if (startsWithIgnoringCase(inside, "another ") && equalsIgnoringCase(inside.substr(8), word))
            return true;
        std::string_view numbered = inside;
        if (dropNumber(numbered) && numbered.size() == word.size() + 1 && numbered.back() == ' ' &&
            startsWithIgnoringCase(numbered, word))
            return true;
        if (inside.size() > word.size() + 3 && endsWithIgnoringCase(inside, word) &&
            inside[inside.size() - word.size() - 1] == ' ') {
            std::string_view ordinal = inside.substr(0, inside.size() - word.size() - 1);
            const std::string_view ending = ordinal.substr(ordinal.size() - 2);
            ordinal.remove_suffix(2);
            const bool known = equalsIgnoringCase(ending, "st") || equalsIgnoringCase(ending, "nd") ||
                               equalsIgnoringCase(ending, "rd") || equalsIgnoringCase(ending, "th");
            if (known && dropNumber(ordinal) && ordinal.empty())
                return true;
        }
    }
    return false;
}

// The marks a stem (the name before its extensions) may end with.
bool stemHasCopyMark(std::string_view stem)
{
    // "a (2)", "a(1)", "a (copy)", "a (another copy)", "a (3rd copy)", "a (copy 2)"
    if (stem.size() >= 3 && stem.back() == ')') {
        const std::size_t open = stem.rfind('(');
        if (open != std::string_view::npos && isBracketMark(stem.substr(open + 1, stem.size() - open - 2)))
            return true;
    }
    // "a - Copy", "a - Kopie" ("a - Copy (3)" is the bracket mark above)
    if (endsWithIgnoringCase(stem, " - copy") || endsWithIgnoringCase(stem, " - kopie"))
        return true;
    // "a copy", "a copy 2"
    std::string_view rest = stem;
    if (dropNumber(rest)) {
        if (!rest.ends_with(' '))
            return false;
        rest.remove_suffix(1);
    }
    return rest.size() > 5 && endsWithIgnoringCase(rest, " copy");
}

// "Copy of a", "Copy (2) of a", "Kopie von a"
bool hasCopyPrefix(std::string_view name)
{
    if (startsWithIgnoringCase(name, "copy of ") || startsWithIgnoringCase(name, "kopie von "))
        return name.size() > 8;
    if (!startsWithIgnoringCase(name, "copy ("))
        return false;
    std::string_view rest = name.substr(6);
    std::size_t digits = 0;
    while (digits < rest.size() && isDigit(rest[digits]))
        ++digits;
    return digits > 0 && startsWithIgnoringCase(rest.substr(digits), ") of ") && rest.size() > digits + 5;
}

// Whether `tail` (from a dot on) reads as extensions: ".txt", ".tar.gz", each part 1 to 10
// letters or digits.
bool isExtensionChain(std::string_view tail)
{
    while (!tail.empty()) {
        if (tail.front() != '.')
            return false;
        tail.remove_prefix(1);
        std::size_t n = 0;
        while (n < tail.size() && tail[n] != '.' && std::isalnum(static_cast<unsigned char>(tail[n])))
            ++n;
        if (n == 0 || n > 10 || (n < tail.size() && tail[n] != '.'))
            return false;
        tail.remove_prefix(n);
    }
    return true;
}

} // namespace

bool hasCopySuffix(std::string_view name)
{
    if (hasCopyPrefix(name))
        return true;
    // The mark stands before the extensions, however many there are ("a (1).tar.gz"); a name
    // without a dot, or only a leading one, is all stem.
    std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return stemHasCopyMark(name);
    for (; dot != std::string_view::npos && dot > 0; dot = name.rfind('.', dot - 1)) {
        if (!isExtensionChain(name.substr(dot)))
            return false;
        if (stemHasCopyMark(name.substr(0, dot)))
            return true;
    }
    return false;
}

} // namespace twh
