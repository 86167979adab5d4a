// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/appendstring.h"

#include <gtest/gtest.h>

#include <string>

using namespace twh;

TEST(AppendString, NewBuilderIsEmpty)
{
    AppendString s;
    EXPECT_EQ(s.ReturnString(), "");
    EXPECT_EQ(s.UsedBytes(), 0);
    EXPECT_EQ(s.capacity(), 0);
}

TEST(AppendString, KeepsItsTextAcrossReturnString)
{
    AppendString s;
    s.AddToString("abc");
    s.AddToString("de");
    EXPECT_EQ(s.ReturnString(), "abcde");
    EXPECT_EQ(s.ReturnString(), "abcde");
    EXPECT_EQ(s.capacity(), 5); // cut to the used length
    s.AddToString("f");
    EXPECT_EQ(s.capacity(), 5 + AppendString::GrowthStep);
    EXPECT_EQ(s.ReturnString(), "abcdef");
    s.AddToString("");
    EXPECT_EQ(s.ReturnString(), "abcdef");
    EXPECT_EQ(s.UsedBytes(), 6);
}

TEST(AppendString, GrowsOneStepWhenThePieceNoLongerFits)
{
    AppendString s;
    std::string expected;
    for (int i = 0; i < 10001; ++i) {
        const char c = static_cast<char>('a' + i % 26);
        s.AddToString(std::string_view(&c, 1));
        expected.push_back(c);
        if (i == 0 || i == 9999) {
            EXPECT_EQ(s.capacity(), 10000) << i;
        }
        if (i == 10000) {
            EXPECT_EQ(s.capacity(), 20000);
        }
    }
    EXPECT_EQ(s.ReturnString(), expected);
}

// A piece longer than the spare capacity grows the builder by as many steps as it needs, and
// a piece that straddles two blocks lands whole and in order.
TEST(AppendString, LongPiecesGrowByAsManyStepsAsNeeded)
{
    struct Case {
        std::int64_t first, second, capacity;
    };
    for (const Case c : {Case{9999, 2, 20000}, Case{3, 25000, 30000}, Case{10000, 10000, 20000},
                         Case{10000, 10001, 30000}, Case{0, 45678, 50000}}) {
        AppendString s;
        const std::string a(static_cast<std::size_t>(c.first), 'x');
        std::string b;
        for (std::int64_t i = 0; i < c.second; ++i)
            b.push_back(static_cast<char>('0' + i % 10));
        s.AddToString(a);
        s.AddToString(b);
        EXPECT_EQ(s.capacity(), c.capacity) << c.first << "+" << c.second;
        EXPECT_EQ(s.UsedBytes(), c.first + c.second);
        EXPECT_EQ(s.ReturnString(), a + b);
    }
}

TEST(AppendString, QStringPiecesAreAppendedAsUtf8)
{
    AppendString s;
    s.AddToString(QStringLiteral("caf\u00e9 "));
    s.AddToString(std::string_view("\xff", 1)); // bytes stay bytes
    EXPECT_EQ(s.ReturnString(), std::string("caf\xc3\xa9 \xff"));
    EXPECT_EQ(s.UsedBytes(), 7);
}
