// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memoryfoldersource.h"

#include <cerrno>

namespace twh::walktest {

namespace {

// The parent folder of a path ("/m/a/" for "/m/a/b/" and "/m/a/f") and the entry's name.
std::pair<std::string, std::string> split(const std::string& path)
{
    const std::string trimmed = path.back() == '/' ? path.substr(0, path.size() - 1) : path;
    const std::size_t slash = trimmed.rfind('/');
    return {trimmed.substr(0, slash + 1), trimmed.substr(slash + 1)};
}

std::string nodeKey(const std::string& path, EntryKind kind)
{
    return kind == EntryKind::Directory && path.back() != '/' ? path + '/' : path;
}

} // namespace

MemoryFolderSource::MemoryFolderSource()
{
    m_nodes["/m/"].inode = m_nextInode++;
}

MemoryFolderSource::Node* MemoryFolderSource::findNode(const std::string& asked)
{
    std::string path = asked;
    for (const auto& [onto, folder] : m_binds)
        if (path.starts_with(onto))
            path = folder + path.substr(onto.size());
        else if (path + '/' == onto)
            path = folder;
    auto it = m_nodes.find(path);
    if (it == m_nodes.end() && path.back() != '/')
        it = m_nodes.find(path + '/');
    return it == m_nodes.end() ? nullptr : &it->second;
}

const MemoryFolderSource::Node* MemoryFolderSource::findNode(const std::string& path) const
{
    return const_cast<MemoryFolderSource*>(this)->findNode(path);
}

MemoryFolderSource::Node& MemoryFolderSource::add(const std::string& path, EntryKind kind)
{
    const std::string key = nodeKey(path, kind);
    if (const auto it = m_nodes.find(key); it != m_nodes.end())
        return it->second;
    const auto [parent, name] = split(key);
    if (!m_nodes.contains(parent))
        add(parent, EntryKind::Directory);
    m_nodes.at(parent).children.push_back(name);
    Node& node = m_nodes[key];
    node.kind = kind;
    node.inode = m_nextInode++;
    return node;
}

void MemoryFolderSource::folder(const std::string& path)
{
    add(path, EntryKind::Directory);
}

void MemoryFolderSource::file(const std::string& path, std::uint64_t size)
{
    add(path, EntryKind::Regular).size = size;
}

void MemoryFolderSource::symlink(const std::string& path)
{
    add(path, EntryKind::Symlink);
}

void MemoryFolderSource::special(const std::string& path)
{
    add(path, EntryKind::Other);
}

void MemoryFolderSource::kindUnknown(const std::string& path)
{
    findNode(path)->kindUnknown = true;
}

void MemoryFolderSource::failOpen(const std::string& folder, int error)
{
    findNode(folder)->openError = error;
}

void MemoryFolderSource::failStat(const std::string& path, int error)
{
    findNode(path)->statError = error;
}

void MemoryFolderSource::failList(const std::string& folder, int error, std::size_t entries)
{
    Node& node = *findNode(folder);
    node.listError = error;
    node.listErrorAfter = entries;
}

void MemoryFolderSource::bindMount(const std::string& folder, const std::string& onto)
{
    add(onto, EntryKind::Directory);
    m_binds[onto] = folder;
}

void MemoryFolderSource::virtualFolder(const std::string& folder)
{
    findNode(folder)->isVirtual = true;
}

void MemoryFolderSource::replaceWhenListed(const std::string& trigger, const std::string& replaced)
{
    findNode(trigger)->replaceOnList = replaced;
}

void MemoryFolderSource::limitOpenFolders(int limit)
{
    const std::lock_guard lock(m_mutex);
    m_limit = limit;
}

void MemoryFolderSource::shortOfDescriptorsAt(int open, int count)
{
    const std::lock_guard lock(m_mutex);
    m_shortFrom = open;
    m_shortCount = count;
}

int MemoryFolderSource::openNow() const
{
    const std::lock_guard lock(m_mutex);
    return static_cast<int>(m_open.size());
}

int MemoryFolderSource::mostOpenAtOnce() const
{
    const std::lock_guard lock(m_mutex);
    return m_mostOpen;
}

int MemoryFolderSource::opens() const
{
    const std::lock_guard lock(m_mutex);
    return m_opens;
}

// Under m_mutex.
int MemoryFolderSource::openNode(const std::string& path)
{
    ++m_opens;
    if (m_opens >= m_shortFrom && m_opens < m_shortFrom + m_shortCount) {
        errno = EMFILE;
        return -1;
    }
    if (static_cast<int>(m_open.size()) >= m_limit) {
        errno = EMFILE;
        return -1;
    }
    const Node* node = findNode(path);
    if (!node || node->kind != EntryKind::Directory) {
        errno = !node ? ENOENT : node->kind == EntryKind::Symlink ? ELOOP : ENOTDIR;
        return -1;
    }
    if (node->openError != 0) {
        errno = node->openError;
        return -1;
    }
    const int handle = m_nextHandle++;
    m_open.emplace(handle, path);
    m_mostOpen = std::max(m_mostOpen, static_cast<int>(m_open.size()));
    return handle;
}

int MemoryFolderSource::open(const std::string& path)
{
    const std::lock_guard lock(m_mutex);
    return openNode(path.back() == '/' ? path : path + '/');
}

int MemoryFolderSource::openBelow(int folder, const char* name)
{
    const std::lock_guard lock(m_mutex);
    return openNode(m_open.at(folder) + name + '/');
}

void MemoryFolderSource::close(int folder)
{
    const std::lock_guard lock(m_mutex);
    m_open.erase(folder);
}

// Under m_mutex.
bool MemoryFolderSource::fill(const std::string& path, EntryStat& out) const
{
    const Node* found = findNode(path);
    if (!found) {
        errno = ENOENT;
        return false;
    }
    const Node& node = *found;
    if (node.statError != 0) {
        errno = node.statError;
        return false;
    }
    out.kind = node.kind;
    out.size = node.size;
    out.mtime = static_cast<std::int64_t>(node.inode);
    out.id = FileIdentity{node.isVirtual ? 2u : 1u, node.inode}; // a virtual folder is a mount of its own
    out.stamp = FileStamp{out.id, node.size, out.mtime * 1000000000, out.mtime * 1000000000};
    return true;
}

bool MemoryFolderSource::stat(int folder, EntryStat& out)
{
    const std::lock_guard lock(m_mutex);
    return fill(m_open.at(folder), out);
}

bool MemoryFolderSource::list(int folder, DirListing& out)
{
    const std::lock_guard lock(m_mutex);
    out.clear();
    const std::string& path = m_open.at(folder);
    Node& node = *findNode(path);
    if (!node.replaceOnList.empty())
        findNode(node.replaceOnList)->inode = m_nextInode++;
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        if (node.listError != 0 && i == node.listErrorAfter) {
            errno = node.listError;
            return false;
        }
        const std::string& name = node.children[i];
        const Node& child = *findNode(path + name);
        out.add(name, child.kindUnknown ? EntryKind::Unknown : child.kind);
    }
    if (node.listError != 0 && node.listErrorAfter >= node.children.size()) {
        errno = node.listError;
        return false;
    }
    return true;
}

bool MemoryFolderSource::statEntry(int folder, const char* name, EntryStat& out)
{
    const std::lock_guard lock(m_mutex);
    return fill(m_open.at(folder) + name, out);
}

bool MemoryFolderSource::statPath(const std::string& path, EntryStat& out)
{
    const std::lock_guard lock(m_mutex);
    return fill(path, out);
}

bool MemoryFolderSource::isVirtual(int folder)
{
    const std::lock_guard lock(m_mutex);
    return findNode(m_open.at(folder))->isVirtual;
}

std::string MemoryFolderSource::resolvedPath(int folder)
{
    const std::lock_guard lock(m_mutex);
    const std::string& path = m_open.at(folder);
    return path.substr(0, path.size() - 1);
}

} // namespace twh::walktest
