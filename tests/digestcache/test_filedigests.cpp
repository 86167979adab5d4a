// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/crcctrl.h"
#include "engine/digestcache/filedigests.h"
#include "platform/regularfile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <libdeflate.h>
#include <xxhash.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

using namespace twh;

namespace {

std::string bytes(std::size_t length)
{
    std::string s(length, '\0');
    std::uint32_t x = 12345;
    for (char& c : s) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    return s;
}

struct Case {
    std::size_t length;
    std::size_t slice; // bytes per add()
};

class DigestAccumulatorTest : public ::testing::TestWithParam<Case> {};

// The digests must be the values the scan computes: the CRC32 method's whole-file CRC (read
// through CrcCtrl from a real file), libdeflate's CRC of the first 4 KiB, and XXH3-128 of the
// whole content, however the bytes are sliced (slices that straddle the 4 KiB edge included).
TEST_P(DigestAccumulatorTest, MatchesTheScansValuesForAnySlicing)
{
    const Case c = GetParam();
    const std::string data = bytes(c.length);
    DigestAccumulator acc;
    for (std::size_t at = 0; at < data.size(); at += c.slice)
        acc.add(data.data() + at, std::min(c.slice, data.size() - at));

    QTemporaryDir tmp;
    const std::string path = tmp.path().toStdString() + "/f";
    std::ofstream(path, std::ios::binary) << data;
    RegularFile file(path);
    std::vector<char> buffer;
    const auto scanCrc = CrcCtrl::fileCrc32(file, buffer);
    ASSERT_TRUE(scanCrc.has_value());

    const FileDigests d = acc.finish();
    EXPECT_EQ(acc.length(), c.length);
    EXPECT_TRUE(d.whole);
    EXPECT_EQ(d.wholeCrc, *scanCrc);
    EXPECT_EQ(d.prefixCrc, libdeflate_crc32(0, data.data(), std::min<std::size_t>(data.size(), 4096)));
    const XXH128_hash_t h = XXH3_128bits(data.data(), data.size());
    EXPECT_EQ(d.digest, (Digest128{h.low64, h.high64}));

    const FileDigests prefix = acc.prefixOnly();
    EXPECT_FALSE(prefix.whole);
    EXPECT_EQ(prefix.prefixCrc, d.prefixCrc);
    EXPECT_EQ(prefix.wholeCrc, 0u);
}

INSTANTIATE_TEST_SUITE_P(Lengths, DigestAccumulatorTest,
                         ::testing::Values(Case{0, 1}, Case{1, 1}, Case{4095, 4095}, Case{4096, 7},
                                           Case{4097, 4096}, Case{4097, 4097}, Case{10000, 4095},
                                           Case{(1 << 20) + 3, 65536}));

} // namespace
