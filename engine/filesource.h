// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/filetable.h"
#include "platform/bytecompare.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace twh {

class FolderHandles;

// Where the content stage gets the bytes of a record: the one seam between the stage and the
// files. The real source opens the record's path on disk and checks the walk's stamp; tests
// declare contents in memory; a decorating source (the digest cache) wraps another one and
// watches what is read.
//
// The contract, as the content stage keeps it:
// - open() is called from several reader threads at once, for different records or the same
//   record; each SourceFile it returns is used by one thread at a time and dropped (which closes
//   it) before the stage ends.
// - Every byte the stage compares or hashes is read through SourceFile::readAt, so a decorator
//   sees each read (offset, bytes). Reads of one handle mostly follow each other without a gap
//   from offset 0 to the end of the file: that is its sequence. A read at offset 0 starts the
//   sequence afresh; a read elsewhere (a look at the end of the file) is outside it, and the
//   sequence goes on where its own last read ended.
// - completed() is called at most once per handle, when the stage has read that handle from
//   offset 0 to its end in one sequence and found it unchanged after the last read. It is not
//   called for every file read whole (not for a small file read whole by its first read, and
//   not when a cancel or a failure ended the reading).
// - knownCrc32() may answer the CRC-32 (zlib's polynomial) of a record's whole content; the
//   "Cyclic Redundancy Check (CRC32)" method then takes it as that file's CRC and does not open
//   the file. A source answers only for the file the record's stamp describes (the walk's): the
//   loading of the results checks each grouped file against that stamp.
//   "Byte to Byte" never asks: it decides equality on bytes alone.
class SourceFile : public ByteReader {
public:
    // The length when the file was opened.
    virtual std::uint64_t size() const = 0;
    // Whether the file is still the one that was opened, unchanged (the real source: one fstat).
    virtual bool unchanged() = 0;
    // The stage read this handle whole in order and then found it unchanged (see above).
    virtual void completed() {}
};

// Why an open failed.
struct OpenFailure {
    bool changed = false;          // another file at the path, or this one written since the walk
    bool outOfDescriptors = false; // the process is short of descriptors: try again later
    int error = 0;                 // the errno value otherwise (ENOENT for "not a regular file")
};

class FileSource {
public:
    virtual ~FileSource() = default;
    // Opens the record at `position` (0-based) of `files`, as the walk saw it: null when it
    // cannot be opened or is not that file unchanged, with `failure` filled.
    virtual std::unique_ptr<SourceFile> open(const FileTable& files, std::size_t position,
                                             OpenFailure& failure) = 0;
    // The whole-file CRC-32 of the record, when the source knows it without reading.
    virtual std::optional<std::uint32_t> knownCrc32(const FileTable& /*files*/, std::size_t /*position*/)
    {
        return std::nullopt;
    }
    // The stage is over and opens nothing more (its readers have ended): what the source held
    // for it goes.
    virtual void stageEnded() {}
};

// The files on disk through platform's RegularFile: never follows a link, never blocks on a
// FIFO, refuses anything that is not a regular file, and checks every open against the
// record's FileStamp. A file is opened relative to its folder's descriptor (FolderHandles),
// held from the first file of the folder until stageEnded(). One instance serves any number of
// threads, and of scans one after another (scans at the same time open by path when their
// tables differ).
class RegularFileSource final : public FileSource {
public:
    RegularFileSource();
    ~RegularFileSource() override;
    std::unique_ptr<SourceFile> open(const FileTable& files, std::size_t position,
                                     OpenFailure& failure) override;
    void stageEnded() override;

private:
    // The handles for the table's folders, held by the calling thread; null: open by path.
    FolderHandles* handlesFor(const FileTable& files);

    std::mutex m_mutex;                         // over the two below
    std::shared_ptr<FolderHandles> m_handles;   // of the last table opened from
    std::atomic<std::uint64_t> m_generation{0}; // moves whenever m_handles does
};

// The shared RegularFileSource, the default of every scan.
FileSource& diskFileSource();

} // namespace twh
