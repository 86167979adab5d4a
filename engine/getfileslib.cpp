// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/getfileslib.h"

#include "platform/bytepath.h"
#include "platform/dirwalk.h"
#include "platform/systemfolders.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <utility>

#include <QCoreApplication>
#include <unistd.h>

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
    std::string path; // ends in "/"
    std::string lowerPath;
    std::string resolved; // the resolved path, lower-cased, ending in "/" (protection)
    std::string name;     // the sub-folder's own name, empty for a location
    FileIdentity id;
    DirListing listing;
    std::size_t next = 0;
    bool allProtected = false;                 // the folder lies in a system folder: nothing below counts
    bool protectionVaries = false;             // "/" or "/run": each entry is tested
    bool filesSeen = false;                    // walked before with these types: only sub-folders are new
    std::vector<std::uint16_t> earlierFilters; // types of earlier walks of this folder
    std::int64_t folderIndex = -1;             // in the FolderTable, once a file of this folder is recorded
};

GetFilesLib::GetFilesLib(const SearchOptions& options, std::vector<std::string> excludeList, Yielder& yielder,
                         FolderTable& folders, std::vector<FileRecord>& fileList, ScanProblems* problems)
    : m_options(options), m_yielder(yielder), m_folders(folders), m_fileList(fileList), m_problems(problems)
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
        return lower; // not valid UTF-8: only the ASCII letters have a case we can trust
    return pathBytes(decoded.toLower());
}

QString GetFilesLib::scanningText(std::string_view parentPath)
{
    return QCoreApplication::translate("twh::ScanStatus", "Scanning... ") + displayText(parentPath);
}

QString GetFilesLib::scanningCaption(std::string_view parentPath, std::string_view subFolderName)
{
    return QCoreApplication::translate("twh::ScanStatus", "Scanning... ") + displayText(parentPath).left(3) +
           QStringLiteral(".../") + displayText(subFolderName);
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

WalkCounts GetFilesLib::GetFiles(const std::string& folder, bool subFolders, bool allTypes,
                                 const QStringList& fileTypes)
{
    std::string path = folder;
    if (path.empty() || path.back() != '/')
        path.push_back('/');
    m_subFolders = subFolders;
    TypeFilter filter;
    filter.allTypes = allTypes;
    // An extension counts when it occurs anywhere in the joined list (".mp" in ".mp3;.jpg").
    filter.types = allTypes ? std::string() : lowerText(pathBytes(fileTypes.join(QLatin1Char(';'))));
    const auto same = std::find_if(m_filters.begin(), m_filters.end(), [&](const TypeFilter& f) {
        return f.allTypes == filter.allTypes && f.types == filter.types;
    });
    m_filter = static_cast<std::uint16_t>(same - m_filters.begin());
    if (same == m_filters.end())
        m_filters.push_back(std::move(filter));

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
    // Only "/" and "/run" hold both protected and unprotected entries; below every other
    // folder the folder's own test decided.
    return frame.protectionVaries && isProtectedEntry(frame.resolved, name);
}

bool GetFilesLib::isProtectedEntry(std::string_view lowerFolderPath, std::string_view name)
{
    std::string candidate(lowerFolderPath);
    candidate.append(lowerText(name));
    return isProtectedSystemPath(candidate);
}

bool GetFilesLib::typeAccepted(std::string_view name, const TypeFilter& filter) const
{
    if (filter.allTypes)
        return true;
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return false;
    // Substring test, as the type list has always been read: ".mp" occurs in ".mp3;.jpg".
    return filter.types.find(lowerText(name.substr(dot))) != std::string::npos;
}

bool GetFilesLib::isNewFile(const Frame& frame, std::string_view name) const
{
    // An earlier walk of this folder recorded exactly the files its types took.
    for (const std::uint16_t earlier : frame.earlierFilters)
        if (typeAccepted(name, m_filters[earlier]))
            return false;
    return true;
}

void GetFilesLib::problem(std::string path, int error)
{
    if (m_problems)
        m_problems->push_back(problemFromError(std::move(path), error));
}

void GetFilesLib::folderFinished(const std::string& parentPath, std::string_view name)
{
    m_finishedParent = parentPath;
    m_finishedName.assign(name);
    m_finishedName.push_back('/');
    ++m_finishedCount;
    // Shown now when a yield is due, else at the next yield that is.
    if (m_yielder.due())
        showProgress();
}

void GetFilesLib::showProgress()
{
    if (m_shownCount == m_finishedCount)
        return;
    m_shownCount = m_finishedCount;
    ScanHost& host = m_yielder.host();
    if (host.isMinimised())
        host.setCaption(scanningCaption(m_finishedParent, m_finishedName));
    else
        host.setStatusText(scanningText(m_finishedParent));
}

void GetFilesLib::releaseDescriptors()
{
    // Every folder above the current one can be opened again by path when the walk is back.
    for (std::size_t i = 0; i + 1 < m_stack.size(); ++i)
        m_stack[i].fd.reset();
}

UniqueFd GetFilesLib::openSubFolderOrWait(int parentFd, const char* name)
{
    UniqueFd fd = openSubFolder(parentFd, name);
    if (!fd.valid() && (errno == EMFILE || errno == ENFILE)) {
        releaseDescriptors();
        fd = openSubFolder(parentFd, name);
    }
    return fd;
}

// The resolved path of an open folder, lower-cased and ending in "/", from what the kernel
// holds for its descriptor ("/usr/../etc", "//etc" and a link to /etc all give "/etc/").
static std::string resolvedLowerPath(int fd, const std::string& fallback)
{
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    std::string target(4096, '\0');
    for (;;) {
        const ssize_t n = ::readlink(link.c_str(), target.data(), target.size());
        if (n < 0)
            return GetFilesLib::lowerText(fallback);
        if (static_cast<std::size_t>(n) < target.size()) {
            target.resize(static_cast<std::size_t>(n));
            break;
        }
        target.resize(target.size() * 2);
    }
    if (target.empty() || target.front() != '/')
        return GetFilesLib::lowerText(fallback); // "(deleted)" or a pseudo path
    if (target.back() != '/')
        target.push_back('/');
    return GetFilesLib::lowerText(target);
}

void GetFilesLib::enterFolder(UniqueFd fd, std::string path, const Frame* parent, std::string_view name,
                              WalkCounts* counts)
{
    EntryStat st;
    if (!statFd(fd.get(), st) || st.kind != EntryKind::Directory) {
        if (counts)
            ++counts->folders;
        return;
    }
    // Each folder counts once in "Folders : ", however many locations reach it.
    const auto count = [&] {
        if (counts && m_counted.insert(st.id).second)
            ++counts->folders;
    };
    std::string lowerPath = lowerText(path);
    // An excluded folder is entered and counted, but none of its entries passes, so it is not
    // even read. Exclusion goes by path: the same folder reached under another path (a bind
    // mount) is walked there.
    if (excludedLower(lowerPath)) {
        count();
        return;
    }
    // A folder above this one, reached again through a bind mount: entering it would never end.
    for (const Frame& above : m_stack)
        if (above.id == st.id)
            return;
    count();
    std::vector<Visit>& visits = m_visits[st.id];
    bool filesSeen = false;
    for (const Visit& v : visits) {
        if (v.filter != m_filter)
            continue;
        if (v.subFolders || !m_subFolders)
            return; // walked already with these settings: nothing new below
        filesSeen = true;
    }
    if ((!parent || parent->id.device != st.id.device) && isVirtualFileSystem(fd.get()))
        return;

    Frame frame;
    frame.resolved = parent ? parent->resolved + lowerText(name) + '/' : resolvedLowerPath(fd.get(), path);
    frame.allProtected =
        m_options.protect && isProtectedSystemPath(frame.resolved) && !protectionVariesBelow(frame.resolved);
    if (frame.allProtected) {
        if (!parent)
            m_protectedLocations.push_back(path);
        return; // nothing below it counts: it is not a walk of the folder either
    }
    frame.protectionVaries = m_options.protect && protectionVariesBelow(frame.resolved);
    frame.path = std::move(path);
    frame.lowerPath = std::move(lowerPath);
    frame.name.assign(name);
    frame.id = st.id;
    frame.filesSeen = filesSeen;
    for (const Visit& v : visits)
        if (std::find(frame.earlierFilters.begin(), frame.earlierFilters.end(), v.filter) ==
            frame.earlierFilters.end())
            frame.earlierFilters.push_back(v.filter);
    visits.push_back({m_filter, m_subFolders});
    if (!readFolder(fd.get(), frame.listing)) {
        const int error = errno;
        problem(frame.path, error); // what was read before the error is walked
    }
    if (frame.listing.empty())
        return;
    frame.fd = std::move(fd);
    m_stack.push_back(std::move(frame));
    if (m_stack.size() > openLevels)
        m_stack[m_stack.size() - 1 - openLevels].fd.reset();
}

bool GetFilesLib::reopen(Frame& frame)
{
    UniqueFd fd = openFolder(frame.path);
    if (!fd.valid() && (errno == EMFILE || errno == ENFILE)) {
        releaseDescriptors();
        fd = openFolder(frame.path);
    }
    if (!fd.valid()) {
        const int error = errno;
        problem(frame.path, error);
        return false;
    }
    EntryStat st;
    if (!statFd(fd.get(), st) || st.id != frame.id) {
        problem(frame.path, ESTALE); // replaced while the walk was below it
        return false;
    }
    frame.fd = std::move(fd);
    return true;
}

void GetFilesLib::SearchFolder(const std::string& path, WalkCounts& counts)
{
    UniqueFd root = openFolder(path);
    if (!root.valid()) {
        // A location that is not there was never there for this scan: the system's own words.
        const int error = errno;
        if (m_problems)
            m_problems->push_back(ScanProblem{path, ScanProblem::Kind::Unreadable, error});
        return;
    }
    enterFolder(std::move(root), path, nullptr, {}, nullptr);

    while (!m_stack.empty()) {
        Frame& frame = m_stack.back();
        if (frame.next >= frame.listing.size()) {
            if (m_stack.size() >= 2)
                folderFinished(m_stack[m_stack.size() - 2].path, frame.name);
            m_stack.pop_back();
            continue;
        }
        const std::size_t i = frame.next++;
        if (m_yielder.yield([&] { showProgress(); })) {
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
            if (!statAt(frame.fd.get(), cName, st)) {
                const int error = errno;
                problem(frame.path + std::string(name), error);
                continue;
            }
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
            UniqueFd sub = openSubFolderOrWait(frame.fd.get(), cName);
            if (!sub.valid()) {
                const int error = errno;
                // Counted although it cannot be read, as a folder reached always was.
                ++counts.folders;
                problem(std::move(child), error);
                continue;
            }
            const std::size_t depth = m_stack.size();
            const std::string parentPath = frame.path;
            enterFolder(std::move(sub), std::move(child), &frame, name, &counts); // may move `frame`
            if (m_stack.size() == depth)
                folderFinished(parentPath, name); // nothing in it to walk
            continue;
        }

        if (kind != EntryKind::Regular || frame.filesSeen || entryProtected(frame, name))
            continue;
        if (!m_options.includeHidden && isHiddenName(name))
            continue;
        // The type rule needs only the name, so it runs before the lstat that the size rule needs.
        if (!typeAccepted(name, m_filters[m_filter]) || !isNewFile(frame, name))
            continue;
        if (!statted && !statAt(frame.fd.get(), cName, st)) {
            const int error = errno;
            problem(frame.path + std::string(name), error);
            continue;
        }
        if (st.kind != EntryKind::Regular)
            continue;
        const bool zeroMethod = m_options.method == Method::ZeroSize;
        if ((zeroMethod ? st.size != 0 : st.size == 0) || !m_options.sizeInRange(st.size))
            continue;

        if (frame.folderIndex < 0)
            frame.folderIndex = m_folders.add(frame.path);
        ++counts.files;
        m_fileList.push_back(FileRecord{st.size, std::string(name),
                                        static_cast<std::uint32_t>(frame.folderIndex), st.stamp,
                                        m_reference});
    }
}

} // namespace twh
