// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/recordchunks.h"

#include <algorithm>
#include <memory>
#include <new>

#include <sys/mman.h>

namespace twh {

namespace {

// About 90 KiB. The readers' pieces interleave in the walk's order, and a piece goes only once
// its last span is moved: small pieces keep the records' array and the pieces still held
// together at the end of a walk to a few pieces per reader.
constexpr std::size_t chunkRecords = 1024;

} // namespace

RecordChunk::RecordChunk(std::size_t capacity) : m_capacity(capacity)
{
    void* p = ::mmap(nullptr, capacity * sizeof(FileRecord), PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    m_records = static_cast<FileRecord*>(p);
}

RecordChunk::~RecordChunk()
{
    std::destroy_n(m_records, m_count);
    ::munmap(m_records, m_capacity * sizeof(FileRecord));
}

void RecordChunk::add(FileRecord record)
{
    std::construct_at(m_records + m_count, std::move(record));
    ++m_count;
}

RecordSpan RecordChunkWriter::start(std::size_t most)
{
    if (!m_current || m_current->capacity() - m_current->size() < most)
        m_current = std::make_shared<RecordChunk>(std::max(chunkRecords, most));
    return RecordSpan{m_current, static_cast<std::uint32_t>(m_current->size()), 0};
}

void RecordChunkWriter::add(RecordSpan& span, FileRecord record)
{
    span.chunk->add(std::move(record));
    ++span.count;
}

void RecordSpans::add(RecordSpan span, std::uint32_t folder)
{
    if (span.count > 0)
        m_spans.push_back({std::move(span), folder});
}

void RecordSpans::moveTo(std::vector<FileRecord>& out)
{
    std::size_t total = 0;
    for (const Placed& p : m_spans)
        total += p.span.count;
    if (total > 0) {
        out.reserve(out.size() + total);
        for (Placed& p : m_spans) {
            for (std::uint32_t i = p.span.begin; i < p.span.begin + p.span.count; ++i) {
                out.push_back(std::move(p.span.chunk->at(i)));
                out.back().folder = p.folder;
            }
            p.span.chunk.reset(); // the piece goes with its last span
        }
    }
    m_spans.clear();
}

} // namespace twh
