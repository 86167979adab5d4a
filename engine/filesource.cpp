// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/filesource.h"

#include "engine/folderhandles.h"
#include "platform/regularfile.h"

#include <algorithm>

namespace twh {

namespace {

class DiskFile final : public SourceFile {
public:
    explicit DiskFile(RegularFile file) : m_file(std::move(file)) {}
    std::int64_t readAt(std::uint64_t offset, void* buffer, std::size_t length) override
    {
        return m_file.readAt(offset, buffer, length);
    }
    int lastError() const override { return m_file.error(); }
    std::uint64_t size() const override { return m_file.size(); }
    bool unchanged() override { return m_file.unchanged(); }

private:
    RegularFile m_file;
};

// Folders held for one stage: a quarter of the descriptors free when it starts, at most this.
constexpr std::size_t FoldersHeldMax = 4096;

// Each reader thread keeps the handles it last used, so that an open takes no lock and changes
// no shared count: the source's generation tells when they are out of date.
struct ThreadHandles {
    const RegularFileSource* source = nullptr;
    std::uint64_t generation = 0;
    std::shared_ptr<FolderHandles> handles;
};
thread_local ThreadHandles threadHandles;

} // namespace

RegularFileSource::RegularFileSource() = default;
RegularFileSource::~RegularFileSource() = default;

FolderHandles* RegularFileSource::handlesFor(const FileTable& files)
{
    ThreadHandles& mine = threadHandles;
    if (mine.source == this && mine.generation == m_generation.load(std::memory_order_acquire) &&
        mine.handles->table() == files.folderTable())
        return mine.handles.get();
    mine = {};
    std::lock_guard lock(m_mutex);
    if (!m_handles || m_handles->table() != files.folderTable()) {
        // Another scan's stage at the same time keeps its own: this one opens by path.
        if (m_handles && m_handles.use_count() > 1)
            return nullptr;
        m_handles = std::make_shared<FolderHandles>(files.folders(),
                                                    std::min(FoldersHeldMax, descriptorsAvailable() / 4));
        m_generation.fetch_add(1, std::memory_order_release);
    }
    mine = {this, m_generation.load(std::memory_order_relaxed), m_handles};
    return m_handles.get();
}

void RegularFileSource::stageEnded()
{
    std::lock_guard lock(m_mutex);
    m_handles.reset();
    m_generation.fetch_add(1, std::memory_order_release);
    if (threadHandles.source == this)
        threadHandles = {};
}

std::unique_ptr<SourceFile> RegularFileSource::open(const FileTable& files, std::size_t position,
                                                    OpenFailure& failure)
{
    const FileRecord& rec = files.records()[position];
    RegularFile file;
    FolderHandles* handles = handlesFor(files);
    const int folder = handles ? handles->get(rec.folder) : -1;
    const bool opened = folder >= 0 ? file.openAt(folder, rec.name, rec.stamp)
                                    : file.open(files.folders()->path(rec.folder) + rec.name, rec.stamp);
    if (opened)
        return std::make_unique<DiskFile>(std::move(file));
    failure.changed = file.changed();
    failure.outOfDescriptors = file.outOfDescriptors();
    failure.error = file.error();
    return nullptr;
}

FileSource& diskFileSource()
{
    static RegularFileSource source;
    return source;
}

} // namespace twh
