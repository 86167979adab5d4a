// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

struct XXH3_state_s;

namespace twh {

// A 128-bit content digest (XXH3-128): the low and high halves as the library gives them.
struct Digest128 {
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    friend bool operator==(const Digest128&, const Digest128&) = default;
};

// What a scan learnt of one file's content. The CRC-32s are libdeflate's (the polynomial of
// zlib), the same values the CRC32 method computes, so a cached whole-file CRC can stand in for
// reading the file.
struct FileDigests {
    static constexpr std::size_t PrefixLength = 4096;

    // CRC-32 of the first min(size, 4 KiB) bytes.
    std::uint32_t prefixCrc = 0;
    // Whether the file was read to its end, so that wholeCrc and digest are known.
    bool whole = false;
    std::uint32_t wholeCrc = 0;
    Digest128 digest;

    friend bool operator==(const FileDigests&, const FileDigests&) = default;
};

// Computes a file's digests from its bytes handed over in order, in slices of any length, in one
// pass and constant memory: the prefix CRC from the first 4 KiB, the whole-file CRC-32 and the
// XXH3-128 over everything. Cost per byte: one CRC step (libdeflate's folded CRC, about 10 GB/s
// on one core) and one XXH3 step (vectorised as far as the processor goes, about 58 GB/s).
class DigestAccumulator {
public:
    DigestAccumulator();
    ~DigestAccumulator();
    DigestAccumulator(const DigestAccumulator&) = delete;
    DigestAccumulator& operator=(const DigestAccumulator&) = delete;

    void add(const void* data, std::size_t length);
    std::uint64_t length() const { return m_length; }

    // The digests of the bytes added so far, for a file read only that far: the prefix CRC alone
    // (whole false).
    FileDigests prefixOnly() const;
    // The digests of a file whose bytes were all added (whole true).
    FileDigests finish() const;

private:
    struct StateFree {
        void operator()(XXH3_state_s* state) const;
    };

    std::unique_ptr<XXH3_state_s, StateFree> m_state;
    std::uint64_t m_length = 0;
    std::uint32_t m_prefixCrc = 0;
    std::uint32_t m_crc = 0;
};

} // namespace twh
