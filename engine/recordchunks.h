// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/filetable.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace twh {

// Records kept in pieces of a fixed size mapped from the system, and given back one by one as
// they are moved to their final array: a vector grown by doubling would hold up to three times
// the records' memory at its last growth, and memory freed to malloc may stay with the process
// while the final array is being filled, where munmap gives a piece's pages back at once.
class RecordChunks {
public:
    RecordChunks();
    ~RecordChunks();
    RecordChunks(const RecordChunks&) = delete;
    RecordChunks& operator=(const RecordChunks&) = delete;

    void add(FileRecord record);
    // Moves every record, in the order added, to the end of `out`, and empties this.
    void moveTo(std::vector<FileRecord>& out);

private:
    struct Chunk;
    std::vector<std::unique_ptr<Chunk>> m_chunks;
};

} // namespace twh
