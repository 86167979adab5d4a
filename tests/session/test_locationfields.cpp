// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/locationfields.h"

#include <gtest/gtest.h>

using namespace twh;

namespace {

// Each field of a location reads back as the text it was read from, so a session file that is
// loaded and saved again keeps its bytes.
TEST(LocationFields, FileTypesReadBackAsTheirText)
{
    const struct {
        const char* field;
        bool allTypes;
        QStringList types;
    } cases[] = {
        {"*.*", true, {}},
        {".mp3", false, {".mp3"}},
        {".mp3;.jpg", false, {".mp3", ".jpg"}},
        {".MP3;.Jpg", false, {".MP3", ".Jpg"}}, // the walk ignores case; the field keeps it
        {"", false, {""}},
        {";.gif;", false, {"", ".gif", ""}},
        {"*.*;.mp3", false, {"*.*", ".mp3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        SearchLocation location;
        setFileTypesFromField(location, QString::fromUtf8(c.field));
        EXPECT_EQ(location.allTypes, c.allTypes);
        EXPECT_EQ(location.fileTypes, c.types);
        EXPECT_EQ(fileTypesField(location).toStdString(), c.field);
    }
}

TEST(LocationFields, SubFoldersAndKinds)
{
    for (const bool on : {true, false})
        EXPECT_EQ(subFoldersOfField(subFoldersField(on)), on);
    EXPECT_EQ(subFoldersField(true), "Yes");
    EXPECT_EQ(subFoldersField(false), "No");
    // Only "Yes" searches the sub-folders, as the walk has always read the field.
    for (const char* other : {"yes", "YES", "", "No", " Yes"})
        EXPECT_FALSE(subFoldersOfField(QString::fromLatin1(other))) << other;

    const struct {
        LocationKind kind;
        int number;
    } kinds[] = {{LocationKind::Searched, 15}, {LocationKind::Excluded, 16}, {LocationKind::Reference, 17}};
    for (const auto& k : kinds) {
        EXPECT_EQ(locationIconNumber(k.kind), k.number);
        EXPECT_EQ(locationKindOfIcon(k.number), k.kind);
    }
    for (const int other : {0, 14, 18, -15})
        EXPECT_FALSE(locationKindOfIcon(other)) << other;
}

} // namespace
