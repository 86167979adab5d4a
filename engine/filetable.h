// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/searchoptions.h"
#include "platform/fileidentity.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace twh {

// The folders of one scan, each as bytes ending in "/". File records and result rows refer to
// their folder by index, so a folder's path is stored once however many files it holds.
class FolderTable {
public:
    std::uint32_t add(std::string path)
    {
        m_paths.push_back(std::move(path));
        return static_cast<std::uint32_t>(m_paths.size() - 1);
    }
    const std::string& path(std::uint32_t index) const { return m_paths[index]; }
    std::size_t size() const { return m_paths.size(); }

private:
    std::vector<std::string> m_paths;
};

// One accepted file. The text record of the walk ("size text", name, folder joined by a
// separator no name can hold) sorts exactly like the tuple (size, name, folder path) for the
// content and zero-size methods and (name, size, folder path) for the same-name method, so the
// record is kept as this struct and compared field by field. The flag sits beside the folder
// index, in what would be padding: 88 bytes a record, not 96.
struct FileRecord {
    std::uint64_t size = 0;
    std::string name;         // the file's name, bytes
    std::uint32_t folder = 0; // index into the scan's FolderTable
    bool reference = false;   // found in a reference location: never marked or changed
    FileStamp stamp;          // what the walk saw of the file
};
static_assert(sizeof(FileRecord) == sizeof(std::uint64_t) + sizeof(std::string) + 8 + sizeof(FileStamp));

// The sorted files of one scan, by position 1 to Count.
class FileTable {
public:
    FileTable() : m_folders(std::make_shared<FolderTable>()) {}

    std::shared_ptr<FolderTable> folders() const { return m_folders; }
    // The same table without a copy of the pointer (no count to change, for a hot path).
    const FolderTable* folderTable() const { return m_folders.get(); }
    std::vector<FileRecord>& records() { return m_records; }
    const std::vector<FileRecord>& records() const { return m_records; }

    std::int64_t Count() const { return static_cast<std::int64_t>(m_records.size()); }
    const FileRecord& at(std::int64_t position) const
    {
        return m_records[static_cast<std::size_t>(position - 1)];
    }
    const std::string& folderOf(std::int64_t position) const { return m_folders->path(at(position).folder); }
    std::string fullPath(std::int64_t position) const { return folderOf(position) + at(position).name; }

    void clear()
    {
        m_records.clear();
        m_folders = std::make_shared<FolderTable>();
    }

private:
    std::shared_ptr<FolderTable> m_folders;
    std::vector<FileRecord> m_records;
};

} // namespace twh
