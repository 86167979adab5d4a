// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/resultrows.h"

#include <QLocale>
#include <QString>

#include <cstdint>
#include <string_view>

namespace twh {

// Columns of the result list, by position from 0: the six shown ones, then the three hidden
// sort columns.
enum ResultColumn {
    ColName = 0,      // "File Name"
    ColSize = 1,      // "Size(Bytes)"
    ColModified = 2,  // "Last Modified."
    ColVersion = 3,   // "File Version"
    ColGroup = 4,     // "Grp.No."
    ColPath = 5,      // "Path"
    ColTempSize = 6,  // "TempSize"
    ColTempDate = 7,  // "TempDate"
    ColTempGrpNo = 8, // "TempGrpNo"
    ResultColumnCount = 9
};

QString resultColumnHeader(int column);

// The picture search's facts of a row as its "File Version" cell shows them, under the header
// "Picture": "4000 x 3000 JPEG, distance 4", "..., the reference", "..., a byte copy of the
// reference".
QString pictureText(const PictureInfo& picture);

// The text of one cell as the result list shows it and the exports write it.
QString cellText(const ResultSet& set, const ResultRow& row, int column);

// The "File Version" text of a row: its version, or "N/A" on a zero-size row and for a file
// without one.
std::string_view versionText(const ResultRow& row);

// The "TempSize" text: the size zero-padded to 20 digits, so that text order is size order for
// every 64-bit size.
QString sizeText(std::uint64_t size);

// "m/d/yyyy h:nn:s AMPM" and "yyyymmddhhnnss" of a moment, in local time.
QString formatModified(std::int64_t mtime);
// The "Last Modified." text the window shows: the form above where `locale` is English (or C),
// else the locale's short date and its time with seconds ("07.03.05 21:05:07" in German), so a
// date is read as the user reads dates. The exports keep the form above.
QString screenModified(std::int64_t mtime, const QLocale& locale);
// cellText with the window's "Last Modified." form.
QString screenCellText(const ResultSet& set, const ResultRow& row, int column, const QLocale& locale);
QString formatSortDate(std::int64_t mtime);

} // namespace twh
