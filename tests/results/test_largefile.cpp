// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Files past 2 GiB, made cheaply as sparse files, through the comparison, the loading and the
// export: their sizes are 64-bit everywhere, and bytes beyond the 2 GiB mark are compared.
#include "engine/resultrows.h"
#include "engine/scanrun.h"
#include "results/csvexport.h"
#include "results/resultsetexport.h"
#include "tests/platform/smalldisk.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>

using namespace twh;

namespace {

constexpr std::int64_t LargeSize = (std::int64_t{1} << 31) + 16; // past what 32 bits hold signed

// A file of LargeSize bytes, all holes but `last` as its final byte.
bool makeSparse(const std::string& path, char last)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::ftruncate(fd, LargeSize) == 0 && ::pwrite(fd, &last, 1, LargeSize - 1) == 1;
    return ::close(fd) == 0 && ok;
}

class LargeFile : public ::testing::TestWithParam<Method> {};

// Two equal files and one that differs only in its last byte, 2 GiB in: one group of two.
TEST_P(LargeFile, IsComparedLoadedAndExportedWithItsWholeSize)
{
    // Reading holes is fast from memory (tmpfs, as root), some seconds a file from a disk.
    twh::testing::SmallDisk disk(1024 * 1024);
    QTemporaryDir fallback;
    const std::string root = disk.ready() ? disk.root() + "/" : fallback.path().toStdString() + "/";
    ASSERT_TRUE(makeSparse(root + "a.bin", 'x'));
    ASSERT_TRUE(makeSparse(root + "b.bin", 'x'));
    ASSERT_TRUE(makeSparse(root + "c.bin", 'y'));

    SearchRequest request;
    request.options.method = GetParam();
    request.options.protect = false;
    SearchLocation location;
    location.folder = root;
    request.locations.push_back(location);
    NullHost host;
    const ScanOutcome outcome = runScan(request, host);

    ASSERT_EQ(outcome.results.rows.size(), 2u);
    EXPECT_EQ(outcome.duplicateCount, 1);
    const ResultSet& set = outcome.results;
    EXPECT_EQ(set.fullPath(set.rows[0]), root + "a.bin");
    EXPECT_EQ(set.fullPath(set.rows[1]), root + "b.bin");
    for (const ResultRow& row : set.rows) {
        EXPECT_EQ(row.size, static_cast<std::uint64_t>(LargeSize));
        EXPECT_EQ(cellText(set, row, ColSize), "2147483664");
        EXPECT_EQ(cellText(set, row, ColTempSize), "00000000002147483664");
    }
    const std::string csv = csvExportText(ResultSetExportSource(set), host);
    EXPECT_NE(csv.find("a.bin,2147483664,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("b.bin,2147483664,"), std::string::npos) << csv;
}

INSTANTIATE_TEST_SUITE_P(ContentMethods, LargeFile, ::testing::Values(Method::ByteToByte, Method::Crc32),
                         [](const auto& info) {
                             return info.param == Method::ByteToByte ? "Bytes" : "Crc32";
                         });

} // namespace
