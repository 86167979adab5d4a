// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/keyed/chive.h"

#include <QUuid>

#include <algorithm>

namespace twh {

namespace {

QString descriptionOf(std::int32_t code)
{
    switch (code) {
    case CHive::InvalidIndex:
        return QStringLiteral("Invalid Index.");
    case CHive::KeyNotFound:
        return QStringLiteral("Key not Found in the Hive.");
    case CHive::IntegerKey:
        return QStringLiteral("Key cannot be Integer or Long or Byte or any kind of Fixed Digit.");
    case CHive::DuplicateKey:
        return QStringLiteral("Duplicate Key.");
    case CHive::InvalidParameter:
        return QStringLiteral("Invalid Parameter.");
    default:
        return {};
    }
}

bool isEmptyKey(const HiveValue& key)
{
    return key.isEmpty() || (key.isText() && key.text().isEmpty());
}

} // namespace

CHive::CHive() = default;

CHive::~CHive()
{
    Clear();
}

QString CHive::CreateGUIDKey()
{
    const QUuid id = QUuid::createUuid();
    if (id.isNull())
        return {};
    return id.toString(QUuid::WithBraces).toUpper();
}

void CHive::reportError(std::int32_t code, const char* procedure)
{
    const std::int32_t number = ErrorBase + code;
    const QString name = QString::fromLatin1(procedure);
    if (RaiseError)
        throw HiveError(number, QStringLiteral("CHive.") + name, descriptionOf(code));
    Errors.Add(number, name, descriptionOf(code), QString(), QString());
}

std::int32_t CHive::GetIndex(const HiveValue& vKey)
{
    if (vKey.isPosition()) {
        const std::int32_t p = vKey.position();
        if (p < 1 || p > Count()) {
            reportError(InvalidIndex, "GetIndex");
            return 0;
        }
        return nodeAt(p);
    }
    return FindNode(vKey);
}

std::int32_t CHive::findEqual(const HiveValue& key) const
{
    std::int32_t n = m_root;
    while (n != 0) {
        const int c = compare(key, node(n).Key);
        if (c == 0)
            return n;
        n = c < 0 ? node(n).Left : node(n).Right;
    }
    return 0;
}

std::int32_t CHive::FindNode(const HiveValue& key)
{
    const std::int32_t n = findEqual(key);
    if (n == 0)
        reportError(KeyNotFound, "FindNode");
    return n;
}

std::int32_t CHive::positionOf(std::int32_t n) const
{
    const auto it = std::find(m_positions.begin(), m_positions.end(), n);
    return static_cast<std::int32_t>(it - m_positions.begin()) + 1;
}

std::int32_t CHive::positionOfEntry(const HiveValue& vKey)
{
    const std::int32_t n = GetIndex(vKey);
    if (n == 0)
        return 0;
    return vKey.isPosition() ? vKey.position() : positionOf(n);
}

void CHive::Add(const HiveValue& Item, const HiveValue& Item1, const HiveValue& Item2, const HiveValue& Item3,
                const HiveValue& Item4, const HiveValue& Item5, const std::optional<HiveValue>& Key,
                const std::optional<HiveValue>& Before, const std::optional<HiveValue>& After)
{
    HiveValue key = Key ? *Key : HiveValue(CreateGUIDKey());
    if (key.isPosition()) {
        reportError(IntegerKey, "Add");
        return;
    }
    if (isEmptyKey(key)) {
        reportError(EmptyKey, "Add");
        return;
    }
    if (!m_allocator)
        Init(m_initialAlloc, static_cast<float>(m_growthFactor));

    std::int32_t parent = 0;
    bool left = false;
    if (findSlot(key, !AllowDuplicate, parent, left) != 0) {
        reportError(DuplicateKey, "Add");
        return;
    }

    // Where the entry goes, settled before anything changes so that a failure leaves the
    // container as it was.
    std::int32_t insertAt = Count(); // 0-based index in m_positions
    if (Before || After) {
        const std::int32_t p = positionOfEntry(Before ? *Before : *After);
        if (p == 0) {
            reportError(KeyNotFound, "Add");
            return;
        }
        insertAt = Before ? p - 1 : p;
    }

    const std::int32_t n = m_allocator->Alloc();
    if (n > capacity())
        m_nodes.resize(static_cast<std::size_t>(m_allocator->capacity()) + 1);
    HiveNode& e = at(n);
    e.Key = std::move(key);
    e.Item = Item;
    e.Item1 = Item1;
    e.Item2 = Item2;
    e.Item3 = Item3;
    e.Item4 = Item4;
    e.Item5 = Item5;
    m_positions.insert(m_positions.begin() + insertAt, n);
    attach(n, parent, left);
    endWalk();
}

std::int32_t CHive::Remove(const HiveValue& KeyVal)
{
    const std::int32_t z = GetIndex(KeyVal);
    if (z == 0) {
        reportError(InvalidIndex, "Remove");
        return 0;
    }
    const std::int32_t p = KeyVal.isPosition() ? KeyVal.position() : positionOf(z);
    unlink(z);
    m_positions.erase(m_positions.begin() + (p - 1));
    at(z) = HiveNode{};
    m_allocator->Free(z);
    endWalk();
    return p;
}

void CHive::endWalk()
{
    m_stack.clear();
    m_current = 0;
}

std::int32_t CHive::GetNextNode()
{
    if (m_current == 0 && m_stack.empty()) {
        reportError(KeyNotFound, "GetNextNode");
        return 0;
    }
    while (m_current != 0) {
        m_stack.push_back(m_current);
        m_current = node(m_current).Left;
    }
    const std::int32_t n = m_stack.back();
    m_stack.pop_back();
    m_current = node(n).Right;
    return n;
}

HiveValue CHive::walkResult(std::int32_t n, HiveValue& KeyVal) const
{
    if (n == 0) {
        KeyVal = HiveValue();
        return {};
    }
    KeyVal = node(n).Key;
    return node(n).Item;
}

HiveValue CHive::FindFirst(HiveValue& KeyVal)
{
    m_stack.clear();
    m_current = m_root;
    // Cleared first: with RaiseError the failure at the end leaves KeyVal empty as well.
    KeyVal = HiveValue();
    return walkResult(GetNextNode(), KeyVal);
}

HiveValue CHive::FindNext(HiveValue& KeyVal)
{
    KeyVal = HiveValue();
    return walkResult(GetNextNode(), KeyVal);
}

void CHive::Init(std::int32_t InitialAllocVal, float GrowthFactorVal)
{
    const std::int32_t n = std::max<std::int32_t>(InitialAllocVal, 0);
    m_nodes.clear();
    m_nodes.shrink_to_fit();
    m_nodes.resize(static_cast<std::size_t>(n) + 1);
    m_growthFactor = GrowthFactorVal;
    m_allocator = std::make_unique<CNode>();
    m_allocator->Init(n, GrowthFactorVal);
    Errors.Clear();
    m_positions.clear();
    m_root = 0;
    endWalk();
}

std::int32_t CHive::Clear()
{
    m_nodes.clear();
    m_nodes.shrink_to_fit();
    m_positions.clear();
    m_positions.shrink_to_fit();
    m_allocator.reset();
    Errors.Clear();
    m_root = 0;
    endWalk();
    m_stack.shrink_to_fit();
    return 0;
}

bool CHive::Exist(const HiveValue& vKey)
{
    return GetIndex(vKey) != 0;
}

HiveValue CHive::Item(const HiveValue& vKey)
{
    const std::int32_t n = GetIndex(vKey);
    if (n == 0) {
        reportError(KeyNotFound, "Item");
        return {};
    }
    return node(n).Item;
}

#define TWH_HIVE_ITEM_READ(Name)                                                                             \
    HiveValue CHive::Name(const HiveValue& vKey)                                                             \
    {                                                                                                        \
        const std::int32_t n = GetIndex(vKey);                                                               \
        if (n == 0) {                                                                                        \
            reportError(KeyNotFound, "Item");                                                                \
            return {};                                                                                       \
        }                                                                                                    \
        return node(n).Name;                                                                                 \
    }
TWH_HIVE_ITEM_READ(Item1)
TWH_HIVE_ITEM_READ(Item2)
TWH_HIVE_ITEM_READ(Item3)
TWH_HIVE_ITEM_READ(Item4)
TWH_HIVE_ITEM_READ(Item5)
#undef TWH_HIVE_ITEM_READ

void CHive::setItem(const HiveValue& vKey, const HiveValue& vNewValue)
{
    const std::int32_t n = GetIndex(vKey);
    if (n != 0)
        at(n).Item = vNewValue;
}

HiveValue CHive::Key(std::int32_t Index)
{
    if (Index < 1 || Index > Count()) {
        reportError(InvalidIndex, "Key[Read]");
        return {};
    }
    return node(nodeAt(Index)).Key;
}

void CHive::setKey(std::int32_t Index, const HiveValue& vNewKey)
{
    if (Index < 1 || Index > Count()) {
        reportError(InvalidIndex, "Key[Assign]");
        return;
    }
    if (vNewKey.isPosition()) {
        reportError(IntegerKey, "Key[Assign]");
        return;
    }
    if (isEmptyKey(vNewKey)) {
        reportError(EmptyKey, "Key[Assign]");
        return;
    }
    if (!AllowDuplicate && findEqual(vNewKey) != 0) {
        reportError(DuplicateKey, "Key[Assign]");
        return;
    }
    // Out of the tree under the old key, back in under the new one: same node, same position.
    const std::int32_t n = nodeAt(Index);
    unlink(n);
    at(n).Key = vNewKey;
    link(n);
    endWalk();
}

void CHive::setCompareMode(std::int32_t mode)
{
    const bool wasText = textCompare();
    m_compareMode = mode;
    if (wasText == textCompare() || m_positions.empty())
        return;
    // Re-link every entry under the new order; equal keys (ABC and abc, now one key) stay,
    // the later one to the right.
    m_root = 0;
    for (const std::int32_t n : m_positions)
        link(n);
    endWalk();
}

std::int32_t CHive::findSlot(const HiveValue& key, bool stopAtEqual, std::int32_t& parent, bool& left) const
{
    parent = 0;
    left = false;
    for (std::int32_t c = m_root; c != 0;) {
        const int order = compare(key, node(c).Key);
        if (order == 0 && stopAtEqual)
            return c;
        parent = c;
        left = order < 0; // equal keys go right
        c = left ? node(c).Left : node(c).Right;
    }
    return 0;
}

void CHive::attach(std::int32_t n, std::int32_t parent, bool left)
{
    HiveNode& e = at(n);
    e.Left = 0;
    e.Right = 0;
    e.Parent = parent;
    e.Color = Red;
    if (parent == 0)
        m_root = n;
    else if (left)
        at(parent).Left = n;
    else
        at(parent).Right = n;
    InsertFixup(n);
}

void CHive::link(std::int32_t n)
{
    std::int32_t parent = 0;
    bool left = false;
    findSlot(node(n).Key, false, parent, left);
    attach(n, parent, left);
}

void CHive::InsertFixup(std::int32_t z)
{
    while (z != m_root && node(node(z).Parent).Color == Red) {
        const std::int32_t p = node(z).Parent;
        const std::int32_t g = node(p).Parent;
        if (p == node(g).Left) {
            const std::int32_t uncle = node(g).Right;
            if (node(uncle).Color == Red) {
                at(p).Color = Black;
                at(uncle).Color = Black;
                at(g).Color = Red;
                z = g;
            } else {
                if (z == node(p).Right) {
                    z = p;
                    RotateLeft(z);
                }
                at(node(z).Parent).Color = Black;
                at(node(node(z).Parent).Parent).Color = Red;
                RotateRight(node(node(z).Parent).Parent);
            }
        } else {
            const std::int32_t uncle = node(g).Left;
            if (node(uncle).Color == Red) {
                at(p).Color = Black;
                at(uncle).Color = Black;
                at(g).Color = Red;
                z = g;
            } else {
                if (z == node(p).Left) {
                    z = p;
                    RotateRight(z);
                }
                at(node(z).Parent).Color = Black;
                at(node(node(z).Parent).Parent).Color = Red;
                RotateLeft(node(node(z).Parent).Parent);
            }
        }
    }
    at(m_root).Color = Black;
}

void CHive::RotateLeft(std::int32_t x)
{
    const std::int32_t y = node(x).Right;
    at(x).Right = node(y).Left;
    if (node(y).Left != 0)
        at(node(y).Left).Parent = x;
    if (y != 0)
        at(y).Parent = node(x).Parent;
    const std::int32_t xp = node(x).Parent;
    if (xp != 0) {
        if (x == node(xp).Left)
            at(xp).Left = y;
        else
            at(xp).Right = y;
    } else {
        m_root = y;
    }
    at(y).Left = x;
    if (x != 0)
        at(x).Parent = y;
}

void CHive::RotateRight(std::int32_t x)
{
    const std::int32_t y = node(x).Left;
    at(x).Left = node(y).Right;
    if (node(y).Right != 0)
        at(node(y).Right).Parent = x;
    if (y != 0)
        at(y).Parent = node(x).Parent;
    const std::int32_t xp = node(x).Parent;
    if (xp != 0) {
        if (x == node(xp).Right)
            at(xp).Right = y;
        else
            at(xp).Left = y;
    } else {
        m_root = y;
    }
    at(y).Right = x;
    if (x != 0)
        at(x).Parent = y;
}

std::int32_t CHive::minimum(std::int32_t n) const
{
    while (node(n).Left != 0)
        n = node(n).Left;
    return n;
}

void CHive::transplant(std::int32_t u, std::int32_t v)
{
    const std::int32_t up = node(u).Parent;
    if (up == 0)
        m_root = v;
    else if (u == node(up).Left)
        at(up).Left = v;
    else
        at(up).Right = v;
    at(v).Parent = up; // also on the sentinel, which DeleteFixup reads
}

// Removal that moves the successor node into z's place instead of copying its key and items
// into z: every entry keeps its node, so the position array needs no exchange and an entry
// removed by position is found there without a scan.
void CHive::unlink(std::int32_t z)
{
    std::int32_t y = z;
    std::int32_t yColor = node(y).Color;
    std::int32_t x = 0;
    if (node(z).Left == 0) {
        x = node(z).Right;
        transplant(z, x);
    } else if (node(z).Right == 0) {
        x = node(z).Left;
        transplant(z, x);
    } else {
        y = minimum(node(z).Right);
        yColor = node(y).Color;
        x = node(y).Right;
        if (node(y).Parent == z) {
            at(x).Parent = y;
        } else {
            transplant(y, x);
            at(y).Right = node(z).Right;
            at(node(y).Right).Parent = y;
        }
        transplant(z, y);
        at(y).Left = node(z).Left;
        at(node(y).Left).Parent = y;
        at(y).Color = node(z).Color;
    }
    if (yColor == Black)
        DeleteFixup(x);
    HiveNode& nil = at(0);
    nil.Parent = 0;
    nil.Left = 0;
    nil.Right = 0;
    nil.Color = Black;
}

void CHive::DeleteFixup(std::int32_t x)
{
    while (x != m_root && node(x).Color == Black) {
        const std::int32_t p = node(x).Parent;
        if (x == node(p).Left) {
            std::int32_t w = node(p).Right;
            if (node(w).Color == Red) {
                at(w).Color = Black;
                at(p).Color = Red;
                RotateLeft(p);
                w = node(p).Right;
            }
            if (node(node(w).Left).Color == Black && node(node(w).Right).Color == Black) {
                at(w).Color = Red;
                x = p;
            } else {
                if (node(node(w).Right).Color == Black) {
                    at(node(w).Left).Color = Black;
                    at(w).Color = Red;
                    RotateRight(w);
                    w = node(p).Right;
                }
                at(w).Color = node(p).Color;
                at(p).Color = Black;
                at(node(w).Right).Color = Black;
                RotateLeft(p);
                x = m_root;
            }
        } else {
            std::int32_t w = node(p).Left;
            if (node(w).Color == Red) {
                at(w).Color = Black;
                at(p).Color = Red;
                RotateRight(p);
                w = node(p).Left;
            }
            if (node(node(w).Right).Color == Black && node(node(w).Left).Color == Black) {
                at(w).Color = Red;
                x = p;
            } else {
                if (node(node(w).Left).Color == Black) {
                    at(node(w).Right).Color = Black;
                    at(w).Color = Red;
                    RotateLeft(w);
                    w = node(p).Left;
                }
                at(w).Color = node(p).Color;
                at(p).Color = Black;
                at(node(w).Left).Color = Black;
                RotateRight(p);
                x = m_root;
            }
        }
    }
    at(x).Color = Black;
}

} // namespace twh
