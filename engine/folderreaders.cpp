// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/folderreaders.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <system_error>
#include <utility>

#include <pthread.h>

namespace twh {

namespace {

bool isShortOfDescriptors(int error)
{
    return error == EMFILE || error == ENFILE;
}

} // namespace

// A folder whose sub-folders are still to be opened: they are opened relative to it, and it
// closes when the last of them is open. Short of descriptors, it is closed early and opened
// again by path, checked to be the same folder.
struct FolderLink {
    std::mutex mutex;
    OpenFolder folder;
    std::string path;
    FileIdentity id;
    std::size_t pending = 0;            // sub-folders not yet opened
    std::atomic<bool> abandoned{false}; // the walk does not enter the folder: nor its sub-folders
};

FolderReaders::FolderReaders(FolderSource& source, const ReadAhead& rules, unsigned threads)
    : m_source(source), m_rules(rules), m_maxThreads(threads)
{
}

FolderReaders::~FolderReaders()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_work.notify_all();
    for (std::thread& t : m_threads)
        t.join();
}

void FolderReaders::submit(std::shared_ptr<FolderRead> read)
{
    {
        std::lock_guard lock(m_mutex);
        push(std::move(read));
    }
    m_work.notify_one();
}

bool FolderReaders::wait(const FolderRead& read, Yielder& yielder, const std::function<void()>& progress)
{
    // At least 10 ms: a host that yields at every item (the tests) is not to count the
    // milliseconds of a slow read as so many yields.
    const auto slice = std::chrono::milliseconds(std::max(10, yielder.host().yieldIntervalMs()));
    for (;;) {
        std::shared_ptr<FolderRead> job;
        std::uint64_t generation = 0;
        {
            std::unique_lock lock(m_mutex);
            if (read.done)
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
                m_done.wait_for(lock, slice, [&] { return read.done; });
                m_mainWaiting = false;
                if (read.done)
                    return true;
            }
        }
        if (job)
            this->read(*job, generation, m_callerWriter);
        if (yielder.yield(progress))
            return false;
    }
}

void FolderReaders::consumed(const FolderRead& read)
{
    const std::int64_t weight = aheadWeight(read);
    const std::int64_t before = m_ahead.fetch_sub(weight, std::memory_order_relaxed);
    if (before >= readAheadEntries && before - weight < readAheadEntries) {
        std::lock_guard lock(m_mutex);
        m_work.notify_all();
    }
}

void FolderReaders::abandonChildren(const FolderRead& read)
{
    if (!read.children.empty() && read.children.front())
        read.children.front()->link->abandoned.store(true, std::memory_order_relaxed);
}

void FolderReaders::drain()
{
    std::unique_lock lock(m_mutex);
    m_queue.clear();
    ++m_generation;
    m_done.wait(lock, [&] { return m_busy == 0; });
    m_ahead.store(0, std::memory_order_relaxed);
    m_links.clear();
    m_callerWriter.release();
    for (const std::unique_ptr<RecordChunkWriter>& writer : m_writers)
        writer->release();
}

void FolderReaders::push(std::shared_ptr<FolderRead> read)
{
    m_queue.push_back(std::move(read));
    std::push_heap(m_queue.begin(), m_queue.end(), Later{});
}

std::shared_ptr<FolderRead> FolderReaders::pop()
{
    std::pop_heap(m_queue.begin(), m_queue.end(), Later{});
    std::shared_ptr<FolderRead> read = std::move(m_queue.back());
    m_queue.pop_back();
    return read;
}

// Starts readers for the queued folders that no idle reader takes. Under m_mutex.
void FolderReaders::grow()
{
    const std::size_t waiting = m_queue.size() > m_idle ? m_queue.size() - m_idle : 0;
    const std::size_t want = std::min<std::size_t>(m_maxThreads, m_threads.size() + waiting);
    try {
        while (!m_stop && m_threads.size() < want) {
            m_writers.push_back(std::make_unique<RecordChunkWriter>());
            RecordChunkWriter* writer = m_writers.back().get();
            m_threads.emplace_back([this, writer] { run(*writer); });
            m_threadCount.store(m_threads.size());
        }
    } catch (const std::system_error&) {
        // Fewer threads: those running (or the walk's thread, with none) read the rest.
        m_maxThreads = static_cast<unsigned>(m_threads.size());
    }
}

void FolderReaders::run(RecordChunkWriter& records)
{
    ::pthread_setname_np(::pthread_self(), "twh-walk");
    std::unique_lock lock(m_mutex);
    for (;;) {
        ++m_idle;
        m_work.wait(lock, [&] {
            return m_stop || (!m_queue.empty() &&
                              (m_mainWaiting || m_ahead.load(std::memory_order_relaxed) < readAheadEntries));
        });
        --m_idle;
        if (m_stop)
            return;
        std::shared_ptr<FolderRead> job = pop();
        ++m_busy;
        const std::uint64_t generation = m_generation.load();
        lock.unlock();
        read(*job, generation, records);
        lock.lock();
    }
}

// Short of descriptors since `closed` (closedCount() before the failed try): every parent
// folder but the caller's lets go of its descriptor (its sub-folders open it again by path),
// then, while another reader holds a folder open, is opening one or has a parent locked,
// waits for one to close. False when none has closed since and no other reader can give one
// back.
bool FolderReaders::makeRoom(const FolderLink* own, std::uint64_t closed)
{
    std::unique_lock lock(m_mutex);
    bool released = false;
    bool busy = false;
    for (const std::weak_ptr<FolderLink>& weak : m_links) {
        const std::shared_ptr<FolderLink> link = weak.lock();
        if (!link || link.get() == own)
            continue;
        std::unique_lock linkLock(link->mutex, std::try_to_lock);
        if (!linkLock.owns_lock()) {
            busy = true; // another reader is at it: it lets go of it soon
        } else if (link->folder.valid()) {
            link->folder.reset();
            released = true;
        }
    }
    std::erase_if(m_links, [](const std::weak_ptr<FolderLink>& w) { return w.expired(); });
    if (released || m_closed != closed)
        return true;
    if (m_holding <= 1 && !busy) // the caller alone
        return false;
    m_fdClosed.wait_for(lock, std::chrono::milliseconds(1), [&] { return m_closed != closed; });
    return true;
}

void FolderReaders::holding(bool more)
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

std::uint64_t FolderReaders::closedCount()
{
    std::lock_guard lock(m_mutex);
    return m_closed;
}

// One try at opening the folder below its parent, opening the parent again when it let go of
// its descriptor. The caller holds the parent's lock.
OpenFolder FolderReaders::openOnce(FolderLink& link, const FolderRead& read, int& error)
{
    error = 0;
    if (!link.folder.valid()) {
        OpenFolder again(m_source, m_source.open(link.path));
        if (!again.valid()) {
            error = errno;
            return {};
        }
        EntryStat st;
        if (!m_source.stat(again.get(), st) || st.id != link.id) {
            error = ESTALE; // replaced while the walk was below it
            return {};
        }
        link.folder = std::move(again);
    }
    OpenFolder folder(m_source, m_source.openBelow(link.folder.get(), read.name.c_str()));
    if (!folder.valid())
        error = errno;
    return folder;
}

// Opens the folder below its parent. Invalid with errno set on failure.
OpenFolder FolderReaders::openBelowParent(FolderRead& read)
{
    FolderLink& link = *read.link;
    std::unique_lock lock(link.mutex);
    int error = 0;
    OpenFolder folder = openOnce(link, read, error);
    if (!folder.valid() && isShortOfDescriptors(error)) {
        // One reader at a time looks for room while the others wait their turn holding
        // nothing: two readers looking at once would take each other's parent in turn.
        link.folder.reset();
        lock.unlock();
        holding(false);
        const std::lock_guard scarce(m_scarce);
        holding(true);
        lock.lock();
        for (int attempt = 0; attempt < 10000; ++attempt) {
            const std::uint64_t closed = closedCount();
            folder = openOnce(link, read, error);
            if (folder.valid() || !isShortOfDescriptors(error))
                break;
            lock.unlock();
            const bool room = makeRoom(&link, closed);
            lock.lock();
            if (!room)
                break;
        }
    }
    if (--link.pending == 0)
        link.folder.reset();
    errno = error;
    return folder;
}

std::int64_t FolderReaders::aheadWeight(const FolderRead& read)
{
    return read.listed ? static_cast<std::int64_t>(read.listing.size()) + 1 : 0;
}

void FolderReaders::finish(FolderRead& read)
{
    m_ahead.fetch_add(aheadWeight(read), std::memory_order_relaxed);
    {
        std::lock_guard lock(m_mutex);
        read.done = true;
        --m_busy;
    }
    m_done.notify_all();
}

// What a reader does with one folder: opens it, asks the walk's rules whether the walk will
// list it, lists it, stats the entries the rules will ask about and queues the sub-folders
// the walk will enter.
void FolderReaders::read(FolderRead& read, std::uint64_t generation, RecordChunkWriter& records)
{
    if (read.link && read.link->abandoned.load(std::memory_order_relaxed)) {
        std::lock_guard lock(read.link->mutex);
        if (--read.link->pending == 0)
            read.link->folder.reset();
        finish(read);
        return;
    }
    // A reader counts as holding a folder from before it opens one: another reader short of
    // descriptors waits for it to close rather than giving up while it is opening.
    holding(true);
    OpenFolder folder;
    if (read.link) {
        folder = openBelowParent(read);
        if (!folder.valid()) {
            read.openError = errno;
            holding(false);
            finish(read);
            return;
        }
    } else {
        folder = std::move(read.rootFolder);
    }
    const auto release = [&] {
        folder.reset();
        holding(false);
        finish(read);
    };

    EntryStat st;
    if (!m_source.stat(folder.get(), st) || st.kind != EntryKind::Directory)
        return release();
    read.isFolder = true;
    read.id = st.id;
    if (!m_rules.willList(read, m_source, folder.get()))
        return release();
    read.listed = true;
    if (!m_source.list(folder.get(), read.listing))
        read.readError = errno; // what was read before the error is walked
    readListing(read, folder.get(), generation);
    if (m_generation.load(std::memory_order_relaxed) == generation)
        m_rules.recordAhead(read, records);

    if (read.children.empty())
        return release();
    auto link = std::make_shared<FolderLink>();
    link->path = read.path;
    link->id = st.id;
    link->pending = read.children.size();
    link->folder = std::move(folder);
    for (const std::shared_ptr<FolderRead>& child : read.children)
        child->link = link;
    {
        std::lock_guard lock(m_mutex);
        if (m_generation.load(std::memory_order_relaxed) == generation) {
            for (const std::shared_ptr<FolderRead>& child : read.children)
                push(child);
            m_links.push_back(link);
            grow();
        }
    }
    // This reader takes one of them next; the others wake a reader each.
    for (std::size_t k = 1; k < std::min<std::size_t>(read.children.size(), m_threadCount.load()); ++k)
        m_work.notify_one();
    holding(false);
    finish(read);
}

// The kinds of a listed folder's entries (an lstat where the listing does not tell), the stats
// of the files the walk will look at, and its sub-folders to queue.
void FolderReaders::readListing(FolderRead& read, int folder, std::uint64_t generation)
{
    read.entries.resize(read.listing.size());
    for (std::size_t i = 0; i < read.listing.size(); ++i) {
        if (m_generation.load(std::memory_order_relaxed) != generation)
            break; // the walk has stopped: nobody looks at the rest
        FolderRead::Entry& e = read.entries[i];
        const std::string_view name = read.listing.name(i);
        const char* cName = read.listing.cName(i);
        e.kind = read.listing.kind(i);
        EntryStat est;
        if (e.kind == EntryKind::Unknown) {
            if (!m_source.statEntry(folder, cName, est)) {
                e.error = errno;
                continue;
            }
            e.kind = est.kind;
            e.statted = true;
        }
        const ReadAhead::Take take = m_rules.take(read, name, e.kind);
        if (take == ReadAhead::Take::SubFolder) {
            auto child = std::make_shared<FolderRead>();
            child->path.reserve(read.path.size() + name.size() + 1);
            child->path.append(read.path).append(name).push_back('/');
            child->name.assign(name);
            child->key.reserve(read.key.size() + 1);
            child->key = read.key;
            child->key.push_back(static_cast<std::uint32_t>(i));
            m_rules.inherit(read, *child);
            e.slot = static_cast<std::uint32_t>(read.children.size());
            read.children.push_back(std::move(child));
            continue;
        }
        if (take != ReadAhead::Take::FileStat)
            continue;
        e.fileTaken = true;
        if (!e.statted) {
            if (!m_source.statEntry(folder, cName, est)) {
                e.error = errno;
                continue;
            }
            e.kind = est.kind;
            e.statted = true;
        }
        if (e.kind == EntryKind::Regular) {
            e.slot = static_cast<std::uint32_t>(read.stamps.size());
            read.stamps.push_back(est.stamp);
        }
    }
}

} // namespace twh
