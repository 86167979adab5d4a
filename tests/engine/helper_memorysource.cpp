// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memorysource.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <tuple>

namespace twh::stagetest {

class MemoryHandle final : public SourceFile {
public:
    MemoryHandle(MemoryFileSource& source, std::string path, const MemoryFile& file)
        : m_source(source), m_path(std::move(path)), m_file(file)
    {
    }
    ~MemoryHandle() override { m_source.m_open.fetch_sub(1); }

    std::int64_t readAt(std::uint64_t offset, void* buffer, std::size_t length) override
    {
        const std::uint64_t size = m_file.content.size();
        const std::uint64_t end = std::min<std::uint64_t>(size, offset + length);
        if (m_file.failReadAt >= 0 && end > static_cast<std::uint64_t>(m_file.failReadAt)) {
            m_error = EIO;
            return -1;
        }
        const std::size_t n = offset >= size ? 0 : static_cast<std::size_t>(end - offset);
        if (n > 0)
            std::memcpy(buffer, m_file.content.data() + offset, n);
        m_read = true;
        if (offset == 0)
            m_inOrder = 0;
        if (offset == m_inOrder)
            m_inOrder += n;
        m_source.note(m_path, [n](MemoryFileSource::Seen& s) { s.bytesRead += n; });
        return static_cast<std::int64_t>(n);
    }
    int lastError() const override { return m_error; }
    std::uint64_t size() const override { return m_file.content.size(); }
    bool unchanged() override { return !(m_file.changesWhileRead && m_read); }
    void completed() override
    {
        const bool whole = m_inOrder == m_file.content.size();
        m_source.note(m_path, [whole](MemoryFileSource::Seen& s) {
            ++s.completed;
            s.wholeInOrder = s.wholeInOrder || whole;
        });
    }

private:
    MemoryFileSource& m_source;
    std::string m_path;
    const MemoryFile& m_file;
    int m_error = 0;
    bool m_read = false;
    std::uint64_t m_inOrder = 0;
};

MemoryFile& MemoryFileSource::add(const std::string& path, std::string content)
{
    MemoryFile& file = m_files[path];
    file.content = std::move(content);
    return file;
}

FileTable MemoryFileSource::table(const std::map<std::string, std::uint64_t>& sizes) const
{
    struct Rec {
        std::uint64_t size;
        std::string name;
        std::string folder;
    };
    std::vector<Rec> recs;
    for (const auto& [path, file] : m_files) {
        const auto slash = path.rfind('/');
        const auto given = sizes.find(path);
        recs.push_back({given != sizes.end() ? given->second : file.content.size(), path.substr(slash + 1),
                        path.substr(0, slash + 1)});
    }
    std::stable_sort(recs.begin(), recs.end(), [](const Rec& a, const Rec& b) {
        return std::tie(a.size, a.name, a.folder) < std::tie(b.size, b.name, b.folder);
    });
    FileTable table;
    std::map<std::string, std::uint32_t> folders;
    for (const Rec& r : recs) {
        const auto [it, inserted] = folders.emplace(r.folder, 0);
        if (inserted)
            it->second = table.folders()->add(r.folder);
        table.records().push_back(FileRecord{r.size, r.name, it->second, false, {}});
    }
    return table;
}

std::unique_ptr<SourceFile> MemoryFileSource::open(const FileTable& files, std::size_t position,
                                                   OpenFailure& failure)
{
    const FileRecord& rec = files.records()[position];
    const std::string path = files.folders()->path(rec.folder) + rec.name;
    const auto it = m_files.find(path);
    if (it == m_files.end() || it->second.openError) {
        failure.error = it == m_files.end() ? ENOENT : it->second.openError;
        return nullptr;
    }
    // The walk's size is part of its stamp: a file of another length is not the file it saw.
    if (it->second.replaced || it->second.content.size() != rec.size) {
        failure.changed = true;
        failure.error = ESTALE;
        return nullptr;
    }
    if (m_open.fetch_add(1) >= m_limit) {
        m_open.fetch_sub(1);
        failure.outOfDescriptors = true;
        failure.error = EMFILE;
        return nullptr;
    }
    int open = m_open.load();
    int most = m_mostOpen.load();
    while (open > most && !m_mostOpen.compare_exchange_weak(most, open)) {
    }
    note(path, [](Seen& s) { ++s.opens; });
    return std::make_unique<MemoryHandle>(*this, path, it->second);
}

std::optional<std::uint32_t> MemoryFileSource::knownCrc32(const FileTable& files, std::size_t position)
{
    const FileRecord& rec = files.records()[position];
    const std::string path = files.folders()->path(rec.folder) + rec.name;
    note(path, [](Seen& s) { ++s.crcQuestions; });
    const auto it = m_files.find(path);
    return it == m_files.end() ? std::nullopt : it->second.knownCrc;
}

void MemoryFileSource::note(const std::string& path, const std::function<void(Seen&)>& change)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    change(m_seen[path]);
}

MemoryFileSource::Seen MemoryFileSource::seen(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_seen.find(path);
    return it == m_seen.end() ? Seen{} : it->second;
}

} // namespace twh::stagetest
