// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/picturegroups.h"

#include "engine/picturehash.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <optional>

namespace twh {

namespace {

constexpr std::uint32_t None = std::numeric_limits<std::uint32_t>::max();

// A BK-tree: every child of a node lies at the distance written on it from the node, so a query
// of radius r visits only the children at distances within r of its own distance to the node.
// Children are a list (first child, next sibling), which keeps a node at 16 bytes.
class HashTree {
public:
    // The tree of the pictures not yet `grouped`.
    HashTree(const std::vector<PictureKey>& keys, const std::vector<bool>& grouped) : m_keys(keys)
    {
        m_nodes.reserve(static_cast<std::size_t>(std::count(grouped.begin(), grouped.end(), false)));
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (!grouped[i])
                insert(static_cast<std::uint32_t>(i));
    }
    std::size_t size() const { return m_nodes.size(); }

    // Calls `found(index, distance)` for each picture within `radius` of `hash`.
    template <class Found> void near(std::uint64_t hash, int radius, Found&& found) const
    {
        if (m_nodes.empty())
            return;
        std::vector<std::uint32_t>& pending = m_pending;
        pending.assign(1, 0);
        while (!pending.empty()) {
            const Node& node = m_nodes[pending.back()];
            pending.pop_back();
            const int d = hashDistance(hash, m_keys[node.item].hash);
            if (d <= radius)
                found(node.item, d);
            for (std::uint32_t c = node.firstChild; c != None; c = m_nodes[c].nextSibling)
                if (std::abs(int(m_nodes[c].distance) - d) <= radius)
                    pending.push_back(c);
        }
    }

private:
    struct Node {
        std::uint32_t item = 0;
        std::uint32_t firstChild = None;
        std::uint32_t nextSibling = None;
        std::uint8_t distance = 0; // to the parent
    };

    void insert(std::uint32_t item)
    {
        Node fresh;
        fresh.item = item;
        if (m_nodes.empty()) {
            m_nodes.push_back(fresh);
            return;
        }
        std::uint32_t at = 0;
        for (;;) {
            const int d = hashDistance(m_keys[item].hash, m_keys[m_nodes[at].item].hash);
            std::uint32_t child = m_nodes[at].firstChild;
            while (child != None && m_nodes[child].distance != d)
                child = m_nodes[child].nextSibling;
            if (child == None) {
                fresh.distance = static_cast<std::uint8_t>(d);
                fresh.nextSibling = m_nodes[at].firstChild;
                const auto index = static_cast<std::uint32_t>(m_nodes.size());
                m_nodes.push_back(fresh);
                m_nodes[at].firstChild = index;
                return;
            }
            at = child;
        }
    }

    const std::vector<PictureKey>& m_keys;
    std::vector<Node> m_nodes;
    mutable std::vector<std::uint32_t> m_pending; // near()'s nodes to visit, kept between queries
};

} // namespace

std::vector<PictureGroup> groupPictures(const std::vector<PictureKey>& keys, int maxDistance,
                                        int maxCentreDistance)
{
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (keys[a].pixels != keys[b].pixels)
            return keys[a].pixels > keys[b].pixels;
        return keys[a].bytes > keys[b].bytes;
    });
    std::vector<bool> grouped(keys.size(), false);
    std::optional<HashTree> tree;
    tree.emplace(keys, grouped);
    // The tree is made again of the pictures left once half of it is grouped: a query of a
    // picture left alone then visits no nodes of the groups formed before it (most of them,
    // where the large groups come first), for at most twice the cost of one tree in all.
    std::size_t groupedSinceTree = 0;
    std::vector<PictureGroup> groups;
    for (const std::size_t reference : order) {
        if (grouped[reference])
            continue;
        if (2 * groupedSinceTree > tree->size()) {
            tree.reset();
            tree.emplace(keys, grouped);
            groupedSinceTree = 0;
        }
        PictureGroup group;
        group.reference = reference;
        tree->near(keys[reference].hash, maxDistance, [&](std::uint32_t item, int distance) {
            if (item != reference && !grouped[item] &&
                hashDistance(keys[item].centre, keys[reference].centre) <= maxCentreDistance &&
                std::abs(int(keys[item].mean) - int(keys[reference].mean)) <= MaxMeanDifference)
                group.members.push_back(PictureMember{item, distance});
        });
        if (group.members.empty())
            continue;
        std::sort(group.members.begin(), group.members.end(),
                  [](const PictureMember& a, const PictureMember& b) {
                      return a.distance != b.distance ? a.distance < b.distance : a.index < b.index;
                  });
        grouped[reference] = true;
        for (const PictureMember& member : group.members)
            grouped[member.index] = true;
        groupedSinceTree += 1 + group.members.size();
        groups.push_back(std::move(group));
    }
    return groups;
}

} // namespace twh
