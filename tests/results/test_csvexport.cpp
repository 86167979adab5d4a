// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/csvexport.h"

#include "exportrows.h"
#include "tests/platform/smalldisk.h"
#include "tests/support/temptree.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace twh;

namespace {

using twh::test::Rows;
using twh::testing::readAll;
using twh::testing::SmallDisk;
using twh::testing::TempTree;

} // namespace

TEST(CsvExport, TwoRowsGiveFourLinesEndingInAnEmptyOne)
{
    TempTree dir;
    Rows rows;
    rows.rows.push_back({"a.txt", "1234", "3/7/2005 9:05:7 PM", "N/A", "1", "/data/"});
    rows.rows.push_back({"caf\xc3\xa9.txt", "1234", "3/7/2005 12:30:5 AM", "1.2.3.4", "1", "/data/x/"});
    const std::string path = dir.path("out.csv");
    NullHost host;
    const ExportOutcome outcome = writeCsvExport(path, rows, host);
    ASSERT_EQ(outcome.status, ExportOutcome::Written);
    EXPECT_EQ(outcome.written, std::vector<std::string>{path});
    EXPECT_EQ(readAll(path), "File Name,Size(Bytes),Last Modified,Version,Grp#,Path\r\n"
                             "a.txt,1234,3/7/2005 9:05:7 PM,N/A,1,/data/\r\n"
                             "caf\xc3\xa9.txt,1234,3/7/2005 12:30:5 AM,1.2.3.4,1,/data/x/\r\n"
                             "\r\n");
}

struct FieldCase {
    const char* field;
    const char* written;
};

class CsvField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CsvField, IsQuotedOnlyWhenItWouldBreakTheLine)
{
    std::string out;
    appendCsvField(out, GetParam().field);
    EXPECT_EQ(out, GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Rfc4180, CsvField,
    ::testing::Values(FieldCase{"plain name.txt", "plain name.txt"}, FieldCase{"", ""},
                      FieldCase{"a,b.txt", "\"a,b.txt\""}, FieldCase{"5, 1, 2600, 0", "\"5, 1, 2600, 0\""},
                      FieldCase{"say \"hi\".txt", "\"say \"\"hi\"\".txt\""}, FieldCase{"\"", "\"\"\"\""},
                      FieldCase{"two\nlines", "\"two\nlines\""}, FieldCase{"cr\r", "\"cr\r\""},
                      FieldCase{"semi;colon 'q' \t tab", "semi;colon 'q' \t tab"}));

TEST(CsvExport, QuotedFieldsKeepEveryLineAtSixColumns)
{
    Rows rows;
    rows.rows.push_back({"a,b.txt", "7", "1/2/2003 4:05:6 AM", "5, 1, 2600, 0", "2", "/x,y/\"q\"/"});
    NullHost host;
    EXPECT_EQ(csvExportText(rows, host),
              "File Name,Size(Bytes),Last Modified,Version,Grp#,Path\r\n"
              "\"a,b.txt\",7,1/2/2003 4:05:6 AM,\"5, 1, 2600, 0\",2,\"/x,y/\"\"q\"\"/\"\r\n"
              "\r\n");
}

TEST(CsvExport, ReplacesAnExistingFileWhole)
{
    TempTree dir;
    const std::string path = dir.path("out.csv");
    TempTree::writeFile(path, std::string(5000, 'z'));
    Rows rows;
    rows.rows.push_back({"a", "1", "d", "N/A", "1", "/"});
    NullHost host;
    ASSERT_TRUE(writeCsvExport(path, rows, host).ok());
    EXPECT_EQ(readAll(path),
              "File Name,Size(Bytes),Last Modified,Version,Grp#,Path\r\na,1,d,N/A,1,/\r\n\r\n");
}

TEST(CsvExport, NoRowsWriteNothing)
{
    TempTree dir;
    const std::string path = dir.path("out.csv");
    Rows rows;
    NullHost host;
    const ExportOutcome outcome = writeCsvExport(path, rows, host);
    EXPECT_EQ(outcome.status, ExportOutcome::NothingToExport);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

// A path below a regular file cannot be created, even by root.
TEST(CsvExport, AFileThatCannotBeWrittenIsReportedWithPathAndReason)
{
    TempTree dir;
    TempTree::writeFile(dir.path("plain"), "x");
    const std::string path = dir.path("plain/out.csv");
    Rows rows;
    rows.rows.push_back({"a", "1", "d", "N/A", "1", "/"});
    NullHost host;
    const ExportOutcome outcome = writeCsvExport(path, rows, host);
    EXPECT_EQ(outcome.status, ExportOutcome::Failed);
    EXPECT_EQ(outcome.failedPath, path);
    EXPECT_FALSE(outcome.reason.isEmpty());
    EXPECT_TRUE(outcome.written.empty());
    EXPECT_EQ(readAll(dir.path("plain")), "x");
}

// A disk that fills up during the export: a failure with the system's reason, and the export
// that was there before is still whole.
TEST(CsvExport, AFullDiskIsAFailureThatKeepsTheOldExport)
{
    SmallDisk disk;
    TWH_NEED_SMALL_DISK(disk);
    const std::string path = disk.path("dups.csv");
    TempTree::writeFile(path, "the old export\r\n");
    Rows rows;
    for (int i = 0; i < 2000; ++i)
        rows.rows.push_back({"file" + std::to_string(i) + ".txt", "1234", "3/7/2005 9:05:7 PM", "N/A", "1",
                             "/a/folder/long/enough/to/fill/the/small/disk/quickly/"});
    NullHost host;
    const ExportOutcome outcome = writeCsvExport(path, rows, host);
    EXPECT_EQ(outcome.status, ExportOutcome::Failed);
    EXPECT_EQ(outcome.failedPath, path);
    EXPECT_EQ(outcome.reason, QString::fromLocal8Bit(std::strerror(ENOSPC)));
    EXPECT_EQ(readAll(path), "the old export\r\n");
}
