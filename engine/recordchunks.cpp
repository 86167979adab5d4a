// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/recordchunks.h"

#include <iterator>
#include <memory>
#include <new>

#include <sys/mman.h>

namespace twh {

struct RecordChunks::Chunk {
    static constexpr std::size_t capacity = 8192;
    static constexpr std::size_t bytes = capacity * sizeof(FileRecord);

    Chunk()
    {
        void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        records = static_cast<FileRecord*>(p);
    }
    ~Chunk()
    {
        std::destroy_n(records, count);
        ::munmap(records, bytes);
    }
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;

    FileRecord* records = nullptr;
    std::size_t count = 0;
};

RecordChunks::RecordChunks() = default;
RecordChunks::~RecordChunks() = default;

void RecordChunks::add(FileRecord record)
{
    if (m_chunks.empty() || m_chunks.back()->count == Chunk::capacity)
        m_chunks.push_back(std::make_unique<Chunk>());
    Chunk& chunk = *m_chunks.back();
    std::construct_at(chunk.records + chunk.count, std::move(record));
    ++chunk.count;
}

void RecordChunks::moveTo(std::vector<FileRecord>& out)
{
    std::size_t total = 0;
    for (const std::unique_ptr<Chunk>& chunk : m_chunks)
        total += chunk->count;
    if (total > 0) {
        out.reserve(out.size() + total);
        for (std::unique_ptr<Chunk>& chunk : m_chunks) {
            std::move(chunk->records, chunk->records + chunk->count, std::back_inserter(out));
            chunk.reset();
        }
    }
    m_chunks.clear();
}

} // namespace twh
