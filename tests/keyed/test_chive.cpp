// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// CHive against a plain reference (a vector of entries in position order), over tables of
// operation sequences and random ones, with the tree's invariants checked after every step.

#include "engine/keyed/chive.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace twh;

namespace twh {
void PrintTo(const HiveValue& v, std::ostream* os)
{
    *os << "HiveValue(" << static_cast<int>(v.type()) << ", \"" << v.toText().toStdString() << "\")";
}
} // namespace twh

namespace {

struct Failure {
    std::int32_t code;
    QString source;
    bool operator==(const Failure&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Failure& f)
{
    return os << f.code << "@" << f.source.toStdString();
}

// The records appended to Errors since `from`, as (code, source).
std::vector<Failure> failuresSince(const CHive& hive, std::int32_t from)
{
    std::vector<Failure> out;
    for (std::int32_t i = from; i < hive.Errors.Count(); ++i)
        out.push_back({hive.Errors.ErrNumber(i) - CHive::ErrorBase, hive.Errors.Source(i)});
    return out;
}

// ---- structural invariants -------------------------------------------------------------

struct TreeWalk {
    const CHive& hive;
    std::vector<std::int32_t> inOrder;
    std::string fault;

    // Black height of the subtree at n, -1 on a fault.
    int check(std::int32_t n, std::int32_t parent, int depth)
    {
        if (n == 0)
            return 1;
        if (depth > 200 || n < 0 || n > hive.capacity()) {
            fault = "bad node number or cycle at " + std::to_string(n);
            return -1;
        }
        const HiveNode& e = hive.node(n);
        if (e.Parent != parent) {
            fault = "parent link of " + std::to_string(n);
            return -1;
        }
        if (e.Color != CHive::Red && e.Color != CHive::Black) {
            fault = "colour of " + std::to_string(n);
            return -1;
        }
        if (e.Color == CHive::Red &&
            (hive.node(e.Left).Color == CHive::Red || hive.node(e.Right).Color == CHive::Red)) {
            fault = "red node with a red child: " + std::to_string(n);
            return -1;
        }
        const int lh = check(e.Left, n, depth + 1);
        if (lh < 0)
            return -1;
        inOrder.push_back(n);
        const int rh = check(e.Right, n, depth + 1);
        if (rh < 0)
            return -1;
        if (lh != rh) {
            fault = "black heights differ below " + std::to_string(n);
            return -1;
        }
        return lh + (e.Color == CHive::Black ? 1 : 0);
    }
};

::testing::AssertionResult invariantsHold(const CHive& hive)
{
    const std::int32_t count = hive.Count();
    if (hive.capacity() == 0)
        return count == 0 && hive.root() == 0 ? ::testing::AssertionSuccess()
                                              : ::testing::AssertionFailure() << "entries without storage";
    const HiveNode& nil = hive.node(0);
    if (nil.Left || nil.Right || nil.Parent || nil.Color != CHive::Black || !nil.Key.isEmpty() ||
        !nil.Item.isEmpty())
        return ::testing::AssertionFailure() << "sentinel not clean";
    if (hive.root() != 0 && hive.node(hive.root()).Color != CHive::Black)
        return ::testing::AssertionFailure() << "red root";

    TreeWalk walk{hive, {}, {}};
    if (walk.check(hive.root(), 0, 0) < 0)
        return ::testing::AssertionFailure() << walk.fault;
    if (static_cast<std::int32_t>(walk.inOrder.size()) != count)
        return ::testing::AssertionFailure()
               << "tree holds " << walk.inOrder.size() << " nodes, Count " << count;
    const bool text = hive.CompareMode() != 0;
    for (std::size_t i = 1; i < walk.inOrder.size(); ++i) {
        const int c =
            HiveValue::compareKeys(hive.node(walk.inOrder[i - 1]).Key, hive.node(walk.inOrder[i]).Key, text);
        if (c > 0)
            return ::testing::AssertionFailure() << "key order broken at in-order index " << i;
    }

    // Positions 1 to Count hold exactly the tree's nodes, each once.
    std::set<std::int32_t> inTree(walk.inOrder.begin(), walk.inOrder.end());
    std::set<std::int32_t> inPositions;
    for (std::int32_t p = 1; p <= count; ++p)
        if (!inPositions.insert(hive.nodeAt(p)).second)
            return ::testing::AssertionFailure() << "node " << hive.nodeAt(p) << " at two positions";
    if (inPositions != inTree)
        return ::testing::AssertionFailure() << "positions and tree hold different nodes";

    // The free chain holds every other number of 1 to capacity, each once, and its nodes are empty.
    const CNode* alloc = hive.allocator();
    if (!alloc || alloc->capacity() != hive.capacity())
        return ::testing::AssertionFailure() << "allocator capacity differs from the node array";
    std::set<std::int32_t> free;
    for (std::int32_t n = alloc->head(); n != 0; n = alloc->next(n)) {
        if (n < 1 || n > alloc->capacity() || inTree.count(n) || !free.insert(n).second)
            return ::testing::AssertionFailure() << "free chain broken at " << n;
        if (!hive.node(n).Key.isEmpty() || !hive.node(n).Item.isEmpty())
            return ::testing::AssertionFailure() << "free node " << n << " keeps its content";
    }
    if (static_cast<std::int32_t>(free.size() + inTree.size()) != hive.capacity())
        return ::testing::AssertionFailure() << "node numbers lost: " << free.size() << " free + "
                                             << inTree.size() << " used of " << hive.capacity();
    return ::testing::AssertionSuccess();
}

// ---- the reference -------------------------------------------------------------------

struct RefEntry {
    HiveValue key;
    std::int32_t serial;
};

HiveValue itemOf(std::int32_t serial, int which)
{
    switch (which) {
    case 0:
        return HiveValue(serial);
    case 1:
        return HiveValue(QStringLiteral("s%1").arg(serial));
    case 2:
        return HiveValue(serial + 0.25);
    case 3:
        return HiveValue(serial % 2 == 0);
    case 4:
        return HiveValue(HiveCurrency{serial * 10000LL + 5});
    default:
        return HiveValue(HiveDate{38000.5 + serial});
    }
}

// Keys in the tests are texts and doubles. Written from the rules, not from HiveValue: text
// comparison lower-cases whole texts; texts sort after numbers.
struct Reference {
    std::vector<RefEntry> entries;
    bool text = true;
    bool dup = false;

    bool equal(const HiveValue& a, const HiveValue& b) const
    {
        if (a.isText() != b.isText())
            return false;
        if (a.isText())
            return text ? a.text().toLower() == b.text().toLower() : a.text() == b.text();
        return a.toDouble() == b.toDouble();
    }
    bool less(const HiveValue& a, const HiveValue& b) const
    {
        if (a.isText() != b.isText())
            return b.isText();
        if (a.isText())
            return text ? a.text().toLower() < b.text().toLower() : a.text() < b.text();
        return a.toDouble() < b.toDouble();
    }
    int find(const HiveValue& key) const
    {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (equal(entries[i].key, key))
                return static_cast<int>(i);
        return -1;
    }
    int count() const { return static_cast<int>(entries.size()); }
};

enum class Op { Add, AddAuto, AddBefore, AddAfter, RemoveKey, RemovePos, SetKey, SetItem, Mode };

struct Step {
    Op op;
    HiveValue key;   // the key added, removed, looked up or newly assigned
    HiveValue where; // Before/After; the position of SetKey; the mode of Mode
};

class Harness {
public:
    CHive hive;
    Reference ref;
    std::int32_t serial = 0;

    Harness(std::int32_t mode, bool dup)
    {
        hive.setCompareMode(mode);
        hive.AllowDuplicate = dup;
        ref.text = mode != 0;
        ref.dup = dup;
    }

    // Applies one step to both; checks the failures recorded, the result, then everything.
    void apply(const Step& s)
    {
        const std::int32_t before = hive.Errors.Count();
        std::vector<Failure> expected;
        switch (s.op) {
        case Op::Add:
        case Op::AddAuto:
        case Op::AddBefore:
        case Op::AddAfter:
            add(s, expected);
            break;
        case Op::RemoveKey:
        case Op::RemovePos:
            remove(s, expected);
            break;
        case Op::SetKey:
            setKey(s, expected);
            break;
        case Op::SetItem: {
            const int i = lookup(s.key, expected);
            // The entry the hive finds under the key (with duplicates: any of them).
            const std::int32_t target = i >= 0 ? entryHolding(s.key) : 0;
            hive.setItem(s.key, HiveValue(QStringLiteral("new")));
            if (i >= 0)
                itemOverride[target] = true;
            break;
        }
        case Op::Mode:
            hive.setCompareMode(s.where.position());
            ref.text = s.where.position() != 0;
            break;
        }
        ASSERT_EQ(failuresSince(hive, before), expected);
        ASSERT_TRUE(invariantsHold(hive));
        compareContents();
    }

private:
    std::map<std::int32_t, bool> itemOverride; // serials whose Item was replaced with "new"

    // The serial of the entry the hive finds under key (it may be any of equal keys).
    std::int32_t entryHolding(const HiveValue& key)
    {
        const HiveValue s = hive.Item1(key);
        return s.text().mid(1).toInt();
    }

    // Reference lookup of a key or position with the failures the hive's lookup records.
    int lookup(const HiveValue& v, std::vector<Failure>& expected) const
    {
        if (v.isPosition()) {
            const int p = v.position();
            if (p < 1 || p > ref.count()) {
                expected.push_back({CHive::InvalidIndex, "GetIndex"});
                return -1;
            }
            return p - 1;
        }
        const int i = ref.find(v);
        if (i < 0)
            expected.push_back({CHive::KeyNotFound, "FindNode"});
        return i;
    }

    int indexOfSerial(std::int32_t id) const
    {
        for (int i = 0; i < ref.count(); ++i)
            if (ref.entries[static_cast<std::size_t>(i)].serial == id)
                return i;
        return -1;
    }

    // Equal keys have the same normal form.
    QString normal(const HiveValue& key) const
    {
        if (key.isText())
            return QStringLiteral("t:") + (ref.text ? key.text().toLower() : key.text());
        return QStringLiteral("d:") + QString::number(key.toDouble(), 'g', 17);
    }

    void add(const Step& s, std::vector<Failure>& expected)
    {
        const std::int32_t id = ++serial;
        auto items = [&](int w) { return itemOf(id, w); };
        HiveValue key = s.key;
        if (s.op == Op::AddAuto) {
            hive.Add(items(0), items(1), items(2), items(3), items(4), items(5));
            key = hive.Key(hive.Count());
            ASSERT_EQ(key.text().size(), 38);
            ref.entries.push_back({key, id});
            return;
        }
        std::optional<HiveValue> before, after;
        if (s.op == Op::AddBefore)
            before = s.where;
        if (s.op == Op::AddAfter)
            after = s.where;
        // Of several equal keys the hive may name any: ask it which one before adding.
        std::int32_t holder = 0;
        if ((before || after) && !s.where.isPosition() && ref.find(s.where) >= 0)
            holder = entryHolding(s.where);
        hive.Add(items(0), items(1), items(2), items(3), items(4), items(5), key, before, after);

        if (key.isPosition()) {
            expected.push_back({CHive::IntegerKey, "Add"});
            return;
        }
        if (key.isEmpty() || (key.isText() && key.text().isEmpty())) {
            expected.push_back({CHive::EmptyKey, "Add"});
            return;
        }
        if (!ref.dup && ref.find(key) >= 0) {
            expected.push_back({CHive::DuplicateKey, "Add"});
            return;
        }
        int at = ref.count();
        if (before || after) {
            const HiveValue& named = *(before ? before : after);
            int i = lookup(named, expected);
            if (i >= 0 && !named.isPosition())
                i = indexOfSerial(holder);
            if (i < 0) {
                expected.push_back({CHive::KeyNotFound, "Add"});
                return;
            }
            at = before ? i : i + 1;
        }
        ref.entries.insert(ref.entries.begin() + at, {key, id});
    }

    void remove(const Step& s, std::vector<Failure>& expected)
    {
        const std::int32_t got = hive.Remove(s.key);
        const int i = lookup(s.key, expected);
        if (i < 0) {
            expected.push_back({CHive::InvalidIndex, "Remove"});
            ASSERT_EQ(got, 0);
            return;
        }
        ASSERT_GE(got, 1);
        ASSERT_LE(got, ref.count());
        if (s.key.isPosition())
            ASSERT_EQ(got, s.key.position());
        else
            ASSERT_TRUE(ref.equal(ref.entries[got - 1].key, s.key)); // any of equal keys
        ref.entries.erase(ref.entries.begin() + (got - 1));
    }

    void setKey(const Step& s, std::vector<Failure>& expected)
    {
        const std::int32_t index = s.where.position();
        hive.setKey(index, s.key);
        if (index < 1 || index > ref.count())
            expected.push_back({CHive::InvalidIndex, "Key[Assign]"});
        else if (s.key.isPosition())
            expected.push_back({CHive::IntegerKey, "Key[Assign]"});
        else if (s.key.isEmpty() || (s.key.isText() && s.key.text().isEmpty()))
            expected.push_back({CHive::EmptyKey, "Key[Assign]"});
        else if (!ref.dup && ref.find(s.key) >= 0)
            expected.push_back({CHive::DuplicateKey, "Key[Assign]"});
        else
            ref.entries[static_cast<std::size_t>(index - 1)].key = s.key;
    }

    void compareContents()
    {
        const std::int32_t errorsBefore = hive.Errors.Count();
        ASSERT_EQ(hive.Count(), ref.count());
        // How many entries hold each key: of equal keys a lookup may find any (duplicates, or
        // keys that became equal when the comparison changed).
        std::map<QString, int> holders;
        for (const RefEntry& e : ref.entries)
            ++holders[normal(e.key)];
        auto shared = [&](const HiveValue& key) { return holders[normal(key)] > 1; };
        for (int i = 0; i < ref.count(); ++i) {
            const RefEntry& e = ref.entries[static_cast<std::size_t>(i)];
            const HiveValue pos(i + 1);
            ASSERT_EQ(hive.Key(i + 1), e.key) << "position " << i + 1;
            const HiveValue item0 =
                itemOverride.count(e.serial) ? HiveValue(QStringLiteral("new")) : itemOf(e.serial, 0);
            ASSERT_EQ(hive.Item(pos), item0) << "position " << i + 1;
            ASSERT_EQ(hive.Item1(pos), itemOf(e.serial, 1));
            ASSERT_EQ(hive.Item2(pos), itemOf(e.serial, 2));
            ASSERT_EQ(hive.Item3(pos), itemOf(e.serial, 3));
            ASSERT_EQ(hive.Item4(pos), itemOf(e.serial, 4));
            ASSERT_EQ(hive.Item5(pos), itemOf(e.serial, 5));
            // By key: an entry of an equal key (the very entry when keys are unique).
            ASSERT_TRUE(hive.Exist(e.key));
            const std::int32_t found = hive.Item1(e.key).text().mid(1).toInt();
            const auto it = std::find_if(ref.entries.begin(), ref.entries.end(),
                                         [&](const RefEntry& r) { return r.serial == found; });
            ASSERT_NE(it, ref.entries.end());
            ASSERT_TRUE(ref.equal(it->key, e.key));
            if (!shared(e.key)) {
                ASSERT_EQ(found, e.serial);
            }
        }
        ASSERT_EQ(hive.Errors.Count(), errorsBefore);

        // The walk gives every key once, in ascending order, then reports its end.
        std::multiset<QString> walked;
        HiveValue key;
        HiveValue item = hive.FindFirst(key);
        HiveValue previous;
        for (int i = 0; i < ref.count(); ++i) {
            ASSERT_FALSE(key.isEmpty()) << "walk ended after " << i << " of " << ref.count();
            if (i > 0) {
                ASSERT_FALSE(ref.less(key, previous));
            }
            if (!shared(key)) {
                ASSERT_EQ(item, hive.Item(key));
            }
            walked.insert(key.toText());
            previous = key;
            item = hive.FindNext(key);
        }
        ASSERT_TRUE(key.isEmpty());
        ASSERT_TRUE(item.isEmpty());
        std::multiset<QString> expected;
        for (const RefEntry& e : ref.entries)
            expected.insert(e.key.toText());
        ASSERT_EQ(walked, expected);
        ASSERT_EQ(failuresSince(hive, errorsBefore),
                  (std::vector<Failure>{{CHive::KeyNotFound, "GetNextNode"}}));
        hive.Errors.Clear();
    }
};

} // namespace

// ---- scripted sequences ---------------------------------------------------------------

namespace {

HiveValue t(const char* s)
{
    return HiveValue(s);
}
HiveValue pos(int p)
{
    return HiveValue(static_cast<std::int32_t>(p));
}

Step add(HiveValue k)
{
    return {Op::Add, std::move(k), {}};
}
Step addBefore(HiveValue k, HiveValue w)
{
    return {Op::AddBefore, std::move(k), std::move(w)};
}
Step addAfter(HiveValue k, HiveValue w)
{
    return {Op::AddAfter, std::move(k), std::move(w)};
}
Step removeKey(HiveValue k)
{
    return {Op::RemoveKey, std::move(k), {}};
}
Step removeAt(int p)
{
    return {Op::RemovePos, pos(p), {}};
}
Step setKey(int p, HiveValue k)
{
    return {Op::SetKey, std::move(k), pos(p)};
}
Step setItem(HiveValue k)
{
    return {Op::SetItem, std::move(k), {}};
}
Step mode(int m)
{
    return {Op::Mode, {}, pos(m)};
}

struct Script {
    const char* name;
    std::int32_t compareMode;
    bool allowDuplicate;
    std::vector<Step> steps;
};

std::ostream& operator<<(std::ostream& os, const Script& s)
{
    return os << s.name;
}

class HiveScript : public ::testing::TestWithParam<Script> {};

TEST_P(HiveScript, MatchesTheReferenceAfterEveryStep)
{
    const Script& script = GetParam();
    Harness h(script.compareMode, script.allowDuplicate);
    for (std::size_t i = 0; i < script.steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        h.apply(script.steps[i]);
        if (HasFatalFailure())
            return;
    }
}

std::vector<Script> scripts()
{
    return {
        {"AppendThenRemoveEveryWay",
         1,
         false,
         {add(t("d")), add(t("b")), add(t("a")), add(t("c")), add(t("e")), removeAt(2), removeKey(t("E")),
          removeAt(1), removeKey(t("c")), removeAt(1), removeAt(1), removeKey(t("a"))}},
        {"BeforeAndAfterByKeyAndPosition",
         1,
         false,
         {add(t("m")), addBefore(t("a"), t("m")), addAfter(t("z"), t("M")), addBefore(t("b"), pos(1)),
          addAfter(t("c"), pos(4)), addBefore(t("d"), pos(3)), addAfter(t("e"), HiveValue::byte(2)),
          addBefore(t("f"), HiveValue::int16(1)), removeAt(4), addAfter(t("g"), t("z"))}},
        {"BeforeAndAfterThatNameNoEntry",
         1,
         false,
         {add(t("a")), add(t("b")), addBefore(t("x"), t("nope")), addAfter(t("x"), t("nope")),
          addBefore(t("x"), pos(0)), addBefore(t("x"), pos(3)), addAfter(t("x"), pos(-1)),
          addBefore(t("x"), HiveValue()), addBefore(t("x"), pos(2))}},
        {"RefusedKeys",
         1,
         false,
         {add(pos(7)), add(HiveValue::int16(3)), add(HiveValue::byte(1)), add(t("")), add(HiveValue()),
          add(HiveValue(2.5)), add(HiveValue(2.5F)), add(HiveValue(true)), add(HiveValue(HiveCurrency{1})),
          add(HiveValue(HiveDate{1.0})), add(t("2.5")), add(HiveValue(-0.0))}},
        {"TextModeFoldsCase",
         1,
         false,
         {add(t("KEY")), add(t("Key")), add(t("key2")), removeKey(t("kEy")), add(t("Key")),
          removeKey(t("KEY2")), add(t("\u00C4rger")), add(t("\u00E4RGER")), removeKey(t("\u00C4RGER"))}},
        {"AnyNonZeroModeIsTextMode", 7, false, {add(t("ABC")), add(t("abc")), removeKey(t("aBc"))}},
        {"BinaryModeKeepsCase",
         0,
         false,
         {add(t("KEY")), add(t("Key")), add(t("key")), removeKey(t("kEY")), removeKey(t("Key")),
          add(t("Key")), add(t("KEY"))}},
        {"DuplicatesAllowed",
         1,
         true,
         {add(t("a")), add(t("a")), add(t("A")), add(t("b")), add(t("a")), removeKey(t("a")), removeAt(1),
          addBefore(t("a"), t("b")), removeKey(t("A")), removeKey(t("a")), removeKey(t("a")),
          removeKey(t("a"))}},
        {"RemoveMisses",
         1,
         false,
         {removeAt(1), removeKey(t("a")), add(t("a")), removeAt(0), removeAt(2), removeKey(t("b")),
          removeKey(HiveValue(1.0)), removeAt(1), removeAt(1)}},
        {"KeyAssignment",
         1,
         false,
         {add(t("a")), add(t("b")), add(t("c")), setKey(2, t("z")), setKey(1, t("y")), setKey(3, t("Z")),
          setKey(4, t("q")), setKey(0, t("q")), setKey(1, pos(5)), setKey(1, t("")), setKey(1, t("A")),
          setKey(1, t("Y")), removeKey(t("z")), setKey(2, HiveValue(1.5))}},
        {"ItemAssignment",
         1,
         false,
         {add(t("a")), add(t("b")), setItem(t("a")), setItem(pos(2)), setItem(t("x")), setItem(pos(3))}},
        {"CompareModeSwitchRelinks",
         0,
         false,
         {add(t("b")), add(t("B")), add(t("a")), add(t("C")), mode(1), removeKey(t("c")), mode(2), mode(0),
          add(t("c")), removeKey(t("B"))}},
        {"MixedKindsInOneTree",
         0,
         false,
         {add(HiveValue(3.5)), add(t("3.5")), add(HiveValue(-1.0)), add(t("a")), add(HiveValue(100.0)),
          removeKey(HiveValue(3.5)), removeKey(t("3.5")), add(HiveValue(3.5))}},
    };
}

INSTANTIATE_TEST_SUITE_P(Scripts, HiveScript, ::testing::ValuesIn(scripts()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- random sequences -----------------------------------------------------------------

struct RandomRun {
    unsigned seed;
    std::int32_t compareMode;
    bool allowDuplicate;
};

class HiveRandom : public ::testing::TestWithParam<RandomRun> {};

TEST_P(HiveRandom, MatchesTheReferenceAfterEveryStep)
{
    const RandomRun run = GetParam();
    Harness h(run.compareMode, run.allowDuplicate);
    std::mt19937 rng(run.seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // Forty names in two cases collide in text mode and duplicate often.
    auto randomKey = [&]() -> HiveValue {
        if (pick(8) == 0)
            return HiveValue(pick(20) * 0.5);
        QString k = QStringLiteral("k%1").arg(pick(20));
        if (pick(2))
            k = k.toUpper();
        return HiveValue(k);
    };
    auto target = [&]() -> HiveValue {
        if (pick(3) == 0)
            return pos(pick(h.ref.count() + 2)); // sometimes out of range
        if (pick(4) == 0 || h.ref.count() == 0)
            return randomKey();
        return h.ref.entries[static_cast<std::size_t>(pick(h.ref.count()))].key;
    };
    const int steps = 700;
    for (int i = 0; i < steps; ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        // Grow past two reallocations first, then shrink, then mix.
        const int growBias = i < steps / 2 ? 9 : (i < steps * 3 / 4 ? 3 : 5);
        const int r = pick(10);
        Step s;
        if (r < growBias) {
            switch (pick(5)) {
            case 0:
            case 1:
                s = {Op::AddAuto, {}, {}};
                break;
            case 2:
                s = add(randomKey());
                break;
            case 3:
                s = addBefore(randomKey(), target());
                break;
            default:
                s = addAfter(randomKey(), target());
                break;
            }
        } else {
            switch (pick(6)) {
            case 0:
                s = removeKey(target());
                break;
            case 1:
                s = setKey(pick(h.ref.count() + 1) + 1, randomKey());
                break;
            case 2:
                s = setItem(target());
                break;
            default:
                s = removeAt(pick(h.ref.count() + 1) + 1);
                break;
            }
        }
        h.apply(s);
        if (HasFatalFailure())
            return;
    }
    EXPECT_GE(h.hive.capacity(), 150);
}

INSTANTIATE_TEST_SUITE_P(Seeds, HiveRandom,
                         ::testing::Values(RandomRun{1, 1, false}, RandomRun{2, 0, false},
                                           RandomRun{3, 1, true}, RandomRun{4, 0, true},
                                           RandomRun{5, 1, false}, RandomRun{6, 1, true}));

// ---- the edge cases -------------------------------------------------------------------

TEST(CHive, NewContainerItemOneIsTwoFailures)
{
    CHive hive;
    EXPECT_EQ(hive.Count(), 0);
    EXPECT_EQ(hive.capacity(), 0);
    EXPECT_TRUE(hive.Item(pos(1)).isEmpty());
    ASSERT_EQ(hive.Errors.Count(), 2);
    EXPECT_EQ(hive.Errors.ErrNumber(0), -2147216503); // 0x80041389
    EXPECT_EQ(hive.Errors.Description(0), "Invalid Index.");
    EXPECT_EQ(hive.Errors.Source(0), "GetIndex");
    EXPECT_EQ(hive.Errors.HelpContext(0), 0);
    EXPECT_EQ(hive.Errors.HelpFile(0), "");
    EXPECT_EQ(hive.Errors.ErrNumber(1), -2147216502);
    EXPECT_EQ(hive.Errors.Description(1), "Key not Found in the Hive.");
    EXPECT_EQ(hive.Errors.Source(1), "Item");

    hive.Errors.Clear();
    EXPECT_TRUE(hive.Item(pos(0)).isEmpty());
    EXPECT_EQ(failuresSince(hive, 0),
              (std::vector<Failure>{{CHive::InvalidIndex, "GetIndex"}, {CHive::KeyNotFound, "Item"}}));
}

TEST(CHive, WalkOfEmptyContainerAndPastTheEnd)
{
    CHive hive;
    HiveValue key(QStringLiteral("stale"));
    EXPECT_TRUE(hive.FindFirst(key).isEmpty());
    EXPECT_TRUE(key.isEmpty());
    EXPECT_EQ(failuresSince(hive, 0), (std::vector<Failure>{{CHive::KeyNotFound, "GetNextNode"}}));
    EXPECT_EQ(hive.Errors.Description(), "Key not Found in the Hive.");

    hive.Add(t("x1"), {}, {}, {}, {}, {}, t("x"));
    EXPECT_EQ(hive.FindFirst(key), t("x1"));
    EXPECT_EQ(key, t("x"));
    EXPECT_TRUE(hive.FindNext(key).isEmpty());
    EXPECT_TRUE(key.isEmpty());
    EXPECT_EQ(hive.Errors.Source(), "GetNextNode");
}

TEST(CHive, PositionsKeepInsertionOrderAndTheWalkKeyOrder)
{
    CHive hive;
    for (const char* k : {"b", "a", "c"})
        hive.Add(HiveValue(QStringLiteral("item ") + k), {}, {}, {}, {}, {}, t(k));
    EXPECT_EQ(hive.Item(pos(1)), t("item b"));
    EXPECT_EQ(hive.Item(pos(2)), t("item a"));
    EXPECT_EQ(hive.Item(pos(3)), t("item c"));
    HiveValue key;
    std::vector<HiveValue> walked{hive.FindFirst(key)};
    for (HiveValue v = hive.FindNext(key); !key.isEmpty(); v = hive.FindNext(key))
        walked.push_back(v);
    EXPECT_EQ(walked, (std::vector<HiveValue>{t("item a"), t("item b"), t("item c")}));
}

TEST(CHive, RefusedKeysChangeNothingAndCarryTheirTexts)
{
    CHive hive;
    hive.Add(t("v"), {}, {}, {}, {}, {}, t("KEY"));
    hive.Add(t("v"), {}, {}, {}, {}, {}, t("Key"));
    hive.Add(t("v"), {}, {}, {}, {}, {}, pos(12));
    hive.Add(t("v"), {}, {}, {}, {}, {}, t(""));
    EXPECT_EQ(hive.Count(), 1);
    ASSERT_EQ(hive.Errors.Count(), 3);
    EXPECT_EQ(hive.Errors.Description(0), "Duplicate Key.");
    EXPECT_EQ(hive.Errors.ErrNumber(0), CHive::ErrorBase + 8);
    EXPECT_EQ(hive.Errors.Description(1),
              "Key cannot be Integer or Long or Byte or any kind of Fixed Digit.");
    EXPECT_EQ(hive.Errors.ErrNumber(1), CHive::ErrorBase + 4);
    EXPECT_EQ(hive.Errors.Description(2), "");
    EXPECT_EQ(hive.Errors.ErrNumber(2), CHive::ErrorBase + 4096);
    EXPECT_EQ(hive.Errors.Source(2), "Add");
    EXPECT_EQ(hive.allocator()->head(), 2); // nothing was allocated
    EXPECT_TRUE(invariantsHold(hive));
}

TEST(CHive, RemovingAtPositionTwoOfFiveWithTwoChildren)
{
    // d, b, a, c, e: b (position 2) ends as the root with two children.
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "by key" : "by position");
        CHive hive;
        for (const char* k : {"d", "b", "a", "c", "e"})
            hive.Add(HiveValue(QStringLiteral("i") + k), HiveValue(QStringLiteral("j") + k), {}, {}, {},
                     HiveValue(QStringLiteral("n") + k), t(k));
        const HiveNode& b = hive.node(hive.nodeAt(2));
        ASSERT_NE(b.Left, 0);
        ASSERT_NE(b.Right, 0);
        EXPECT_EQ(hive.Remove(byKey ? t("b") : pos(2)), 2);
        ASSERT_EQ(hive.Count(), 4);
        const char* expected[] = {"d", "a", "c", "e"};
        for (int p = 1; p <= 4; ++p) {
            const QString k = QString::fromLatin1(expected[p - 1]);
            EXPECT_EQ(hive.Key(p), HiveValue(k));
            EXPECT_EQ(hive.Item(pos(p)), HiveValue(QStringLiteral("i") + k));
            EXPECT_EQ(hive.Item1(HiveValue(k)), HiveValue(QStringLiteral("j") + k));
            EXPECT_EQ(hive.Item5(pos(p)), HiveValue(QStringLiteral("n") + k));
        }
        EXPECT_FALSE(hive.Exist(t("b")));
        EXPECT_EQ(hive.Errors.Count(), 1);
        EXPECT_TRUE(invariantsHold(hive));
    }
}

TEST(CHive, GrowsByHalfAndKeepsCapacityAfterRemovals)
{
    CHive hive;
    std::vector<std::int32_t> capacities;
    for (int i = 1; i <= 761; ++i) {
        hive.Add(pos(i));
        if (capacities.empty() || capacities.back() != hive.capacity())
            capacities.push_back(hive.capacity());
        if (i == 100) {
            EXPECT_EQ(hive.capacity(), 100);
        }
        if (i == 101) {
            EXPECT_EQ(hive.capacity(), 150);
        }
    }
    EXPECT_EQ(capacities, (std::vector<std::int32_t>{100, 150, 225, 338, 507, 760, 1140}));
    while (hive.Count() > 0)
        hive.Remove(pos(1));
    EXPECT_EQ(hive.capacity(), 1140);
    EXPECT_TRUE(invariantsHold(hive));
    EXPECT_EQ(hive.Errors.Count(), 0);
}

TEST(CHive, ReusesTheNodeFreedLastFirst)
{
    CHive hive;
    for (int i = 0; i < 10; ++i)
        hive.Add(pos(i));
    const std::int32_t third = hive.nodeAt(3);
    const std::int32_t seventh = hive.nodeAt(7);
    hive.Remove(pos(3));
    hive.Remove(pos(6)); // the former 7th
    hive.Add(t("next"));
    EXPECT_EQ(hive.nodeAt(hive.Count()), seventh);
    hive.Add(t("after"));
    EXPECT_EQ(hive.nodeAt(hive.Count()), third);
    hive.Add(t("fresh"));
    EXPECT_EQ(hive.nodeAt(hive.Count()), 11);
    EXPECT_TRUE(invariantsHold(hive));
}

TEST(CHive, RaiseErrorEndsTheOperationAndRecordsNothing)
{
    CHive hive;
    hive.RaiseError = true;
    try {
        hive.Item(pos(1));
        FAIL() << "no failure raised";
    } catch (const HiveError& e) {
        EXPECT_EQ(e.number(), CHive::ErrorBase + 1);
        EXPECT_EQ(e.source(), "CHive.GetIndex");
        EXPECT_EQ(e.description(), "Invalid Index.");
    }
    hive.Add(t("v"), {}, {}, {}, {}, {}, t("k"));
    try {
        hive.Add(t("w"), {}, {}, {}, {}, {}, t("K"));
        FAIL() << "no failure raised";
    } catch (const HiveError& e) {
        EXPECT_EQ(e.number(), CHive::ErrorBase + 8);
        EXPECT_EQ(e.source(), "CHive.Add");
    }
    EXPECT_THROW(hive.Exist(t("missing")), HiveError);
    EXPECT_THROW(hive.Remove(t("missing")), HiveError);
    EXPECT_THROW(hive.Add(t("w"), {}, {}, {}, {}, {}, t("w"), t("missing")), HiveError);
    HiveValue key(QStringLiteral("stale"));
    EXPECT_EQ(hive.FindFirst(key), t("v"));
    EXPECT_THROW(hive.FindNext(key), HiveError);
    EXPECT_TRUE(key.isEmpty());
    EXPECT_EQ(hive.Errors.Count(), 0);
    EXPECT_EQ(hive.Count(), 1);
    EXPECT_TRUE(invariantsHold(hive));
}

TEST(CHive, MissingKeyThroughItem2LeavesTwoRecords)
{
    CHive hive;
    hive.Add(t("v"), {}, {}, {}, {}, {}, t("k"));
    EXPECT_TRUE(hive.Item2(t("missing")).isEmpty());
    EXPECT_EQ(failuresSince(hive, 0),
              (std::vector<Failure>{{CHive::KeyNotFound, "FindNode"}, {CHive::KeyNotFound, "Item"}}));
    EXPECT_TRUE(hive.Key(2).isEmpty());
    EXPECT_EQ(hive.Errors.Source(), "Key[Read]");
    EXPECT_EQ(hive.Errors.ErrNumber(), CHive::ErrorBase + 1);
}

TEST(CHive, GeneratedKeysHaveTheRegistryForm)
{
    const QRegularExpression form(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    std::set<QString> seen;
    for (int i = 0; i < 2000; ++i) {
        const QString k = CHive::CreateGUIDKey();
        ASSERT_EQ(k.size(), 38);
        ASSERT_TRUE(form.match(k).hasMatch()) << k.toStdString();
        ASSERT_TRUE(seen.insert(k).second);
    }
    CHive hive;
    hive.Add(t("v"));
    EXPECT_TRUE(form.match(hive.Key(1).text()).hasMatch());
}

TEST(CHive, ObjectItemsStaySharedThroughRestructuring)
{
    CHive hive;
    auto object = std::make_shared<QObject>();
    for (int i = 0; i < 50; ++i)
        hive.Add(i == 20 ? HiveValue(object) : HiveValue(i), {}, {}, {}, {}, {}, HiveValue(i * 1.0));
    for (int i = 0; i < 20; ++i)
        hive.Remove(pos(1));
    EXPECT_EQ(hive.Item(pos(1)).object(), object);
    EXPECT_EQ(hive.Item(HiveValue(20.0)).object(), object);
    hive.Clear();
    EXPECT_EQ(object.use_count(), 1);
}

TEST(CHive, ClearAndInitEmptyEverything)
{
    CHive hive;
    hive.Add(t("v"));
    hive.Item(pos(9));
    EXPECT_EQ(hive.Clear(), 0);
    EXPECT_EQ(hive.Count(), 0);
    EXPECT_EQ(hive.capacity(), 0);
    EXPECT_EQ(hive.allocator(), nullptr);
    EXPECT_EQ(hive.Errors.Count(), 0);
    HiveValue key;
    hive.FindFirst(key);
    EXPECT_EQ(hive.Errors.Count(), 1);

    hive.Init(3, 2.0F);
    EXPECT_EQ(hive.capacity(), 3);
    EXPECT_EQ(hive.Errors.Count(), 0);
    for (int i = 0; i < 4; ++i)
        hive.Add(pos(i));
    EXPECT_EQ(hive.capacity(), 6);
    hive.Clear();
    hive.Add(t("v")); // lazy initialisation: 100, with the factor Init stored
    EXPECT_EQ(hive.capacity(), 100);
    for (int i = 0; i < 100; ++i)
        hive.Add(pos(i));
    EXPECT_EQ(hive.capacity(), 200);
}

TEST(CHive, AddOrRemoveEndsAWalk)
{
    CHive hive;
    for (const char* k : {"a", "b", "c"})
        hive.Add(t(k), {}, {}, {}, {}, {}, t(k));
    HiveValue key;
    hive.FindFirst(key);
    hive.Remove(t("b"));
    EXPECT_TRUE(hive.FindNext(key).isEmpty());
    EXPECT_EQ(hive.Errors.Source(), "GetNextNode");
}

TEST(CHive, WalksATreeDeeperThanThirtyTwoPendingNodes)
{
    // 100,000 entries: in-order walks of trees this size may hold more than 32 pending nodes.
    CHive hive;
    const int n = 100000;
    for (int i = 0; i < n; ++i)
        hive.Add(pos(i), {}, {}, {}, {}, {}, HiveValue(static_cast<double>((i * 7919) % n)));
    HiveValue key;
    int seen = 0;
    double last = -1;
    for (hive.FindFirst(key); !key.isEmpty(); hive.FindNext(key)) {
        ASSERT_GT(key.toDouble(), last);
        last = key.toDouble();
        ++seen;
    }
    EXPECT_EQ(seen, n);
    EXPECT_TRUE(invariantsHold(hive));
}

} // namespace
