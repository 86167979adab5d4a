// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/folderread.h"
#include "engine/foldersource.h"
#include "engine/recordchunks.h"
#include "engine/scanhost.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace twh {

// The reader threads of the walk, their queue, their read-ahead and their descriptors. It never
// decides what the walk records: it asks the walk's ReadAhead which folders to list, which
// entries to stat and which sub-folders to queue, lets the walk's rules work out each listed
// folder's outcomes and records on the reader's thread (into that thread's own RecordChunkWriter),
// and hands back each folder as it found it.
//
// Order: the queue gives the folder a one-thread walk reaches first (the smallest key) first,
// and the readers stay at most about readAheadEntries entries ahead of the walk; a folder is
// always read whole, so one large folder may go beyond it.
//
// Threads: none before there is work for one. The walk's own thread reads the location (and
// any folder, while no reader runs), and readers start, up to `threads`, as sub-folders are
// queued and no reader is idle to take them, so an empty folder starts none; 0 reads every
// folder on the walk's thread, between its yields.
//
// Descriptors: a sub-folder is opened relative to its parent, which stays open until the last
// of its sub-folders is. Short of descriptors (the source's open fails with EMFILE or ENFILE),
// one reader at a time looks for room while the others wait holding nothing: every parent but
// its own lets go of its descriptor (its sub-folders open it again by path, checked to be the
// same folder), and while another reader holds a folder open, is opening one or has a parent
// locked, it waits for one to close. A sub-folder it cannot open even then is given back with
// its error, as any folder that cannot be opened.
class FolderReaders {
public:
    static constexpr std::int64_t readAheadEntries = 32768;

    FolderReaders(FolderSource& source, const ReadAhead& rules, unsigned threads);
    ~FolderReaders();
    FolderReaders(const FolderReaders&) = delete;
    FolderReaders& operator=(const FolderReaders&) = delete;

    // Queues a location (its rootFolder open) or nothing else: sub-folders queue themselves.
    void submit(std::shared_ptr<FolderRead> read);
    // Waits until the readers are done with `read`, yielding meanwhile (`progress` runs when a
    // yield is due). False on cancel.
    bool wait(const FolderRead& read, Yielder& yielder, const std::function<void()>& progress);
    // The walk has taken a folder the readers are done with.
    void consumed(const FolderRead& read);
    // The walk does not enter `read`: its queued sub-folders are not read either.
    void abandonChildren(const FolderRead& read);
    // Drops every folder still queued and waits for those being read: the walk of a location
    // has ended (or was cancelled).
    void drain();

private:
    struct Later {
        bool operator()(const std::shared_ptr<FolderRead>& a, const std::shared_ptr<FolderRead>& b) const
        {
            return b->key < a->key;
        }
    };
    void push(std::shared_ptr<FolderRead> read);
    std::shared_ptr<FolderRead> pop();
    void grow();
    void run(RecordChunkWriter& records);
    bool makeRoom(const FolderLink* own, std::uint64_t closed);
    void holding(bool more);
    std::uint64_t closedCount();
    OpenFolder openOnce(FolderLink& link, const FolderRead& read, int& error);
    OpenFolder openBelowParent(FolderRead& read);
    static std::int64_t aheadWeight(const FolderRead& read);
    void finish(FolderRead& read);
    void read(FolderRead& read, std::uint64_t generation, RecordChunkWriter& records);
    void readListing(FolderRead& read, int folder, std::uint64_t generation);

    FolderSource& m_source;
    const ReadAhead& m_rules;
    unsigned m_maxThreads = 0;
    std::vector<std::thread> m_threads; // grown under m_mutex until m_stop
    // Where each thread writes its records, used by that thread alone while it reads a folder;
    // drain() lets go of their pieces.
    RecordChunkWriter m_callerWriter;                          // the walk's thread's
    std::vector<std::unique_ptr<RecordChunkWriter>> m_writers; // one per reader, grown with them
    std::atomic<std::size_t> m_threadCount{0};                 // m_threads.size(), read without the lock
    std::size_t m_idle = 0;                                    // readers waiting for a job, under m_mutex
    std::mutex m_mutex;
    std::mutex m_scarce;            // taken by the one reader looking for a descriptor; before any other lock
    std::condition_variable m_work; // a job is queued, or the walk waits
    std::condition_variable m_done; // a folder is done
    std::condition_variable m_fdClosed;
    std::vector<std::shared_ptr<FolderRead>> m_queue; // a heap by Later
    std::vector<std::weak_ptr<FolderLink>> m_links;   // parents that may hold a descriptor
    unsigned m_busy = 0;
    unsigned m_holding = 0; // readers that hold a folder of their own open, or are opening one
    std::uint64_t m_closed = 0;
    std::atomic<std::uint64_t> m_generation{0};
    std::atomic<std::int64_t> m_ahead{0}; // entries listed and not yet taken by the walk
    bool m_mainWaiting = false;
    bool m_stop = false;
};

} // namespace twh
