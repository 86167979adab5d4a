// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The small pieces the digest cache's tables share: SQLite stores integers signed, so the
// unsigned sizes, devices and inodes go in as their 64-bit pattern; the day an entry was last
// seen is counted in nanoseconds of the system clock divided by a day.

#include "platform/fileidentity.h"

#include <sqlite3.h>

#include <cstdint>
#include <string>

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

// a / b rounded down, for days before 1970 too.
inline std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// A connection of its own to the cache's file, with extended result codes; null when the file
// cannot be opened.
inline sqlite3* openConnection(const std::string& path, int busyTimeoutMs)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, busyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    return db;
}

// Binds a stamp's size, device, inode, modification and change time to ?first .. ?first+4.
inline void bindStamp(sqlite3_stmt* stmt, const FileStamp& s, int first)
{
    sqlite3_bind_int64(stmt, first, asSigned(s.size));
    sqlite3_bind_int64(stmt, first + 1, asSigned(s.identity.device));
    sqlite3_bind_int64(stmt, first + 2, asSigned(s.identity.inode));
    sqlite3_bind_int64(stmt, first + 3, s.mtimeNs);
    sqlite3_bind_int64(stmt, first + 4, s.ctimeNs);
}

} // namespace twh::digestsql
