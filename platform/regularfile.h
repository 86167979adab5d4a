// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/bytecompare.h"
#include "platform/fileidentity.h"

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace twh {

// A regular file opened for reading by its byte path. Opening never follows a symbolic link,
// never blocks (a FIFO that took the place of a file is refused, not waited on) and accepts
// only a regular file, whatever its name: a name beginning with "." is a file like any other.
// A path of PATH_MAX bytes or more is opened relative to its leading folders. Move-only; the
// descriptor is closed with the object.
class RegularFile {
public:
    RegularFile() = default;
    explicit RegularFile(const std::string& path) { open(path); }
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    ~RegularFile() { close(); }

    // False when nothing is there, it is not a regular file, or it cannot be opened; error()
    // then tells why (an errno value, ENOENT for "not a regular file" too).
    bool open(const std::string& path);
    // As open(), and only when what was opened is the file `expected` describes, unchanged
    // (FileStamp equal; an unknown stamp accepts any file). Otherwise false and changed() is
    // true: another file took the path (a folder replaced by a link, a rename) or the file was
    // written since the stamp was taken.
    bool open(const std::string& path, const FileStamp& expected);
    // As open(path, expected) for the file `name` in the folder open as `folderFd` (any
    // descriptor of a folder, O_PATH too): no lookup of the folder's path. The same checks.
    bool openAt(int folderFd, const std::string& name, const FileStamp& expected);
    int error() const { return m_error; }
    bool changed() const { return m_changed; }
    // What fstat said when the file was opened.
    const FileStamp& stamp() const { return m_stamp; }
    // Whether the last open failed for want of file descriptors, not because of the file.
    bool outOfDescriptors() const;
    void close();
    bool isOpen() const { return m_fd >= 0; }

    // Whether the open file is still as it was opened (one fstat): a write during a long read
    // moves its modification time.
    bool unchanged() const;

    // The length when the file was opened.
    std::uint64_t size() const { return m_size; }

    // Reads up to `length` bytes at `offset`, retrying short reads until the end of the file (the
    // length seen at the open: a read that reaches it is not followed by one that finds nothing).
    // Returns the number of bytes read (less than `length` only at the end), or -1 on an error.
    // On an error, error() gives the reason.
    std::int64_t readAt(std::uint64_t offset, void* buffer, std::size_t length) const;

private:
    // Takes the result of an open (a descriptor or -1 with errno) and checks what it opened.
    bool adopt(int fd);
    bool check(const FileStamp& expected);

    int m_fd = -1;
    mutable int m_error = 0;
    bool m_changed = false;
    std::uint64_t m_size = 0;
    FileStamp m_stamp;
};

// An open RegularFile as the byte comparison reads it.
class RegularFileReader final : public ByteReader {
public:
    explicit RegularFileReader(const RegularFile& file) : m_file(file) {}
    std::int64_t readAt(std::uint64_t offset, void* buffer, std::size_t length) override
    {
        return m_file.readAt(offset, buffer, length);
    }
    int lastError() const override { return m_file.error(); }

private:
    const RegularFile& m_file;
};

// How many more descriptors this process may open now: the soft limit less those open.
std::size_t descriptorsAvailable();

// lstat of a path of any length; 0 or the errno value.
int lstatPath(const std::string& path, struct ::stat& st);

} // namespace twh
