// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/sizeargument.h"

#include <gtest/gtest.h>

#include <string>

namespace twh {
namespace {

struct SizeCase {
    const char* text;
    std::optional<std::uint64_t> bytes;
};

TEST(SizeArgument, UnitsFractionsAndTheWholeRange)
{
    const SizeCase cases[] = {
        {"0", 0},
        {"4096", 4096},
        {"10K", 10240},
        {"10k", 10240},
        {"10KiB", 10240},
        {"10kib", 10240},
        {"10KB", 10000},
        {"10kb", 10000},
        {"10M", 10485760},
        {"10MiB", 10485760},
        {"10MB", 10000000},
        {"1.5G", 1610612736},
        {"1.5GB", 1500000000},
        {"2T", 2199023255552},
        {"2TB", 2000000000000},
        {"2TiB", 2199023255552},
        {".5K", 512},
        {"1.1K", 1126}, // 1126.4: the fraction of a byte is dropped
        {"7B", 7},
        {"18446744073709551615", 18446744073709551615u},
        {"18446744073709551615B", 18446744073709551615u},
        {"16777215.999999T", 18446744073708452104u},
        {"18446744073709551616", std::nullopt},
        {"16777216T", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"1.", std::nullopt},
        {"K", std::nullopt},
        {"-1", std::nullopt},
        {"1 K", std::nullopt},
        {"1KK", std::nullopt},
        {"1Ki", std::nullopt},
        {"1.5.1", std::nullopt},
        {"1P", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const SizeCase& c : cases)
        EXPECT_EQ(parseSizeArgument(c.text), c.bytes) << '"' << c.text << '"';
}

} // namespace
} // namespace twh
