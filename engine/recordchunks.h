// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/filetable.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace twh {

// Records in pieces mapped from the system: munmap gives a piece's pages back at once, where
// memory freed to malloc may stay with the process while the records' final array is being
// filled, and a vector grown by doubling would hold up to three times the records' memory at
// its last growth. A piece goes when the last span of it does.
class RecordChunk {
public:
    explicit RecordChunk(std::size_t capacity);
    ~RecordChunk();
    RecordChunk(const RecordChunk&) = delete;
    RecordChunk& operator=(const RecordChunk&) = delete;

    std::size_t capacity() const { return m_capacity; }
    std::size_t size() const { return m_count; }
    FileRecord& at(std::size_t i) { return m_records[i]; }
    void add(FileRecord record);

private:
    std::size_t m_capacity;
    std::size_t m_count = 0;
    FileRecord* m_records = nullptr;
};

// The records of one folder: `count` records from `begin` of one piece.
struct RecordSpan {
    std::shared_ptr<RecordChunk> chunk;
    std::uint32_t begin = 0;
    std::uint32_t count = 0;
};

// Where one thread writes the records of the folders it reads, a folder's records together.
class RecordChunkWriter {
public:
    // Starts the span of a folder that makes at most `most` records.
    RecordSpan start(std::size_t most);
    // Adds a record to the span started last.
    void add(RecordSpan& span, FileRecord record);
    // Lets go of the piece written now (the spans made keep theirs).
    void release() { m_current.reset(); }

private:
    std::shared_ptr<RecordChunk> m_current;
};

// The spans of a walk in their final order, each with the folder its records get, moved into one
// array at the end, each piece given back once its last span is moved.
class RecordSpans {
public:
    void add(RecordSpan span, std::uint32_t folder);
    // Moves every record, in the spans' order, to the end of `out`, and empties this.
    void moveTo(std::vector<FileRecord>& out);

private:
    struct Placed {
        RecordSpan span;
        std::uint32_t folder;
    };
    std::vector<Placed> m_spans;
};

} // namespace twh
