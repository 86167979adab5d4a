// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/getfileslib.h"

#include "platform/bytepath.h"
#include "platform/cpucount.h"
#include "platform/partfiles.h"
#include "platform/systemfolders.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include <malloc.h>

namespace twh {

namespace {

bool isHiddenName(std::string_view name)
{
    return !name.empty() && name.front() == '.';
}

} // namespace

struct GetFilesLib::Frame {
    std::shared_ptr<FolderRead> node;
    std::string path;     // ends in "/"
    std::string resolved; // the resolved path, lower-cased, ending in "/" (protection)
    std::string name;     // the sub-folder's own name, empty for a location
    FileIdentity id;
    std::size_t next = 0;
    bool allProtected = false;                 // the folder lies in a system folder: nothing below counts
    bool protectionVaries = false;             // "/" or "/run": each entry is tested
    bool filesSeen = false;                    // walked before with these types: only sub-folders are new
    std::vector<std::uint16_t> earlierFilters; // types of earlier walks of this folder
    std::int64_t folderIndex = -1;             // in the FolderTable, once a file of this folder is recorded
    // The reader's outcomes of the entries hold (it found the rules the walk finds): the walk
    // takes them, and the reader's records, as they are.
    bool trusted = false;
    std::size_t nextProblem = 0; // the next of the reader's problemErrors
    std::uint32_t taken = 0;     // the reader's records taken so far
    std::uint32_t runBegin = 0;  // the first of them not yet in a span
    RecordSpan own;              // the records the walk made itself since the last sub-folder
};

GetFilesLib::GetFilesLib(const SearchOptions& options, std::vector<std::string> excludeList, Yielder& yielder,
                         FolderTable& folders, std::vector<FileRecord>& fileList, ScanProblems* problems)
    : m_options(options), m_yielder(yielder), m_folders(folders), m_fileList(fileList), m_problems(problems),
      m_readerThreads(readerThreads()), m_source(&diskFolderSource())
{
    for (std::string& exclusion : excludeList) {
        if (exclusion.empty())
            continue;
        while (!exclusion.empty() && exclusion.back() == '/')
            exclusion.pop_back();
        m_excluded.push_back(lowerText(exclusion) + '/');
    }
}

GetFilesLib::~GetFilesLib()
{
    m_readers.reset();
    // The readers' listings were freed into their threads' malloc arenas, where the pages stay
    // with the process: give them back before the comparison needs memory of its own.
    ::malloc_trim(0);
}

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
    filter.patterns.excludeNames = m_rules.excludeNames;
    filter.patterns.excludePaths = m_rules.excludePaths;
    filter.patterns.onlyNames = m_rules.onlyNames;
    const auto same = std::find_if(m_filters.begin(), m_filters.end(), [&](const TypeFilter& f) {
        return f.allTypes == filter.allTypes && f.types == filter.types &&
               f.patterns.samePatterns(filter.patterns);
    });
    m_filter = static_cast<std::uint16_t>(same - m_filters.begin());
    if (same == m_filters.end())
        m_filters.push_back(std::move(filter));

    WalkCounts counts;
    SearchFolder(path, counts);
    flushRecords();
    return counts;
}

void GetFilesLib::partFileMet(std::string path)
{
    ScanProblem problem{std::move(path), ScanProblem::Kind::PartFileLeft, 0};
    if (!m_reference) {
        const PartRemovalResult removal = removeStalePart(problem.path);
        if (removal.outcome == PartRemoval::InUse)
            return; // a command at work
        if (removal.outcome == PartRemoval::Removed)
            problem.kind = ScanProblem::Kind::PartFileRemoved;
        else
            problem.error = removal.error;
    }
    if (m_problems)
        m_problems->push_back(std::move(problem));
}

void GetFilesLib::flushRecords()
{
    m_ownRecords.release();
    m_spans.moveTo(m_fileList);
}

bool GetFilesLib::entryProtected(bool protect, bool allProtected, bool protectionVaries,
                                 std::string_view resolved, std::string_view name)
{
    if (!protect)
        return false;
    if (allProtected)
        return true;
    // Only "/" and "/run" hold both protected and unprotected entries; below every other
    // folder the folder's own test decided.
    return protectionVaries && isProtectedEntry(resolved, name);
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

bool GetFilesLib::fileTaken(const TypeFilter& filter, std::string_view folderPath,
                            std::string_view name) const
{
    return typeAccepted(name, filter) && filter.patterns.takesFile(folderPath, name);
}

bool GetFilesLib::subFolderTaken(std::string_view folderPath, std::string_view name, std::size_t depth) const
{
    return m_rules.entersDepth(depth) && !m_rules.excludes(folderPath, name);
}

bool GetFilesLib::isNewFile(const std::vector<std::uint16_t>& earlierFilters, std::string_view folderPath,
                            std::string_view name) const
{
    // An earlier walk of this folder recorded exactly the files its types and patterns took.
    for (const std::uint16_t earlier : earlierFilters)
        if (fileTaken(m_filters[earlier], folderPath, name))
            return false;
    return true;
}

bool GetFilesLib::walkedBefore(const FileIdentity& id, bool& filesSeen,
                               std::vector<std::uint16_t>& earlierFilters) const
{
    filesSeen = false;
    earlierFilters.clear();
    std::shared_lock lock(m_visitsMutex);
    const auto it = m_visits.find(id);
    if (it == m_visits.end())
        return false;
    for (const Visit& v : it->second) {
        if (v.filter != m_filter)
            continue;
        if (v.subFolders || !m_subFolders)
            return true; // walked already with these settings: nothing new below
        filesSeen = true;
    }
    for (const Visit& v : it->second)
        if (std::find(earlierFilters.begin(), earlierFilters.end(), v.filter) == earlierFilters.end())
            earlierFilters.push_back(v.filter);
    return false;
}

void GetFilesLib::problem(std::string path, int error)
{
    if (m_problems) {
        m_problems->push_back(problemFromError(std::move(path), error));
        m_yielder.host().problemFound(m_problems->back());
    }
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
    m_yielder.host().setScanStatus(
        {ScanStatus::Step::Walking, m_recorded, 0, m_finishedParent, m_finishedName});
}

unsigned GetFilesLib::readerThreads()
{
    return std::clamp(usableCores(), 1u, MaxReaderThreads);
}

bool GetFilesLib::willList(FolderRead& read, FolderSource& source, int folder) const
{
    read.lowerPath = lowerText(read.path);
    if (excludedLower(read.lowerPath) ||
        std::find(read.above.begin(), read.above.end(), read.id) != read.above.end() ||
        walkedBefore(read.id, read.filesSeen, read.earlierFilters))
        return false;
    if ((!read.link || read.parentDevice != read.id.device) && source.isVirtual(folder))
        return false;
    if (!read.link)
        read.locationDevice = read.id.device;
    if (m_rules.oneFileSystem && read.id.device != read.locationDevice)
        return false;
    const bool protect = m_options.protect;
    if (read.link) {
        read.resolved = read.parentResolved + lowerText(read.name) + '/';
    } else {
        // From what the system holds for the folder: "/usr/../etc", "//etc" and a link to /etc
        // all give "/etc/".
        std::string resolved = source.resolvedPath(folder);
        if (resolved.empty() || resolved.front() != '/') {
            read.resolved = lowerText(read.path); // "(deleted)" or a pseudo path
        } else {
            if (resolved.back() != '/')
                resolved.push_back('/');
            read.resolved = lowerText(resolved);
        }
    }
    read.allProtected =
        protect && isProtectedSystemPath(read.resolved) && !protectionVariesBelow(read.resolved);
    if (read.allProtected)
        return false;
    read.protectionVaries = protect && protectionVariesBelow(read.resolved);
    return true;
}

ReadAhead::Take GetFilesLib::take(const FolderRead& read, std::string_view name, EntryKind kind) const
{
    const bool isProtected =
        entryProtected(m_options.protect, false, read.protectionVaries, read.resolved, name);
    const bool hiddenOut = !m_options.includeHidden && isHiddenName(name);
    if (kind == EntryKind::Directory) {
        if (!m_subFolders || isProtected || hiddenOut ||
            !subFolderTaken(read.path, name, read.key.size() + 1))
            return Take::Nothing;
        return Take::SubFolder;
    }
    if (kind != EntryKind::Regular || read.filesSeen || isProtected || hiddenOut)
        return Take::Nothing;
    if (!fileTaken(m_filters[m_filter], read.path, name) || !isNewFile(read.earlierFilters, read.path, name))
        return Take::Nothing;
    return Take::FileStat;
}

void GetFilesLib::inherit(const FolderRead& parent, FolderRead& child) const
{
    child.parentResolved = parent.resolved;
    child.parentDevice = parent.id.device;
    child.locationDevice = parent.locationDevice;
    child.above.reserve(parent.above.size() + 1);
    child.above = parent.above;
    child.above.push_back(parent.id);
}

void GetFilesLib::enterFolder(std::shared_ptr<FolderRead> node, const Frame* parent, WalkCounts* counts)
{
    m_readers->consumed(*node);
    // The sub-folders the readers queued are not walked when this folder is not entered.
    const auto leave = [&] { m_readers->abandonChildren(*node); };
    if (!node->isFolder) {
        if (counts)
            ++counts->folders;
        return;
    }
    const FileIdentity id = node->id;
    // Each folder counts once in "Folders : ", however many locations reach it.
    const auto count = [&] {
        if (counts && m_counted.insert(id).second)
            ++counts->folders;
    };
    // An excluded folder is entered and counted, but none of its entries passes, so it is not
    // even read. Exclusion goes by path: the same folder reached under another path (a bind
    // mount) is walked there.
    if (excludedLower(node->lowerPath)) {
        count();
        return leave();
    }
    // A folder above this one, reached again through a bind mount: entering it would never end.
    for (const Frame& above : m_stack)
        if (above.id == id)
            return leave();
    count();
    Frame frame;
    if (walkedBefore(id, frame.filesSeen, frame.earlierFilters))
        return leave();
    if (!node->listed) {
        // The readers stopped short of the listing only where the tests above stop the walk,
        // or at a virtual or protected folder.
        if (node->allProtected && !parent)
            m_protectedLocations.push_back(node->path);
        return;
    }
    frame.resolved = node->resolved;
    frame.allProtected = false;
    frame.protectionVaries = node->protectionVaries;
    frame.path = node->path;
    frame.name = node->name;
    frame.id = id;
    frame.trusted = node->recordedAhead && frame.filesSeen == node->filesSeen &&
                    frame.earlierFilters == node->earlierFilters;
    {
        std::unique_lock lock(m_visitsMutex);
        // A walk that a depth or a device may stop short counts as one without sub-folders.
        m_visits[id].push_back({m_filter, m_subFolders && !m_rules.limitsFolders()});
    }
    if (node->readError != 0)
        problem(frame.path, node->readError);
    if (node->listing.empty())
        return;
    frame.node = std::move(node);
    m_stack.push_back(std::move(frame));
}

void GetFilesLib::SearchFolder(const std::string& path, WalkCounts& counts)
{
    OpenFolder root(*m_source, m_source->open(path));
    if (!root.valid()) {
        // A location that is not there was never there for this scan: the system's own words.
        const int error = errno;
        if (m_problems) {
            m_problems->push_back(ScanProblem{path, ScanProblem::Kind::Unreadable, error});
            m_yielder.host().problemFound(m_problems->back());
        }
        return;
    }
    if (!m_readers)
        m_readers =
            std::make_unique<FolderReaders>(*m_source, static_cast<const ReadAhead&>(*this), m_readerThreads);
    const std::function<void()> progress = [&] { showProgress(); };
    // Whatever way the walk of this location ends, the readers are done with it before the
    // next location changes the settings they read.
    struct Drain {
        FolderReaders& readers;
        ~Drain() { readers.drain(); }
    } drain{*m_readers};

    auto location = std::make_shared<FolderRead>();
    location->path = path;
    location->rootFolder = std::move(root);
    m_readers->submit(location);
    if (!m_readers->wait(*location, m_yielder, progress))
        return;
    enterFolder(std::move(location), nullptr, nullptr);

    while (!m_stack.empty()) {
        Frame& frame = m_stack.back();
        FolderRead& node = *frame.node;
        if (frame.next >= node.listing.size()) {
            closeRun(frame);
            if (m_stack.size() >= 2)
                folderFinished(m_stack[m_stack.size() - 2].path, frame.name);
            m_stack.pop_back();
            continue;
        }
        const std::size_t i = frame.next++;
        if (m_yielder.yield(progress)) {
            stopWalk();
            return;
        }
        const bool enter = frame.trusted ? takeEntry(frame, i, counts) : decideEntry(frame, i, counts);
        if (!enter)
            continue;

        const FolderRead::Entry& e = node.entries[i];
        if (e.slot >= node.children.size())
            continue;    // the walk was stopped while the folder was read
        closeRun(frame); // the sub-folder's records come between this folder's
        std::shared_ptr<FolderRead> child = std::move(node.children[e.slot]);
        if (!m_readers->wait(*child, m_yielder, progress)) {
            stopWalk();
            return;
        }
        if (child->openError != 0) {
            // Counted although it cannot be read, as a folder reached always was.
            ++counts.folders;
            problem(child->path, child->openError);
            continue;
        }
        const std::size_t depth = m_stack.size();
        const std::string parentPath = frame.path;
        const std::string childName = child->name;
        enterFolder(std::move(child), &frame, &counts); // may move `frame`
        if (m_stack.size() == depth)
            folderFinished(parentPath, childName); // nothing in it to walk
    }
}

void GetFilesLib::stopWalk()
{
    // The records made so far stay, as those of a walk that ended here.
    for (Frame& frame : m_stack)
        closeRun(frame);
    m_stack.clear();
}

void GetFilesLib::closeRun(Frame& frame)
{
    if (frame.trusted) {
        const RecordSpan& all = frame.node->records;
        if (frame.taken > frame.runBegin)
            m_spans.add(RecordSpan{all.chunk, all.begin + frame.runBegin, frame.taken - frame.runBegin},
                        static_cast<std::uint32_t>(frame.folderIndex));
        frame.runBegin = frame.taken;
    } else if (frame.own.chunk) {
        m_spans.add(std::move(frame.own), static_cast<std::uint32_t>(frame.folderIndex));
        frame.own = {};
    }
}

void GetFilesLib::countRecord(Frame& frame, WalkCounts& counts)
{
    if (frame.folderIndex < 0)
        frame.folderIndex = m_folders.add(frame.path);
    ++counts.files;
    ++m_recorded;
    if (m_recordCounter)
        m_recordCounter->fetch_add(1, std::memory_order_relaxed);
}

bool GetFilesLib::takeEntry(Frame& frame, std::size_t i, WalkCounts& counts)
{
    const FolderRead& node = *frame.node;
    switch (node.outcomes[i]) {
    case FolderRead::Outcome::Skip:
        return false;
    case FolderRead::Outcome::Enter:
        return true;
    case FolderRead::Outcome::Problem:
        problem(frame.path + std::string(node.listing.name(i)), node.problemErrors[frame.nextProblem++]);
        return false;
    case FolderRead::Outcome::PartFile:
        partFileMet(frame.path + std::string(node.listing.name(i)));
        return false;
    case FolderRead::Outcome::Record:
        countRecord(frame, counts);
        ++frame.taken;
        return false;
    }
    return false;
}

bool GetFilesLib::decideEntry(Frame& frame, std::size_t i, WalkCounts& counts)
{
    const FolderRead& node = *frame.node;
    const std::string_view name = node.listing.name(i);
    const FolderRead::Entry& e = node.entries[i];
    EntryKind kind = node.listing.kind(i);
    if (kind == EntryKind::Unknown) {
        if (e.error != 0) {
            problem(frame.path + std::string(name), e.error);
            return false;
        }
        kind = e.kind;
    }

    if (kind == EntryKind::Directory) {
        if (!m_subFolders || entryProtected(m_options.protect, frame.allProtected, frame.protectionVaries,
                                            frame.resolved, name))
            return false;
        if (!m_options.includeHidden && isHiddenName(name))
            return false;
        return subFolderTaken(frame.path, name, m_stack.size());
    }

    // A file command's temporary, left by one that was killed, is never a result: the scan
    // that meets it removes it when no command holds it (platform/partfiles.h).
    if (kind == EntryKind::Regular && isPartName(name)) {
        if (!frame.filesSeen)
            partFileMet(frame.path + std::string(name));
        return false;
    }
    if (kind != EntryKind::Regular || frame.filesSeen ||
        entryProtected(m_options.protect, frame.allProtected, frame.protectionVaries, frame.resolved, name))
        return false;
    if (!m_options.includeHidden && isHiddenName(name))
        return false;
    // The type rule needs only the name, so it runs before the lstat that the size rule needs.
    if (!fileTaken(m_filters[m_filter], frame.path, name) ||
        !isNewFile(frame.earlierFilters, frame.path, name))
        return false;
    FileStamp stamp;
    if (e.statted && e.kind != EntryKind::Regular)
        return false;
    if (e.statted && e.slot < node.stamps.size()) {
        stamp = node.stamps[e.slot];
    } else {
        // The reader saw this folder's earlier walks otherwise (a bind mount within the
        // location): look now.
        EntryStat st;
        if (e.error != 0 || !m_source->statPath(frame.path + std::string(name), st)) {
            problem(frame.path + std::string(name), e.error != 0 ? e.error : errno);
            return false;
        }
        if (st.kind != EntryKind::Regular)
            return false;
        stamp = st.stamp;
    }
    if (!sizeTaken(stamp.size))
        return false;

    countRecord(frame, counts);
    if (!frame.own.chunk)
        frame.own = m_ownRecords.start(node.listing.size() - i);
    m_ownRecords.add(frame.own,
                     FileRecord{stamp.size, std::string(name), static_cast<std::uint32_t>(frame.folderIndex),
                                m_reference, stamp});
    return false;
}

bool GetFilesLib::sizeTaken(std::uint64_t size) const
{
    const bool zeroMethod = m_options.method == Method::ZeroSize;
    return !(zeroMethod ? size != 0 : size == 0 && !m_options.keepEmptyFiles) && m_options.sizeInRange(size);
}

void GetFilesLib::recordAhead(FolderRead& read, RecordChunkWriter& records) const
{
    const std::size_t n = read.listing.size();
    read.outcomes.assign(n, FolderRead::Outcome::Skip);
    if (!read.stamps.empty())
        read.records = records.start(read.stamps.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view name = read.listing.name(i);
        const FolderRead::Entry& e = read.entries[i];
        FolderRead::Outcome& outcome = read.outcomes[i];
        EntryKind kind = read.listing.kind(i);
        if (kind == EntryKind::Unknown) {
            if (e.error != 0) {
                outcome = FolderRead::Outcome::Problem;
                read.problemErrors.push_back(e.error);
                continue;
            }
            kind = e.kind;
        }
        // The same tests as decideEntry's, with the rules the reader found for the folder.
        if (kind == EntryKind::Directory) {
            if (e.slot < read.children.size())
                outcome = FolderRead::Outcome::Enter; // take() asked the tests of decideEntry
            continue;
        }
        if (kind == EntryKind::Regular && isPartName(name)) {
            if (!read.filesSeen)
                outcome = FolderRead::Outcome::PartFile;
            continue;
        }
        // take() asked decideEntry's tests of the file's kind, protection, hidden name, types,
        // patterns and earlier walks.
        if (kind != EntryKind::Regular || !e.fileTaken)
            continue;
        if (e.statted && e.kind != EntryKind::Regular)
            continue;
        if (!e.statted || e.slot >= read.stamps.size()) {
            if (e.error != 0) {
                outcome = FolderRead::Outcome::Problem;
                read.problemErrors.push_back(e.error);
                continue;
            }
            return; // a file the reader did not look at: the walk decides the folder itself
        }
        const FileStamp& stamp = read.stamps[e.slot];
        if (!sizeTaken(stamp.size))
            continue;
        records.add(read.records, FileRecord{stamp.size, std::string(name), 0, m_reference, stamp});
        outcome = FolderRead::Outcome::Record;
    }
    read.recordedAhead = true;
}

} // namespace twh
