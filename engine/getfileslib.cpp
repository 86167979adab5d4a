// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/getfileslib.h"

#include "platform/bytepath.h"
#include "platform/dirwalk.h"
#include "platform/partfiles.h"
#include "platform/systemfolders.h"

#include "platform/cpucount.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <iterator>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

#include <malloc.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

namespace twh {

namespace {

// Entries the readers may have listed ahead of the calling thread: enough to keep every
// reader busy while the walk takes a large folder's entries, few enough that the listings and
// stats waiting for it cost little memory (about 80 bytes an entry). A folder is always read
// whole, so one large folder may go beyond it.
constexpr std::int64_t readAheadEntries = 32768;

bool isHiddenName(std::string_view name)
{
    return !name.empty() && name.front() == '.';
}

bool isShortOfDescriptors(int error)
{
    return error == EMFILE || error == ENFILE;
}

} // namespace

// A folder whose sub-folders are still to be opened: they are opened relative to its
// descriptor, which closes when the last of them is open. Short of descriptors, it is closed
// early and opened again by path, checked to be the same folder.
struct GetFilesLib::Link {
    std::mutex mutex;
    UniqueFd fd;
    std::string path;
    FileIdentity id;
    std::size_t pending = 0;            // sub-folders not yet opened
    std::atomic<bool> abandoned{false}; // the walk does not enter the folder: nor its sub-folders
};

// One folder as the readers found it. Written by one reader; read by the calling thread once
// `done` is set (under the readers' mutex).
struct GetFilesLib::Node {
    static constexpr std::uint32_t NoSlot = 0xffffffffu;
    // Set when the node is made.
    std::string path; // ends in "/"
    std::string name; // the sub-folder's own name, empty for a location
    std::string parentResolved;
    std::uint64_t parentDevice = 0;
    std::uint64_t locationDevice = 0; // the device of the location's own folder
    std::vector<std::uint32_t> key;   // entry positions from the location down: the walk's order
    std::vector<FileIdentity> above;  // the folders above it in this location
    std::shared_ptr<Link> link;       // the parent, null for a location
    UniqueFd rootFd;                  // a location's own descriptor, opened by the caller
    bool done = false;

    // What the reader found.
    int openError = 0;     // the folder could not be opened
    bool isFolder = false; // fstat worked and it is a folder
    FileIdentity id;
    std::string lowerPath;
    std::string resolved;
    bool allProtected = false;
    bool protectionVaries = false;
    bool listed = false; // the listing was read (the walk will enter it)
    int readError = 0;   // reading stopped part way
    DirListing listing;
    struct Entry {
        EntryKind kind = EntryKind::Unknown; // after an lstat, when one was made
        bool statted = false;
        int error = 0;               // the lstat failed
        std::uint32_t slot = NoSlot; // into stamps (files) or children (folders)
    };
    std::vector<Entry> entries;
    std::vector<FileStamp> stamps;
    std::vector<std::shared_ptr<Node>> children;
};

struct GetFilesLib::Frame {
    std::shared_ptr<Node> node;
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
};

// The reader threads of a walk and their queue, smallest key (the folder a one-thread walk
// reaches first) first.
class GetFilesLib::Readers {
public:
    // No thread starts before there is work for it: the calling thread reads the location
    // itself, and readers start, up to `threads`, as sub-folders are queued and no reader is
    // idle to take them (an empty folder starts none).
    Readers(const GetFilesLib& lib, unsigned threads) : m_lib(lib), m_maxThreads(threads) {}
    ~Readers()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_work.notify_all();
        for (std::thread& t : m_threads)
            t.join();
    }
    Readers(const Readers&) = delete;
    Readers& operator=(const Readers&) = delete;

    void submit(std::shared_ptr<Node> node)
    {
        {
            std::lock_guard lock(m_mutex);
            push(std::move(node));
        }
        m_work.notify_one();
    }

    // Waits until the readers are done with `node`, yielding meanwhile. False on cancel.
    template <class Progress> bool wait(const Node& node, Yielder& yielder, Progress&& progress)
    {
        // At least 10 ms: a host that yields at every item (the tests) is not to count the
        // milliseconds of a slow read as so many yields.
        const auto slice = std::chrono::milliseconds(std::max(10, yielder.host().yieldIntervalMs()));
        for (;;) {
            std::shared_ptr<Node> job;
            std::uint64_t generation = 0;
            {
                std::unique_lock lock(m_mutex);
                if (node.done)
                    return true;
                if (m_threads.empty() && !m_queue.empty()) {
                    job = pop();
                    ++m_busy;
                    generation = m_generation.load();
                } else {
                    m_mainWaiting = true;
                    // Readers held back by the read-ahead bound may go on.
                    if (m_ahead.load(std::memory_order_relaxed) >= readAheadEntries)
                        m_work.notify_all();
                    m_done.wait_for(lock, slice, [&] { return node.done; });
                    m_mainWaiting = false;
                    if (node.done)
                        return true;
                }
            }
            if (job)
                read(*job, generation);
            if (yielder.yield(progress))
                return false;
        }
    }

    // The calling thread has taken a node the readers listed.
    void consumed(const Node& node)
    {
        const std::int64_t weight = aheadWeight(node);
        const std::int64_t before = m_ahead.fetch_sub(weight, std::memory_order_relaxed);
        if (before >= readAheadEntries && before - weight < readAheadEntries) {
            std::lock_guard lock(m_mutex);
            m_work.notify_all();
        }
    }

    // Drops every folder still queued and waits for those being read: the walk of a location
    // has ended (or was cancelled).
    void drain()
    {
        std::unique_lock lock(m_mutex);
        m_queue.clear();
        ++m_generation;
        m_done.wait(lock, [&] { return m_busy == 0; });
        m_ahead.store(0, std::memory_order_relaxed);
        m_links.clear();
    }

private:
    struct Later {
        bool operator()(const std::shared_ptr<Node>& a, const std::shared_ptr<Node>& b) const
        {
            return b->key < a->key;
        }
    };
    void push(std::shared_ptr<Node> node)
    {
        m_queue.push_back(std::move(node));
        std::push_heap(m_queue.begin(), m_queue.end(), Later{});
    }
    std::shared_ptr<Node> pop()
    {
        std::pop_heap(m_queue.begin(), m_queue.end(), Later{});
        std::shared_ptr<Node> node = std::move(m_queue.back());
        m_queue.pop_back();
        return node;
    }

    // Starts readers for the queued folders that no idle reader takes. Under m_mutex.
    void grow()
    {
        const std::size_t waiting = m_queue.size() > m_idle ? m_queue.size() - m_idle : 0;
        const std::size_t want = std::min<std::size_t>(m_maxThreads, m_threads.size() + waiting);
        try {
            while (!m_stop && m_threads.size() < want) {
                m_threads.emplace_back([this] { run(); });
                m_threadCount.store(m_threads.size());
            }
        } catch (const std::system_error&) {
            // Fewer threads: those running (or the calling thread, with none) read the rest.
            m_maxThreads = static_cast<unsigned>(m_threads.size());
        }
    }

    void run()
    {
        ::pthread_setname_np(::pthread_self(), "twh-walk");
        std::unique_lock lock(m_mutex);
        for (;;) {
            ++m_idle;
            m_work.wait(lock, [&] {
                return m_stop ||
                       (!m_queue.empty() &&
                        (m_mainWaiting || m_ahead.load(std::memory_order_relaxed) < readAheadEntries));
            });
            --m_idle;
            if (m_stop)
                return;
            std::shared_ptr<Node> job = pop();
            ++m_busy;
            const std::uint64_t generation = m_generation.load();
            lock.unlock();
            read(*job, generation);
            lock.lock();
        }
    }

    // Short of descriptors since `closed` (closedCount() before the failed try): every parent
    // folder but the caller's lets go of its descriptor (its sub-folders open it again by path),
    // then, while another reader holds a folder open, is opening one or has a parent locked,
    // waits for one to close. False when none has closed since and no other reader can give
    // one back.
    bool makeRoom(const Link* own, std::uint64_t closed)
    {
        std::unique_lock lock(m_mutex);
        bool released = false;
        bool busy = false;
        for (const std::weak_ptr<Link>& weak : m_links) {
            const std::shared_ptr<Link> link = weak.lock();
            if (!link || link.get() == own)
                continue;
            std::unique_lock linkLock(link->mutex, std::try_to_lock);
            if (!linkLock.owns_lock()) {
                busy = true; // another reader is at it: it lets go of it soon
            } else if (link->fd.valid()) {
                link->fd.reset();
                released = true;
            }
        }
        std::erase_if(m_links, [](const std::weak_ptr<Link>& w) { return w.expired(); });
        if (released || m_closed != closed)
            return true;
        if (m_holding <= 1 && !busy) // the caller alone
            return false;
        m_fdClosed.wait_for(lock, std::chrono::milliseconds(1), [&] { return m_closed != closed; });
        return true;
    }
    void holding(bool more)
    {
        std::lock_guard lock(m_mutex);
        if (more) {
            ++m_holding;
        } else {
            --m_holding;
            ++m_closed;
            m_fdClosed.notify_all();
        }
    }
    std::uint64_t closedCount()
    {
        std::lock_guard lock(m_mutex);
        return m_closed;
    }

    // One try at opening the node's folder below its parent, opening the parent again when it
    // let go of its descriptor. The caller holds the parent's lock.
    static UniqueFd openOnce(Link& link, const Node& node, int& error)
    {
        error = 0;
        if (!link.fd.valid()) {
            UniqueFd again = openFolder(link.path);
            EntryStat st;
            if (!again.valid()) {
                error = errno;
                return {};
            }
            if (!statFd(again.get(), st) || st.id != link.id) {
                error = ESTALE; // replaced while the walk was below it
                return {};
            }
            link.fd = std::move(again);
        }
        UniqueFd fd = openSubFolder(link.fd.get(), node.name.c_str());
        if (!fd.valid())
            error = errno;
        return fd;
    }

    // Opens the node's folder below its parent. Invalid with errno set on failure.
    UniqueFd openBelowParent(Node& node)
    {
        Link& link = *node.link;
        std::unique_lock lock(link.mutex);
        int error = 0;
        UniqueFd fd = openOnce(link, node, error);
        if (!fd.valid() && isShortOfDescriptors(error)) {
            // One reader at a time looks for room while the others wait their turn holding
            // nothing: two readers looking at once would take each other's parent in turn.
            link.fd.reset();
            lock.unlock();
            holding(false);
            const std::lock_guard scarce(m_scarce);
            holding(true);
            lock.lock();
            for (int attempt = 0; attempt < 10000; ++attempt) {
                const std::uint64_t closed = closedCount();
                fd = openOnce(link, node, error);
                if (fd.valid() || !isShortOfDescriptors(error))
                    break;
                lock.unlock();
                const bool room = makeRoom(&link, closed);
                lock.lock();
                if (!room)
                    break;
            }
        }
        if (--link.pending == 0)
            link.fd.reset();
        errno = error;
        return fd;
    }

    static std::int64_t aheadWeight(const Node& node)
    {
        return node.listed ? static_cast<std::int64_t>(node.listing.size()) + 1 : 0;
    }
    void finish(Node& node)
    {
        m_ahead.fetch_add(aheadWeight(node), std::memory_order_relaxed);
        {
            std::lock_guard lock(m_mutex);
            node.done = true;
            --m_busy;
        }
        m_done.notify_all();
    }

    void read(Node& node, std::uint64_t generation);

    const GetFilesLib& m_lib;
    unsigned m_maxThreads = 0;
    std::vector<std::thread> m_threads;        // grown under m_mutex until m_stop
    std::atomic<std::size_t> m_threadCount{0}; // m_threads.size(), read without the lock
    std::size_t m_idle = 0;                    // readers waiting for a job, under m_mutex
    std::mutex m_mutex;
    std::mutex m_scarce;            // taken by the one reader looking for a descriptor; before any other lock
    std::condition_variable m_work; // a job is queued, or the walk waits
    std::condition_variable m_done; // a node is done
    std::condition_variable m_fdClosed;
    std::vector<std::shared_ptr<Node>> m_queue; // a heap by Later
    std::vector<std::weak_ptr<Link>> m_links;   // parents that may hold a descriptor
    unsigned m_busy = 0;
    unsigned m_holding = 0; // readers that hold a folder of their own open, or are opening one
    std::uint64_t m_closed = 0;
    std::atomic<std::uint64_t> m_generation{0};
    std::atomic<std::int64_t> m_ahead{0}; // entries listed and not yet taken by the walk
    bool m_mainWaiting = false;
    bool m_stop = false;

    friend class GetFilesLib;
};

GetFilesLib::GetFilesLib(const SearchOptions& options, std::vector<std::string> excludeList, Yielder& yielder,
                         FolderTable& folders, std::vector<FileRecord>& fileList, ScanProblems* problems)
    : m_options(options), m_yielder(yielder), m_folders(folders), m_fileList(fileList), m_problems(problems),
      m_readerThreads(readerThreads())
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

// Records straight from mmap: munmap gives a chunk's pages back at once, where memory freed to
// malloc may stay with the process while the records' final array is being filled.
struct GetFilesLib::RecordChunk {
    static constexpr std::size_t capacity = 8192;

    RecordChunk()
    {
        void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        records = static_cast<FileRecord*>(p);
    }
    ~RecordChunk()
    {
        std::destroy_n(records, count);
        ::munmap(records, bytes);
    }
    RecordChunk(const RecordChunk&) = delete;
    RecordChunk& operator=(const RecordChunk&) = delete;

    static constexpr std::size_t bytes = capacity * sizeof(FileRecord);
    FileRecord* records = nullptr;
    std::size_t count = 0;
};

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

void GetFilesLib::addRecord(FileRecord record)
{
    if (m_chunks.empty() || m_chunks.back()->count == RecordChunk::capacity)
        m_chunks.push_back(std::make_unique<RecordChunk>());
    RecordChunk& chunk = *m_chunks.back();
    std::construct_at(chunk.records + chunk.count, std::move(record));
    ++chunk.count;
    ++m_recorded;
    if (m_recordCounter)
        m_recordCounter->fetch_add(1, std::memory_order_relaxed);
}

void GetFilesLib::flushRecords()
{
    std::size_t total = 0;
    for (const std::unique_ptr<RecordChunk>& chunk : m_chunks)
        total += chunk->count;
    if (total > 0) {
        m_fileList.reserve(m_fileList.size() + total);
        for (std::unique_ptr<RecordChunk>& chunk : m_chunks) {
            std::move(chunk->records, chunk->records + chunk->count, std::back_inserter(m_fileList));
            chunk.reset();
        }
    }
    m_chunks.clear();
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

// What a reader does with one folder: the same tests, in the same order, as the walk makes
// when it enters the folder, so that a folder the walk will not enter is not read; then the
// listing, an lstat of every entry the filters will ask about, and the sub-folders queued.
void GetFilesLib::Readers::read(Node& node, std::uint64_t generation)
{
    const GetFilesLib& lib = m_lib;
    if (node.link && node.link->abandoned.load(std::memory_order_relaxed)) {
        std::lock_guard lock(node.link->mutex);
        if (--node.link->pending == 0)
            node.link->fd.reset();
        finish(node);
        return;
    }
    // A reader counts as holding a folder from before it opens one: another reader short of
    // descriptors waits for it to close rather than giving up while it is opening.
    holding(true);
    UniqueFd fd;
    if (node.link) {
        fd = openBelowParent(node);
        if (!fd.valid()) {
            node.openError = errno;
            holding(false);
            finish(node);
            return;
        }
    } else {
        fd = std::move(node.rootFd);
    }
    const auto release = [&] {
        fd.reset();
        holding(false);
        finish(node);
    };

    EntryStat st;
    if (!statFd(fd.get(), st) || st.kind != EntryKind::Directory)
        return release();
    node.isFolder = true;
    node.id = st.id;
    node.lowerPath = lowerText(node.path);
    bool filesSeen = false;
    std::vector<std::uint16_t> earlierFilters;
    if (lib.excludedLower(node.lowerPath) ||
        std::find(node.above.begin(), node.above.end(), st.id) != node.above.end() ||
        lib.walkedBefore(st.id, filesSeen, earlierFilters))
        return release();
    if ((!node.link || node.parentDevice != st.id.device) && isVirtualFileSystem(fd.get()))
        return release();
    node.locationDevice = node.link ? node.locationDevice : st.id.device;
    if (lib.m_rules.oneFileSystem && st.id.device != node.locationDevice)
        return release();
    const bool protect = lib.m_options.protect;
    node.resolved =
        node.link ? node.parentResolved + lowerText(node.name) + '/' : resolvedLowerPath(fd.get(), node.path);
    node.allProtected =
        protect && isProtectedSystemPath(node.resolved) && !protectionVariesBelow(node.resolved);
    if (node.allProtected)
        return release();
    node.protectionVaries = protect && protectionVariesBelow(node.resolved);
    node.listed = true;
    if (!readFolder(fd.get(), node.listing))
        node.readError = errno; // what was read before the error is walked

    const bool includeHidden = lib.m_options.includeHidden;
    const TypeFilter& filter = lib.m_filters[lib.m_filter];
    node.entries.resize(node.listing.size());
    for (std::size_t i = 0; i < node.listing.size(); ++i) {
        if (m_generation.load(std::memory_order_relaxed) != generation)
            break; // the walk has stopped: nobody looks at the rest
        Node::Entry& e = node.entries[i];
        const std::string_view name = node.listing.name(i);
        const char* cName = node.listing.cName(i);
        e.kind = node.listing.kind(i);
        EntryStat est;
        if (e.kind == EntryKind::Unknown) {
            if (!statAt(fd.get(), cName, est)) {
                e.error = errno;
                continue;
            }
            e.kind = est.kind;
            e.statted = true;
        }
        const bool isProtected = entryProtected(protect, false, node.protectionVaries, node.resolved, name);
        const bool hiddenOut = !includeHidden && isHiddenName(name);
        if (e.kind == EntryKind::Directory) {
            if (!lib.m_subFolders || isProtected || hiddenOut ||
                !lib.subFolderTaken(node.path, name, node.key.size() + 1))
                continue;
            auto child = std::make_shared<Node>();
            child->path.reserve(node.path.size() + name.size() + 1);
            child->path.append(node.path).append(name).push_back('/');
            child->name.assign(name);
            child->parentResolved = node.resolved;
            child->parentDevice = st.id.device;
            child->locationDevice = node.locationDevice;
            child->key.reserve(node.key.size() + 1);
            child->key = node.key;
            child->key.push_back(static_cast<std::uint32_t>(i));
            child->above.reserve(node.above.size() + 1);
            child->above = node.above;
            child->above.push_back(st.id);
            e.slot = static_cast<std::uint32_t>(node.children.size());
            node.children.push_back(std::move(child));
            continue;
        }
        if (e.kind != EntryKind::Regular || filesSeen || isProtected || hiddenOut)
            continue;
        if (!lib.fileTaken(filter, node.path, name) || !lib.isNewFile(earlierFilters, node.path, name))
            continue;
        if (!e.statted) {
            if (!statAt(fd.get(), cName, est)) {
                e.error = errno;
                continue;
            }
            e.kind = est.kind;
            e.statted = true;
        }
        if (e.kind == EntryKind::Regular) {
            e.slot = static_cast<std::uint32_t>(node.stamps.size());
            node.stamps.push_back(est.stamp);
        }
    }

    if (node.children.empty())
        return release();
    auto link = std::make_shared<Link>();
    link->path = node.path;
    link->id = st.id;
    link->pending = node.children.size();
    link->fd = std::move(fd);
    for (const std::shared_ptr<Node>& child : node.children)
        child->link = link;
    {
        std::lock_guard lock(m_mutex);
        if (m_generation.load(std::memory_order_relaxed) == generation) {
            for (const std::shared_ptr<Node>& child : node.children)
                push(child);
            m_links.push_back(link);
            grow();
        }
    }
    // This reader takes one of them next; the others wake a reader each.
    for (std::size_t k = 1; k < std::min<std::size_t>(node.children.size(), m_threadCount.load()); ++k)
        m_work.notify_one();
    holding(false);
    finish(node);
}

void GetFilesLib::enterFolder(std::shared_ptr<Node> node, const Frame* parent, WalkCounts* counts)
{
    m_readers->consumed(*node);
    // The sub-folders the readers queued are not walked when this folder is not entered.
    const auto leave = [&] {
        if (!node->children.empty())
            node->children.front()->link->abandoned.store(true, std::memory_order_relaxed);
    };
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
    UniqueFd root = openFolder(path);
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
        m_readers = std::make_unique<Readers>(*this, m_readerThreads);
    const auto progress = [&] { showProgress(); };
    // Whatever way the walk of this location ends, the readers are done with it before the
    // next location changes the settings they read.
    struct Drain {
        Readers& readers;
        ~Drain() { readers.drain(); }
    } drain{*m_readers};

    auto location = std::make_shared<Node>();
    location->path = path;
    location->rootFd = std::move(root);
    m_readers->submit(location);
    if (!m_readers->wait(*location, m_yielder, progress))
        return;
    enterFolder(std::move(location), nullptr, nullptr);

    while (!m_stack.empty()) {
        Frame& frame = m_stack.back();
        Node& node = *frame.node;
        if (frame.next >= node.listing.size()) {
            if (m_stack.size() >= 2)
                folderFinished(m_stack[m_stack.size() - 2].path, frame.name);
            m_stack.pop_back();
            continue;
        }
        const std::size_t i = frame.next++;
        if (m_yielder.yield(progress)) {
            m_stack.clear();
            return;
        }

        const std::string_view name = node.listing.name(i);
        const Node::Entry& e = node.entries[i];
        EntryKind kind = node.listing.kind(i);
        if (kind == EntryKind::Unknown) {
            if (e.error != 0) {
                problem(frame.path + std::string(name), e.error);
                continue;
            }
            kind = e.kind;
        }

        if (kind == EntryKind::Directory) {
            if (!m_subFolders || entryProtected(m_options.protect, frame.allProtected, frame.protectionVaries,
                                                frame.resolved, name))
                continue;
            if (!m_options.includeHidden && isHiddenName(name))
                continue;
            if (!subFolderTaken(frame.path, name, m_stack.size()))
                continue;
            if (e.slot >= node.children.size())
                continue; // the walk was stopped while the folder was read
            std::shared_ptr<Node> child = std::move(node.children[e.slot]);
            if (!m_readers->wait(*child, m_yielder, progress)) {
                m_stack.clear();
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
            continue;
        }

        // A file command's temporary, left by one that was killed, is never a result: the scan
        // that meets it removes it when no command holds it (platform/partfiles.h).
        if (kind == EntryKind::Regular && isPartName(name)) {
            if (!frame.filesSeen)
                partFileMet(frame.path + std::string(name));
            continue;
        }
        if (kind != EntryKind::Regular || frame.filesSeen ||
            entryProtected(m_options.protect, frame.allProtected, frame.protectionVaries, frame.resolved,
                           name))
            continue;
        if (!m_options.includeHidden && isHiddenName(name))
            continue;
        // The type rule needs only the name, so it runs before the lstat that the size rule needs.
        if (!fileTaken(m_filters[m_filter], frame.path, name) ||
            !isNewFile(frame.earlierFilters, frame.path, name))
            continue;
        FileStamp stamp;
        if (e.statted && e.kind != EntryKind::Regular)
            continue;
        if (e.statted && e.slot < node.stamps.size()) {
            stamp = node.stamps[e.slot];
        } else {
            // The reader saw this folder's earlier walks otherwise (a bind mount within the
            // location): look now.
            EntryStat st;
            if (e.error != 0 || !statPath(frame.path + std::string(name), st)) {
                problem(frame.path + std::string(name), e.error != 0 ? e.error : errno);
                continue;
            }
            if (st.kind != EntryKind::Regular)
                continue;
            stamp = st.stamp;
        }
        const std::uint64_t size = stamp.size;
        const bool zeroMethod = m_options.method == Method::ZeroSize;
        if ((zeroMethod ? size != 0 : size == 0 && !m_options.keepEmptyFiles) || !m_options.sizeInRange(size))
            continue;

        if (frame.folderIndex < 0)
            frame.folderIndex = m_folders.add(frame.path);
        ++counts.files;
        addRecord(FileRecord{size, std::string(name), static_cast<std::uint32_t>(frame.folderIndex),
                             m_reference, stamp});
    }
}

} // namespace twh
