// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/keyed/cerrorcollection.h"
#include "engine/keyed/cnode.h"
#include "engine/keyed/hivevalue.h"

#include <QString>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace twh {

// One entry of a CHive: its links in the red-black tree and its key and six items. Node 0 is the
// nil sentinel: black, with empty links, key and items.
struct HiveNode {
    std::int32_t Left = 0;
    std::int32_t Right = 0;
    std::int32_t Parent = 0;
    std::int32_t Color = 0; // 1 red, 0 black
    HiveValue Key;
    HiveValue Item;
    HiveValue Item1;
    HiveValue Item2;
    HiveValue Item3;
    HiveValue Item4;
    HiveValue Item5;
};

// An ordered keyed container: entries of one key and six item values, reached by key through a
// red-black tree and by position 1 to Count through a position array that keeps the order of
// insertion (or the order asked for with Before/After).
//
// Wherever a key or a position is taken, a Byte, Int16 or Int32 value is a position and every
// other value is a key (see HiveValue). With CompareMode not 0 text keys compare lower-cased,
// so ABC and abc are one key; with 0 they compare code unit by code unit.
//
// Failures are reported with the number -2147221504 + 5000 + code: raised as HiveError (source
// "CHive." + procedure) when RaiseError is set, else appended to Errors (source = procedure)
// while the operation returns its empty result and leaves the container as it was.
//
// Costs: by position O(1); by key, adding at the end and changing a key O(log n); removing by
// position O(log n + min(p, Count - p)); removing by key, and adding with Before/After given by
// key, O(n) (a scan for the entry's position). Storage grows by the growth factor (100, 150,
// 225, 338, ... entries) and never shrinks before Clear; removed node numbers are reused, the
// number freed last first, so removal allocates nothing.
//
// Single-threaded; Add, Remove and changing a key or CompareMode end a walk in progress.
class CHive {
public:
    static constexpr std::int32_t ObjectErrorBase = -2147221504; // 0x80040000
    static constexpr std::int32_t ErrorBase = ObjectErrorBase + 5000;
    static constexpr std::int32_t InvalidIndex = 1;
    static constexpr std::int32_t KeyNotFound = 2;
    static constexpr std::int32_t IntegerKey = 4;
    static constexpr std::int32_t DuplicateKey = 8;
    static constexpr std::int32_t InvalidParameter = 256;
    static constexpr std::int32_t EmptyKey = 4096;
    static constexpr std::int32_t Red = 1;
    static constexpr std::int32_t Black = 0;

    CHive();
    ~CHive();
    CHive(const CHive&) = delete;
    CHive& operator=(const CHive&) = delete;

    // Failures recorded while RaiseError is false. Init and Clear empty it.
    CErrorCollection Errors;
    bool RaiseError = false;
    bool AllowDuplicate = false;

    // A fresh random identifier, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", 38 characters,
    // upper-case hexadecimal; "" if no identifier could be made.
    static QString CreateGUIDKey();

    // Adds one entry. Key omitted: CreateGUIDKey(). Before (a key or position): the new entry
    // takes that entry's position; else After: the position right after it; else the end.
    // Failures (procedure "Add"): 4 whole-number key, 4096 empty key, 8 duplicate key, 2 Before or
    // After naming no entry (after the lookup's own failure); none of them changes anything.
    void Add(const HiveValue& Item, const HiveValue& Item1 = {}, const HiveValue& Item2 = {},
             const HiveValue& Item3 = {}, const HiveValue& Item4 = {}, const HiveValue& Item5 = {},
             const std::optional<HiveValue>& Key = std::nullopt,
             const std::optional<HiveValue>& Before = std::nullopt,
             const std::optional<HiveValue>& After = std::nullopt);
    // Removes the entry with that key (with duplicates: the first met on the search path) or at
    // that position; later entries move down one position. Returns the position it had, 0 when
    // there is no such entry (failure 1, "Remove", after the lookup's failure).
    std::int32_t Remove(const HiveValue& KeyVal);

    // An in-order walk: FindFirst sets KeyVal to the smallest key and returns that entry's Item;
    // FindNext gives the next one. At the end (or on an empty container) KeyVal and the result
    // are empty and failure 2 ("GetNextNode") is reported. Any tree depth is walked.
    HiveValue FindFirst(HiveValue& KeyVal);
    HiveValue FindNext(HiveValue& KeyVal);

    // Empty storage with room for InitialAllocVal entries and the given growth factor; a new
    // allocator, Errors emptied. Add does Init(100, growth factor) itself when needed.
    void Init(std::int32_t InitialAllocVal, float GrowthFactorVal);
    // Releases all entries and all storage; the next Add initialises again. Always 0.
    std::int32_t Clear();

    // True when the key exists or the position is in range; a miss is also reported.
    bool Exist(const HiveValue& vKey);
    // The items of the entry with that key or at that position; empty for a miss (failure 2,
    // "Item", after the lookup's failure).
    HiveValue Item(const HiveValue& vKey);
    HiveValue Item1(const HiveValue& vKey);
    HiveValue Item2(const HiveValue& vKey);
    HiveValue Item3(const HiveValue& vKey);
    HiveValue Item4(const HiveValue& vKey);
    HiveValue Item5(const HiveValue& vKey);
    // Replaces the Item value (only that one) of the entry; a miss changes nothing.
    void setItem(const HiveValue& vKey, const HiveValue& vNewValue);
    // The key at position Index; empty and failure 1 ("Key[Read]") outside 1 to Count.
    HiveValue Key(std::int32_t Index);
    // Gives the entry at position Index a new key; it keeps its position and items and moves to
    // its new place in key order. Failures (procedure "Key[Assign]"): 1 position out of range,
    // 4 whole-number key, 4096 empty key, 8 key already held (AllowDuplicate false, also when
    // the entry itself holds it).
    void setKey(std::int32_t Index, const HiveValue& vNewKey);
    std::int32_t Count() const { return static_cast<std::int32_t>(m_positions.size()); }
    std::int32_t CompareMode() const { return m_compareMode; }
    // Any value is accepted. When the change switches between binary and text comparison, the
    // tree is re-linked under the new order (O(n log n), positions and items unchanged), so
    // that lookups and the walk stay right for the keys already held.
    void setCompareMode(std::int32_t mode);

    // Read-only views of the structure, for checks and diagnostics.
    std::int32_t capacity() const
    {
        return m_nodes.empty() ? 0 : static_cast<std::int32_t>(m_nodes.size()) - 1;
    }
    std::int32_t root() const { return m_root; }
    const HiveNode& node(std::int32_t n) const { return m_nodes[static_cast<std::size_t>(n)]; }
    std::int32_t nodeAt(std::int32_t position) const
    {
        return m_positions[static_cast<std::size_t>(position - 1)];
    }
    const CNode* allocator() const { return m_allocator.get(); }

private:
    HiveNode& at(std::int32_t n) { return m_nodes[static_cast<std::size_t>(n)]; }
    bool textCompare() const { return m_compareMode != 0; }
    int compare(const HiveValue& a, const HiveValue& b) const
    {
        return HiveValue::compareKeys(a, b, textCompare());
    }

    void reportError(std::int32_t code, const char* procedure);
    // The node of a key or position, 0 (reported) when there is none.
    std::int32_t GetIndex(const HiveValue& vKey);
    std::int32_t FindNode(const HiveValue& key);
    // The node holding an equal key, 0 when there is none; reports nothing.
    std::int32_t findEqual(const HiveValue& key) const;
    // The position (1-based) of an existing node. O(n).
    std::int32_t positionOf(std::int32_t n) const;
    // The position an entry named by key or position has; 0 (reported) when there is none.
    std::int32_t positionOfEntry(const HiveValue& vKey);
    std::int32_t GetNextNode();
    HiveValue walkResult(std::int32_t n, HiveValue& KeyVal) const;
    void endWalk();

    // Descends as a search for key does. Returns the node of an equal key if stopAtEqual and
    // there is one; otherwise 0, with the node under which key belongs and on which side.
    std::int32_t findSlot(const HiveValue& key, bool stopAtEqual, std::int32_t& parent, bool& left) const;
    // Hangs node n under parent (0: as the root) and rebalances.
    void attach(std::int32_t n, std::int32_t parent, bool left);
    // Links node n (key set) into the tree in key order and rebalances.
    void link(std::int32_t n);
    // Takes node n out of the tree and rebalances; n's own links are left stale.
    void unlink(std::int32_t z);
    void InsertFixup(std::int32_t z);
    void DeleteFixup(std::int32_t x);
    void RotateLeft(std::int32_t x);
    void RotateRight(std::int32_t x);
    void transplant(std::int32_t u, std::int32_t v);
    std::int32_t minimum(std::int32_t n) const;

    double m_growthFactor = 1.5;
    std::int32_t m_initialAlloc = 100;
    std::vector<HiveNode> m_nodes;     // nodes 0 to capacity
    std::vector<std::int32_t> m_stack; // walk: pending nodes, any depth
    std::int32_t m_current = 0;
    std::int32_t m_root = 0;
    std::unique_ptr<CNode> m_allocator;
    // Positions 1 to Count hold their node numbers; a deque keeps access O(1) and lets an
    // insertion or removal move only the shorter side.
    std::deque<std::int32_t> m_positions;
    std::int32_t m_compareMode = 1;
};

} // namespace twh
