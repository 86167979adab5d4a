// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace twh {

// What a directory entry is, as far as the listing or an lstat tells.
enum class EntryKind : std::uint8_t { Unknown, Directory, Regular, Symlink, Other };

// The entries of one folder in the order the file system lists them, without "." and "..".
// Names are the file system's bytes, kept in one buffer: a listing of n entries costs about
// n * (12 + name length) bytes.
class DirListing {
public:
    void clear()
    {
        m_names.clear();
        m_entries.clear();
    }
    void add(std::string_view name, EntryKind kind)
    {
        m_entries.push_back(
            {static_cast<std::uint32_t>(m_names.size()), static_cast<std::uint32_t>(name.size()), kind});
        m_names.append(name);
        m_names.push_back('\0');
    }

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    std::string_view name(std::size_t i) const
    {
        return {m_names.data() + m_entries[i].offset, m_entries[i].length};
    }
    // The name as a NUL-terminated string, for the *at() calls.
    const char* cName(std::size_t i) const { return m_names.data() + m_entries[i].offset; }
    EntryKind kind(std::size_t i) const { return m_entries[i].kind; }

private:
    struct Entry {
        std::uint32_t offset;
        std::uint32_t length;
        EntryKind kind;
    };
    std::string m_names;
    std::vector<Entry> m_entries;
};

} // namespace twh
