// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pieces CHive is built from: the value type's key order, the node-number allocator and the
// error collection.

#include "engine/keyed/cerrorcollection.h"
#include "engine/keyed/cnode.h"
#include "engine/keyed/hivevalue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

using namespace twh;

namespace {

struct OrderCase {
    const char* name;
    HiveValue a;
    HiveValue b;
    bool textCompare;
    int expected; // sign of compareKeys(a, b)
};

class KeyOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(KeyOrder, ComparesAsTheContainerNeeds)
{
    const OrderCase& c = GetParam();
    EXPECT_EQ(HiveValue::compareKeys(c.a, c.b, c.textCompare), c.expected);
    EXPECT_EQ(HiveValue::compareKeys(c.b, c.a, c.textCompare), -c.expected);
}

const double nan = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyOrder,
    ::testing::Values(
        OrderCase{"TextFoldsCase", HiveValue("ABC"), HiveValue("abc"), true, 0},
        OrderCase{"BinaryKeepsCase", HiveValue("ABC"), HiveValue("abc"), false, -1},
        OrderCase{"TextOrderAfterLowering", HiveValue("_"), HiveValue("A"), true, -1}, // '_' < 'a'
        OrderCase{"BinaryOrderOfUnits", HiveValue("_"), HiveValue("A"), false, 1},     // '_' > 'A'
        OrderCase{"PrefixFirst", HiveValue("ab"), HiveValue("ABC"), true, -1},
        OrderCase{"NonAsciiFolds", HiveValue("\u00C4rger"), HiveValue("\u00E4RGER"), true, 0},
        OrderCase{"NonAsciiAfterAsciiPrefix", HiveValue("ab\u00C4"), HiveValue("AB\u00E4"), true, 0},
        OrderCase{"NonAsciiOrder", HiveValue("\u00E9"), HiveValue("f"), true, 1},
        // Code units, not code points: a surrogate pair (D800...) comes before U+FFFF.
        OrderCase{"CodeUnitOrder", HiveValue(QString::fromUcs4(U"\U00010000")),
                  HiveValue(QString(QChar(0xFFFF))), false, -1},
        OrderCase{"NumbersByValue", HiveValue(2.5), HiveValue(10.0F), false, -1},
        OrderCase{"SingleEqualsDouble", HiveValue(2.5F), HiveValue(2.5), true, 0},
        OrderCase{"CurrencyExact", HiveValue(HiveCurrency{90071992547409930}),
                  HiveValue(HiveCurrency{90071992547409931}), false, -1},
        OrderCase{"CurrencyAgainstDouble", HiveValue(HiveCurrency{25000}), HiveValue(2.5), false, 0},
        OrderCase{"TrueIsMinusOne", HiveValue(true), HiveValue(-0.5), false, -1},
        OrderCase{"DateByValue", HiveValue(HiveDate{38418.0}), HiveValue(38419.0), false, -1},
        OrderCase{"NaNEqualsNaN", HiveValue(nan), HiveValue(nan), false, 0},
        OrderCase{"NaNAfterNumbers", HiveValue(nan), HiveValue(1e300), false, 1},
        OrderCase{"NumbersBeforeText", HiveValue(1e300), HiveValue(""), true, -1},
        OrderCase{"EmptyFirst", HiveValue(), HiveValue(-1e300), false, -1},
        OrderCase{"TextBeforeObjects", HiveValue("zzz"), HiveValue(std::make_shared<QObject>()), false, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HiveValue, KindsOfPositionsAndKeys)
{
    EXPECT_TRUE(HiveValue(3).isPosition());
    EXPECT_TRUE(HiveValue::int16(-2).isPosition());
    EXPECT_TRUE(HiveValue::byte(255).isPosition());
    EXPECT_EQ(HiveValue::byte(255).position(), 255);
    for (const HiveValue& key : {HiveValue(3.0), HiveValue(3.0F), HiveValue("3"), HiveValue(true),
                                 HiveValue(HiveCurrency{30000}), HiveValue(HiveDate{3}), HiveValue()})
        EXPECT_FALSE(key.isPosition()) << key.toText().toStdString();
    EXPECT_NE(HiveValue(3), HiveValue(3.0)); // different kinds are different values
    auto o = std::make_shared<QObject>();
    const HiveValue a(o);
    const HiveValue copy = a;
    EXPECT_EQ(copy.object(), o); // a copy shares the object
    EXPECT_EQ(o.use_count(), 3);
}

TEST(CNode, HandsOutAscendingThenLastFreedFirst)
{
    CNode n;
    n.Init(3, 1.5F);
    EXPECT_EQ(n.Alloc(), 1);
    EXPECT_EQ(n.Alloc(), 2);
    EXPECT_EQ(n.Alloc(), 3);
    EXPECT_EQ(n.Alloc(), 4); // 3 x 1.5 = 4.5 rounds to the even 4
    EXPECT_EQ(n.capacity(), 4);
    EXPECT_EQ(n.Alloc(), 5); // 4 x 1.5 = 6
    EXPECT_EQ(n.capacity(), 6);
    n.Free(2);
    n.Free(5);
    n.Free(0);  // ignored
    n.Free(99); // ignored
    EXPECT_EQ(n.Alloc(), 5);
    EXPECT_EQ(n.Alloc(), 2);
    EXPECT_EQ(n.Alloc(), 6);
    EXPECT_EQ(n.head(), 0);
}

TEST(CNode, GrowthRoundsHalvesToEvenAndAlwaysGrows)
{
    std::vector<std::int32_t> seen{100};
    while (seen.size() < 7)
        seen.push_back(CNode::grownCapacity(seen.back(), 1.5));
    EXPECT_EQ(seen, (std::vector<std::int32_t>{100, 150, 225, 338, 507, 760, 1140}));
    EXPECT_EQ(CNode::grownCapacity(5, 1.1), 6); // round(5.5) = 6
    EXPECT_EQ(CNode::grownCapacity(3, 1.0), 4); // a factor that would not grow still grows by one
    EXPECT_EQ(CNode::grownCapacity(0, 1.5), 1);
    EXPECT_EQ(CNode::grownCapacity(10, std::nan("")), 11);
    CNode empty;
    empty.Init(0, 1.5F);
    EXPECT_EQ(empty.Alloc(), 1);
}

constexpr std::int32_t duplicateKey = -2147221504 + 5000 + 8;

TEST(CErrorCollection, TakesThePendingErrorOnlyInsideAHandler)
{
    CErrorCollection errors;
    EXPECT_FALSE(errors.IsError());
    errors.Add(); // number 0 and no error pending: nothing
    EXPECT_EQ(errors.Count(), 0);
    try {
        throw HiveError(duplicateKey, QStringLiteral("CHive.Add"), QStringLiteral("Duplicate Key."));
    } catch (const HiveError&) {
        EXPECT_TRUE(errors.IsError());
        errors.Add(0, QStringLiteral("mine"));
    }
    try {
        throw std::runtime_error("not ours");
    } catch (...) {
        EXPECT_FALSE(errors.IsError());
    }
    ASSERT_EQ(errors.Count(), 2);
    EXPECT_EQ(errors.ErrNumber(0), duplicateKey);
    EXPECT_EQ(errors.Source(0), "CHive.Add");
    EXPECT_EQ(errors.Description(0), "Duplicate Key.");
    EXPECT_EQ(errors.HelpContext(0), 0);
    EXPECT_EQ(errors.ErrNumber(), duplicateKey); // the latest: Add took the pending number
    EXPECT_EQ(errors.Source(), "mine");
    EXPECT_EQ(errors.Description(), "");
}

TEST(CErrorCollection, IndexesRemovalAndReads)
{
    CErrorCollection errors;
    for (int i = 1; i <= 4; ++i)
        errors.Add(i, QStringLiteral("s%1").arg(i), QStringLiteral("d%1").arg(i), QString::number(i * 10),
                   QStringLiteral("h%1").arg(i));
    EXPECT_EQ(errors.HelpContext(2), 30);
    EXPECT_EQ(errors.HelpFile(2), "h3");
    errors.Remove(HiveValue(1)); // later records move down
    EXPECT_EQ(errors.Source(1), "s3");
    errors.Remove(HiveValue(7));   // out of range: ignored
    errors.Remove(HiveValue(-1));  // ignored
    errors.Remove(HiveValue("0")); // not numeric: ignored
    errors.Remove(HiveValue(1.6)); // numeric, rounded: removes index 2
    EXPECT_EQ(errors.Count(), 2);
    EXPECT_EQ(errors.Source(), "s3");
    errors.Remove(); // the latest
    EXPECT_EQ(errors.Source(), "s1");
    // Not numeric: 0 or empty text.
    EXPECT_EQ(errors.ErrNumber(HiveValue("0")), 0);
    EXPECT_EQ(errors.Source(HiveValue()), "");
    EXPECT_EQ(errors.HelpContext(HiveValue(true)), 0);
    EXPECT_THROW(errors.ErrNumber(HiveValue(5)), std::out_of_range);
    errors.Add(9, {}, {}, QStringLiteral("not a number"));
    EXPECT_EQ(errors.HelpContext(), 0);
    errors.Clear();
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_THROW(errors.Source(), std::out_of_range);
    errors.Remove(); // nothing to drop
}

} // namespace
