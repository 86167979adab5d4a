// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/duplicatefolders.h"

#include "engine/bytegroups.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace twh {

namespace {

// One folder of the walked trees, as far as files lie below it.
struct FolderNode {
    std::vector<std::pair<std::string, std::uint64_t>> files; // name, content id
    std::vector<std::int64_t> positions;                      // the files' in the file table
    std::vector<std::string> children;                        // sub-folders' paths
    std::string parent;                                       // empty for a location
    std::uint64_t bytes = 0;                                  // of all files below
    std::uint64_t id = 0;                                     // equal ids: equal content
};

void appendNumber(std::string& out, std::uint64_t n)
{
    for (int k = 0; k < 8; ++k)
        out.push_back(static_cast<char>((n >> (8 * k)) & 0xFF));
}

// The files below `path` at any depth, by their path from it (prefixed by `prefix`), with
// their positions in the file table.
void listFiles(const std::unordered_map<std::string, FolderNode>& nodes, const std::string& path,
               const std::string& prefix, const FileTable& files,
               std::vector<std::pair<std::string, std::int64_t>>& out)
{
    const FolderNode& node = nodes.at(path);
    for (const std::int64_t position : node.positions)
        out.emplace_back(prefix + files.at(position).name, position);
    for (const std::string& child : node.children)
        listFiles(nodes, child, prefix + child.substr(path.size()), files, out);
}

// The group of `paths` with the files below each folder.
FolderGroup groupOf(const std::unordered_map<std::string, FolderNode>& nodes, std::vector<std::string> paths,
                    const FileTable& files)
{
    FolderGroup group;
    group.bytes = nodes.at(paths.front()).bytes;
    for (const std::string& path : paths) {
        std::vector<std::pair<std::string, std::int64_t>> below;
        listFiles(nodes, path, {}, files, below);
        std::sort(below.begin(), below.end());
        if (group.files.empty())
            for (const auto& [relative, position] : below)
                group.files.push_back(relative);
        bool reference = false;
        for (const auto& [relative, position] : below) {
            group.stamps.push_back(files.at(position).stamp);
            reference = reference || files.at(position).reference;
        }
        group.reference.push_back(reference);
    }
    group.folders = std::move(paths);
    return group;
}

} // namespace

FolderOutcome findDuplicateFolders(const SearchRequest& request, ScanHost& host)
{
    FolderOutcome out;
    ByteGroups groups = groupFilesByBytes(request, host, true);
    takeWalk(out, groups);
    if (out.filesFound == 0 || out.cancelled)
        return out;
    const FileTable& files = groups.walk.files;
    const ResultTable& table = groups.table;

    // Content ids: 0 every empty file, one per group of equal files, one of its own for
    // every other file (also one that could not be compared).
    std::unordered_map<std::string, std::uint64_t> grouped;
    std::uint64_t nextId = 1;
    for (const ResultGroup& group : table.groups) {
        for (const ResultEntry& e : table.members(group))
            grouped.emplace(table.folders->path(e.folder) + e.name, nextId);
        ++nextId;
    }

    std::vector<std::string> roots;
    for (const SearchLocation& location : request.locations) {
        if (location.isExclusion())
            continue;
        std::string root = location.folder;
        if (root.empty() || root.back() != '/')
            root.push_back('/');
        roots.push_back(std::move(root));
    }
    // The outermost location that holds a folder is where its tree starts: a location inside
    // another is one of that one's folders, its files part of the content of those above it.
    const auto rootOf = [&](const std::string& folder) {
        const std::string* best = nullptr;
        for (const std::string& root : roots)
            if (folder.starts_with(root) && (best == nullptr || root.size() < best->size()))
                best = &root;
        return best;
    };
    std::unordered_map<std::string, FolderNode> nodes;
    for (std::int64_t i = 1; i <= files.Count(); ++i) { // positions from 1
        const FileRecord& record = files.at(i);
        const std::string& folder = files.folderOf(i);
        std::uint64_t id = 0;
        if (record.size > 0) {
            const auto it = grouped.find(folder + record.name);
            id = it != grouped.end() ? it->second : nextId++;
        }
        const std::string* root = rootOf(folder);
        nodes[folder].files.emplace_back(record.name, id);
        nodes[folder].positions.push_back(i);
        // The folder and those above it, up to its location, hold the file's bytes.
        for (std::string path = folder;;) {
            FolderNode& node = nodes[path];
            node.bytes += record.size;
            if (root == nullptr || path.size() <= root->size())
                break;
            const std::size_t slash = path.rfind('/', path.size() - 2);
            std::string parent = path.substr(0, slash + 1);
            if (node.parent.empty()) {
                node.parent = parent;
                nodes[parent].children.push_back(path);
            }
            path = std::move(parent);
        }
    }

    // Deepest first, so a folder's sub-folders have their ids when it gets its own: the text
    // of its files' names and ids and its sub-folders' names and ids, one id per distinct text.
    std::vector<std::pair<std::size_t, std::string>> byDepth;
    byDepth.reserve(nodes.size());
    for (const auto& [path, node] : nodes)
        byDepth.emplace_back(static_cast<std::size_t>(std::count(path.begin(), path.end(), '/')), path);
    std::sort(byDepth.begin(), byDepth.end(), std::greater<>());
    std::unordered_map<std::string, std::uint64_t> idOfText;
    for (const auto& [depth, path] : byDepth) {
        FolderNode& node = nodes[path];
        std::sort(node.files.begin(), node.files.end());
        std::vector<std::pair<std::string, std::uint64_t>> subFolders;
        for (const std::string& child : node.children)
            subFolders.emplace_back(child.substr(path.size()), nodes[child].id);
        std::sort(subFolders.begin(), subFolders.end());
        std::string text;
        for (const auto& [name, id] : node.files) {
            text.push_back('f');
            text.append(name).push_back('\0');
            appendNumber(text, id);
        }
        for (const auto& [name, id] : subFolders) {
            text.push_back('d');
            text.append(name).push_back('\0');
            appendNumber(text, id);
        }
        node.id = idOfText.try_emplace(std::move(text), idOfText.size()).first->second;
    }

    std::map<std::uint64_t, std::vector<std::string>> byId;
    for (const auto& [path, node] : nodes)
        byId[node.id].push_back(path);
    std::unordered_set<std::string> inGroups;
    for (const auto& [id, paths] : byId)
        if (paths.size() > 1)
            inGroups.insert(paths.begin(), paths.end());
    for (auto& [id, paths] : byId) {
        if (paths.size() < 2)
            continue;
        const bool implied = std::all_of(paths.begin(), paths.end(), [&](const std::string& path) {
            const std::string& parent = nodes[path].parent;
            return !parent.empty() && inGroups.contains(parent);
        });
        if (implied)
            continue;
        std::sort(paths.begin(), paths.end());
        out.groups.push_back(groupOf(nodes, std::move(paths), files));
    }
    std::sort(out.groups.begin(), out.groups.end(), [](const FolderGroup& a, const FolderGroup& b) {
        return a.bytes != b.bytes ? a.bytes > b.bytes : a.folders.front() < b.folders.front();
    });
    return out;
}

} // namespace twh
