// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/getfileslib.h"

#include "platform/bytepath.h"
#include "platform/dirwalk.h"
#include "platform/systemfolders.h"

#include <climits>
#include <utility>

namespace twh {

namespace {

// Descriptors the walk keeps open along its stack. Deeper folders close the descriptor of the
// folder this many levels up; that one is reopened by path (and checked to be the same folder)
// when the walk comes back to it, so a deep tree never runs out of descriptors.
constexpr std::size_t openLevels = 48;

bool isHiddenName(std::string_view name)
{
    return !name.empty() && name.front() == '.';
}

} // namespace

struct GetFilesLib::Frame {
    UniqueFd fd;
    std::string path;       // ends in "/"
    std::string lowerPath;
    FileIdentity id;
    DirListing listing;
    std::size_t next = 0;
    bool allProtected = false;      // the folder path itself lies in a system folder
    std::int64_t folderIndex = -1;  // in the FolderTable, once a file of this folder is recorded
};

GetFilesLib::GetFilesLib(const SearchOptions& options, std::vector<std::string> excludeList, Yielder& yielder,
                         FolderTable& folders, std::vector<FileRecord>& fileList)
    : m_options(options), m_yielder(yielder), m_folders(folders), m_fileList(fileList)
{
    for (std::string& exclusion : excludeList) {
        if (exclusion.empty())
            continue;
        while (!exclusion.empty() && exclusion.back() == '/')
            exclusion.pop_back();
        m_excluded.push_back(lowerText(exclusion) + '/');
    }
}

GetFilesLib::~GetFilesLib() = default;

std::string_view GetFilesLib::TrimNull(std::string_view text)
{
    const std::size_t nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

std::string GetFilesLib::lowerText(std::string_view text)
{
    std::string lower(text);
    bool ascii = true;
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        else if (static_cast<unsigned char>(c) >= 0x80)
            ascii = false;
    }
    if (ascii)
        return lower;
    const QString decoded = displayText(text);
    if (pathBytes(decoded) != text)
        return lower;  // not valid UTF-8: only the ASCII letters have a case we can trust
    return pathBytes(decoded.toLower());
}

QString GetFilesLib::scanningText(std::string_view folderPath)
{
    return QStringLiteral("Scanning... ") + displayText(folderPath);
}

QString GetFilesLib::scanningCaption(std::string_view folderPath)
{
    std::string_view trimmed = folderPath;
    while (!trimmed.empty() && trimmed.back() == '/')
        trimmed.remove_suffix(1);
    const std::size_t slash = trimmed.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? trimmed : trimmed.substr(slash + 1);
    // The first three characters are those of the parent folder's path: below "/" that is "/"
    // alone, not the start of the sub-folder's name.
    const std::string_view parent = slash == std::string_view::npos ? folderPath : trimmed.substr(0, slash + 1);
    return QStringLiteral("Scanning... ") + displayText(parent).left(3) + QStringLiteral(".../") +
           displayText(last) + QLatin1Char('/');
}

bool GetFilesLib::IsExcluded(std::string_view folderPath) const
{
    return excludedLower(lowerText(folderPath));
}

bool GetFilesLib::excludedLower(std::string_view lowerPath) const
{
    for (const std::string& exclusion : m_excluded)
        if (lowerPath == exclusion)
            return true;
    return false;
}

WalkCounts GetFilesLib::GetFiles(const std::string& folder, const QString& subFolder, const QString& fileTypes)
{
    std::string path = folder;
    if (path.empty() || path.back() != '/')
        path.push_back('/');
    m_subFolders = subFolder == QLatin1String("Yes");
    m_allTypes = fileTypes == QLatin1String("*.*");
    m_fileTypes = lowerText(pathBytes(fileTypes));

    WalkCounts counts;
    SearchFolder(path, counts);
    return counts;
}

bool GetFilesLib::entryProtected(const Frame& frame, std::string_view name) const
{
    if (!m_options.protect)
        return false;
    if (frame.allProtected)
        return true;
    // A folder path at least as long as every system folder decides alone (allProtected); only
    // short folder paths such as "/" need the entry's name.
    if (frame.lowerPath.size() >= longestSystemFolder())
        return false;
    return isProtectedEntry(frame.lowerPath, name);
}

bool GetFilesLib::isProtectedEntry(std::string_view lowerFolderPath, std::string_view name)
{
    std::string candidate(lowerFolderPath);
    candidate.append(lowerText(name));
    return isProtectedSystemPath(candidate);
}

bool GetFilesLib::typeAccepted(std::string_view name) const
{
    if (m_allTypes)
        return true;
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return false;
    // Substring test, as the type list has always been read: ".mp" occurs in ".mp3;.jpg".
    return m_fileTypes.find(lowerText(name.substr(dot))) != std::string::npos;
}

void GetFilesLib::showProgress(const std::string& folderPath)
{
    ScanHost& host = m_yielder.host();
    if (host.isMinimised())
        host.setCaption(scanningCaption(folderPath));
    else
        host.setStatusText(scanningText(folderPath));
}

void GetFilesLib::enterFolder(UniqueFd fd, std::string path, const FileIdentity* parent, WalkCounts* counts)
{
    EntryStat st;
    if (!statFd(fd.get(), st) || st.kind != EntryKind::Directory) {
        if (counts)
            ++counts->folders;
        return;
    }
    std::string lowerPath = lowerText(path);
    // An excluded folder is entered and counted, but none of its entries passes, so it is not
    // even read. Exclusion goes by path: the same folder reached under another path (a bind
    // mount) is walked there, whichever of the two paths the walk meets first.
    if (excludedLower(lowerPath)) {
        if (counts)
            ++counts->folders;
        return;
    }
    // Walked already in this scan (an overlapping location, a bind mount): walking it again
    // would record every file below it twice and group each file with itself.
    if (!m_visited.insert(st.id).second)
        return;
    if (counts)
        ++counts->folders;
    if ((!parent || parent->device != st.id.device) && isVirtualFileSystem(fd.get()))
        return;

    Frame frame;
    frame.path = std::move(path);
    frame.lowerPath = std::move(lowerPath);
    frame.id = st.id;
    frame.allProtected = m_options.protect && isProtectedSystemPath(frame.lowerPath);
    readFolder(fd.get(), frame.listing);  // a listing cut short by an error keeps what it read
    if (frame.listing.empty())
        return;
    frame.fd = std::move(fd);
    m_stack.push_back(std::move(frame));
    if (m_stack.size() > openLevels)
        m_stack[m_stack.size() - 1 - openLevels].fd.reset();
}

bool GetFilesLib::reopen(Frame& frame) const
{
    UniqueFd fd = openFolder(frame.path);
    EntryStat st;
    if (!fd.valid() || !statFd(fd.get(), st) || st.id != frame.id)
        return false;  // gone or replaced while the walk was below it
    frame.fd = std::move(fd);
    return true;
}

void GetFilesLib::SearchFolder(const std::string& path, WalkCounts& counts)
{
    if (path.size() >= PATH_MAX)
        return;
    enterFolder(openFolder(path), path, nullptr, nullptr);

    while (!m_stack.empty()) {
        Frame& frame = m_stack.back();
        if (frame.next >= frame.listing.size()) {
            m_stack.pop_back();
            continue;
        }
        const std::size_t i = frame.next++;
        if (m_yielder.yield([&] { showProgress(frame.path); })) {
            m_stack.clear();
            return;
        }
        if (!frame.fd.valid() && !reopen(frame)) {
            frame.next = frame.listing.size();
            continue;
        }

        const std::string_view name = frame.listing.name(i);
        const char* cName = frame.listing.cName(i);
        EntryKind kind = frame.listing.kind(i);
        EntryStat st;
        bool statted = false;
        if (kind == EntryKind::Unknown) {
            if (!statAt(frame.fd.get(), cName, st))
                continue;  // vanished
            kind = st.kind;
            statted = true;
        }

        if (kind == EntryKind::Directory) {
            if (!m_subFolders || entryProtected(frame, name))
                continue;
            if (!m_options.includeHidden && isHiddenName(name))
                continue;
            std::string child = frame.path;
            child.append(name);
            child.push_back('/');
            // Counted before it is opened, so a folder that cannot be read still counts.
            if (child.size() >= PATH_MAX) {
                ++counts.folders;
                continue;
            }
            UniqueFd sub = openSubFolder(frame.fd.get(), cName);
            if (!sub.valid()) {
                ++counts.folders;
                continue;
            }
            const FileIdentity parent = frame.id;
            enterFolder(std::move(sub), std::move(child), &parent, &counts);  // may move `frame`
            continue;
        }

        if (kind != EntryKind::Regular || entryProtected(frame, name))
            continue;
        if (!m_options.includeHidden && isHiddenName(name))
            continue;
        // The type rule needs only the name, so it runs before the lstat that the size rule needs.
        if (!typeAccepted(name))
            continue;
        if (!statted && !statAt(frame.fd.get(), cName, st))
            continue;
        if (st.kind != EntryKind::Regular)
            continue;
        const bool zeroMethod = m_options.method == Method::ZeroSize;
        if (zeroMethod ? st.size != 0 : st.size == 0)
            continue;

        if (frame.folderIndex < 0)
            frame.folderIndex = m_folders.add(frame.path);
        ++counts.files;
        m_fileList.push_back(FileRecord{st.size, std::string(name), static_cast<std::uint32_t>(frame.folderIndex), st.stamp});
    }
}

} // namespace twh
