// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace twh {

// Builds a long text from many short pieces (one path, one exported line or table row at a
// time) and hands it out once. Text is kept as UTF-8 bytes, the form in which exports and
// byte paths leave the program.
//
// The capacity grows in fixed steps of GrowthStep bytes, as many steps as the piece needs, and
// a piece is copied only into the spare capacity, never past it. The storage is a list of
// blocks, so growing never copies the text already held: an append costs O(length of the
// piece) whatever the size of the text, and ReturnString() moves what was appended since its
// last call into one string, once.
class AppendString {
public:
    static constexpr std::int64_t GrowthStep = 10000;

    AppendString() = default;
    AppendString(const AppendString&) = delete;
    AppendString& operator=(const AppendString&) = delete;

    void AddToString(std::string_view strAdd);
    void AddToString(const QString& strAdd); // appended as UTF-8
    void AddToString(const char* strAdd) { AddToString(std::string_view(strAdd)); }

    // The text built so far. The capacity is cut to the used length; a later AddToString
    // continues after the text (growing again by steps) and a later ReturnString returns the
    // whole text again. The reference stays valid until the next ReturnString or the builder's
    // end; copy it to keep it longer.
    const std::string& ReturnString();

    std::int64_t UsedBytes() const { return m_used; }
    // Bytes the builder can hold before it grows again.
    std::int64_t capacity() const { return m_capacity; }

private:
    std::string m_head; // the text returned last, kept whole; blocks follow it
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::vector<std::int64_t> m_blockSizes;
    std::int64_t m_used = 0;
    std::int64_t m_capacity = 0;
    std::size_t m_block = 0;      // block that holds the write position, once there is one
    std::int64_t m_blockUsed = 0; // bytes used in that block
};

} // namespace twh
