// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/filesource.h"

#include "platform/regularfile.h"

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

} // namespace

std::unique_ptr<SourceFile> RegularFileSource::open(const FileTable& files, std::size_t position,
                                                    OpenFailure& failure)
{
    const FileRecord& rec = files.records()[position];
    RegularFile file;
    if (file.open(files.folders()->path(rec.folder) + rec.name, rec.stamp))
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
