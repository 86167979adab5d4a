// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/filetable.h"
#include "engine/scanhost.h"
#include "engine/searchoptions.h"
#include "platform/fileidentity.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace twh {

class DigestCache;

// The whole-file CRC-32s the cache holds for the files of a scan, by their position in the
// FileTable the stage is given, each with the stamp it was kept for: what "Cyclic Redundancy
// Check (CRC32)" takes instead of reading a file. Filled before the stage, only read while it
// runs; a position beyond the end, or whose record has another stamp, is not known.
struct KnownCrcs {
    struct Known {
        FileStamp stamp;
        std::uint32_t crc = 0;
        bool known = false;
    };
    std::vector<Known> byPosition;
};

// What the cache already tells of the files before the content stage: removes from `files` the
// records that are known to have no duplicate, so the stage never opens them. Groups, their
// order and their members are the same as without the removal, since the files removed join no
// group either way.
//
// A file is known to have no duplicate only when every other file of its size has an entry too
// and each of them differs from it: "Byte to Byte" by the CRC of the first 4 KiB, or, where both
// were read whole, by the 128-bit digest or the whole-file CRC (different digests mean different
// bytes; equal ones prove nothing, so ties are read and compared byte for byte as before). A
// file of that size with no entry might equal any of them, so then none of that size is removed.
// "Cyclic Redundancy Check (CRC32)" calls two files equal on their CRC, which a different prefix
// does not rule out: there only whole-file CRCs count.
//
// Cost: one cache lookup per size shared by two or more files (an indexed query), O(k log k) for
// the k files of that size, and one pass over the table to close the gaps. A yield per size; a
// cancel leaves the rest of the table as it is. Returns the number of records removed. With
// `known`, the whole-file CRCs found for the files that stay are added to it.
std::size_t dropKnownUnique(FileTable& files, Method method, DigestCache& cache, ScanHost& host,
                            KnownCrcs* known = nullptr);

} // namespace twh
