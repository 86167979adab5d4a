// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The small pieces the digest cache's tables share: SQLite stores integers signed, so the
// unsigned sizes, devices and inodes go in as their 64-bit pattern; the day an entry was last
// seen is counted in nanoseconds of the system clock divided by a day.

#include <sqlite3.h>

#include <cstdint>

namespace twh::digestsql {

inline constexpr std::int64_t NsPerDay = 86'400'000'000'000;

inline std::int64_t asSigned(std::uint64_t v)
{
    return static_cast<std::int64_t>(v);
}

inline std::uint64_t asUnsigned(std::int64_t v)
{
    return static_cast<std::uint64_t>(v);
}

// Whether an SQLite result code (extended or not) says the file is not a sound database.
inline bool isDamage(int rc)
{
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

inline int exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

} // namespace twh::digestsql
