// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/htmlexport.h"

#include "exportrows.h"
#include "tests/support/scanhost/recordinghost.h"
#include "tests/support/temptree.h"

#include <QDir>

#include <QFile>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace twh;

namespace {

using twh::test::Rows;
using twh::testing::readAll;
using twh::testing::RecordingHost;
using twh::testing::TempTree;

// Rows in pairs: rows 0 and 1 are group 1, rows 2 and 3 group 2, ...
Rows pairedRows(int count)
{
    Rows rows;
    for (int i = 0; i < count; ++i)
        rows.rows.push_back({"f" + std::to_string(i) + ".txt", "10", "3/7/2005 9:05:7 PM", "N/A",
                             std::to_string(i / 2 + 1), "/data/"});
    return rows;
}

int count(const std::string& text, const std::string& piece)
{
    int n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size()))
        ++n;
    return n;
}

HtmlPageHeader fixedHeader()
{
    HtmlPageHeader header = HtmlPageHeader::forCounts(12, 3);
    header.generatedText = "3/7/2005 9:05:07 PM";
    return header;
}

const std::string PageHeader =
    "<html><head><title>Twinhound</title></head>\r\n"
    "<body topmargin=0><table border=0 cellpadding=4 cellspacing=1 style=\"border-collapse: collapse\" "
    "bordercolor=\"#111111\" width=763>\r\n"
    "<tr><td width=242 height=28><i><font size=6>Twinhound<br> </font></i><font size=2 face=Arial><a "
    "href=\"\" "
    "style=\"font-weight: 700; font-style: italic; text-decoration: none\"><font "
    "color=\"#0099FF\"></font></a></font></td>\r\n"
    "<td width=103 align=left valign=bottom><b><font size=2 face=Arial color=#008000>Total Scanned<br> "
    "12</font></b></td>\r\n"
    "<td width=112 align=left valign=bottom><b><font size=2 face=Arial color=#CC3300>Total Duplicates<br> "
    "3</font></b></td>\r\n"
    "<td width=132 align=left valign=bottom><b><font face=Arial size=2>Generate on<br>3/7/2005 9:05:07 "
    "PM</font></b></td>\r\n";

const std::string TableHeader =
    "<table border=0 style=\"border-collapse: collapse\" bordercolor=#111111 width=100% cellpadding=2 "
    "cellspacing=0>\r\n"
    "<tr><td bgcolor=#000000 nowrap height=16><p style=\"margin-left: 5; margin-right: 5\"><b><font "
    "color=#FFFFFF size=2 face=Arial>File Name</font></b></td>\r\n"
    "<td bgcolor=#000000 nowrap height=16><p style=\"margin-left: 5; margin-right: 5\"><b><font "
    "color=#FFFFFF size=2 face=Arial>Size(Bytes)</font></b></td>\r\n"
    "<td bgcolor=#000000 nowrap height=16><p style=\"margin-left: 5; margin-right: 5\"><b><font "
    "color=#FFFFFF size=2 face=Arial>Last Modified</font></b></td>\r\n"
    "<td bgcolor=#000000 nowrap height=16><p style=\"margin-left: 5; margin-right: 5\"><b><font "
    "color=#FFFFFF size=2 face=Arial>Version </font></b></td>\r\n"
    "<td bgcolor=#000000 nowrap height=16><p style=\"margin-left: 5; margin-right: 5\"><b><font "
    "color=#FFFFFF size=2 face=Arial>Group#</font></b></td>\r\n"
    "<td bgcolor=#000000 nowrap height=16><p style=\"margin-left: 5; margin-right: 5\"><b><font "
    "color=#FFFFFF size=2 face=Arial>Path</font></b></td></tr>\r\n";

const std::string Closing = "</table><br><br></body></html>\r\n";

const std::string OnlyNavigation =
    "<td><p align=right><b><font face=Arial size=2><a></font></b></p></a></td>";

std::string rowText(const std::string& colour, const ExportRow& r)
{
    const std::string cell =
        "<td nowrap bgcolor=\"" + colour + "\"><p style=\"margin-left: 5; margin-right: 5\">";
    const std::string font = "<font face=\"Arial\" size=\"2\">";
    return "<tr>\r\n" + cell + font + r.name + "</font></td>\r\n" + cell + font + r.size + "</td>\r\n" +
           cell + font + r.modified + "</td>\r\n" + "<td nowrap bgcolor=\"" + colour +
           "\"><p style=\"margin-left: 5; margin-right: 5\" align=\"center\">" + font + r.version +
           "</td>\r\n" + cell + font + r.group + "</td>\r\n" + cell + font + r.path + "</td>\r\n" +
           "</tr>\r\n";
}

std::string previous(const std::string& base, int page)
{
    return "<a href=\"" + base + std::to_string(page) +
           ".htm\" style=\"text-decoration: none\">&lt;&lt;Previous</a>&nbsp;";
}

std::string next(const std::string& base, int page)
{
    return "<a href=\"" + base + std::to_string(page) +
           ".htm\" style=\"text-decoration: none\">Next&gt;&gt;</font></b></p></a></td>";
}

const std::string NavigationStart = "<td><p align=right><b><font face=Arial size=2>";
const std::string NavigationEnd = "</font></b></p></a></td>";

} // namespace

TEST(HtmlExport, OnePageIsWrittenToTheChosenNameWithGroupColours)
{
    TempTree dir;
    Rows rows;
    rows.rows.push_back({"a.txt", "1234", "3/7/2005 9:05:7 PM", "N/A", "1", "/data/"});
    rows.rows.push_back({"b.txt", "99", "3/7/2005 12:30:5 AM", "1.2.3.4", "2", "/data/x/"});
    rows.rows.push_back({"c.txt", "5", "1/1/2020 1:00:0 PM", "N/A", "3", "/data/"});
    const std::string chosen = dir.path("dups.htm");
    RecordingHost host;
    const ExportOutcome outcome = writeHtmlExport(chosen, rows, fixedHeader(), host);
    ASSERT_EQ(outcome.status, ExportOutcome::Written);
    EXPECT_EQ(outcome.written, std::vector<std::string>{chosen});
    EXPECT_EQ(readAll(chosen), PageHeader + OnlyNavigation + TableHeader + rowText("#FFCC99", rows.rows[0]) +
                                   rowText("#99CCFF", rows.rows[1]) + rowText("#FFCC99", rows.rows[2]) +
                                   Closing);
    EXPECT_EQ(QDir(dir.qroot()).entryList(QDir::Files), QStringList{"dups.htm"});
    EXPECT_EQ(host.statusTexts, QStringList{"List Exported Successful"});
}

struct PagingCase {
    int rows;
    std::vector<const char*> files; // in writing order
    std::vector<int> rowsPerPage;
    std::vector<const char*> status;
};

class HtmlPaging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(HtmlPaging, PagesTheirNamesLinksAndProgress)
{
    const PagingCase c = GetParam();
    TempTree dir;
    const std::string chosen = dir.path("dups.htm");
    const std::string base = dir.path("dups ");
    const Rows rows = pairedRows(c.rows);
    RecordingHost host;
    const ExportOutcome outcome = writeHtmlExport(chosen, rows, fixedHeader(), host);
    ASSERT_EQ(outcome.status, ExportOutcome::Written);

    std::vector<std::string> files;
    for (const char* name : c.files)
        files.push_back(dir.path(name));
    EXPECT_EQ(outcome.written, files);
    EXPECT_EQ(htmlExportFiles(chosen, c.rows), files);
    QStringList onDisk;
    for (const char* name : c.files)
        onDisk << name;
    onDisk.sort();
    EXPECT_EQ(QDir(dir.qroot()).entryList(QDir::Files, QDir::Name), onDisk);

    const int pages = static_cast<int>(files.size());
    int firstRow = 0;
    for (int k = 1; k <= pages; ++k) {
        SCOPED_TRACE("page " + std::to_string(k));
        std::string navigation;
        if (pages == 1)
            navigation = OnlyNavigation;
        else if (k == 1)
            navigation = NavigationStart + next(base, 2);
        else if (k < pages)
            navigation = NavigationStart + previous(base, k - 1) + next(base, k + 1);
        else
            navigation = NavigationStart + previous(base, k - 1) + NavigationEnd;
        std::string expected = PageHeader + navigation + TableHeader;
        for (int r = firstRow; r < firstRow + c.rowsPerPage[static_cast<std::size_t>(k - 1)]; ++r) {
            const ExportRow& row = rows.rows[static_cast<std::size_t>(r)];
            expected += rowText((r / 2 + 1) % 2 == 0 ? "#99CCFF" : "#FFCC99", row);
        }
        firstRow += c.rowsPerPage[static_cast<std::size_t>(k - 1)];
        expected += Closing;
        EXPECT_EQ(readAll(files[static_cast<std::size_t>(k - 1)]), expected);
    }
    EXPECT_EQ(firstRow, c.rows);
    const QStringList status(c.status.begin(), c.status.end());
    EXPECT_EQ(host.statusTexts, status);
    EXPECT_GE(host.yields, c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    RowCounts, HtmlPaging,
    ::testing::Values(PagingCase{999, {"dups.htm"}, {999}, {"List Exported Successful"}},
                      PagingCase{1000,
                                 {"dups 1.htm", "dups 2.htm"},
                                 {1000, 0},
                                 {"Exporting 1000/1000 Please wait...", "List Exported Successful"}},
                      PagingCase{1001,
                                 {"dups 1.htm", "dups 2.htm"},
                                 {1000, 1},
                                 {"Exporting 1000/1001 Please wait...", "List Exported Successful"}},
                      PagingCase{2500,
                                 {"dups 1.htm", "dups 2.htm", "dups 3.htm"},
                                 {1000, 1000, 500},
                                 {"Exporting 1000/2500 Please wait...", "Exporting 2000/2500 Please wait...",
                                  "List Exported Successful"}}));

TEST(HtmlExport, CellTextsAndLinksAreEscaped)
{
    TempTree dir;
    ASSERT_TRUE(QDir(dir.qroot()).mkdir("a&b#c"));
    // The page base holds characters that mean something in HTML and in a URL.
    const std::string chosen = dir.path("a&b#c/say \"hi\"?.htm");
    Rows rows = pairedRows(1000);
    rows.rows[0] = {"<b>x</b>.txt", "10", "3/7/2005 9:05:7 PM", "N/A", "1", "/srv/R&D <new>/"};
    HtmlPageHeader header = fixedHeader();
    header.vendorAddress = "https://example.org/?a=1&b=\"2\"";
    header.vendorHost = "example.org <home>";
    NullHost host;
    const ExportOutcome outcome = writeHtmlExport(chosen, rows, header, host);
    ASSERT_EQ(outcome.status, ExportOutcome::Written);
    const std::string first = dir.path("a&b#c/say \"hi\"? 1.htm");
    ASSERT_EQ(outcome.written.front(), first);
    const std::string page = readAll(first);
    EXPECT_EQ(count(page, "<font face=\"Arial\" size=\"2\">&lt;b&gt;x&lt;/b&gt;.txt</font></td>"), 1);
    EXPECT_EQ(count(page, "<font face=\"Arial\" size=\"2\">/srv/R&amp;D &lt;new&gt;/</td>"), 1);
    EXPECT_EQ(count(page, "<b>x</b>"), 0);
    EXPECT_EQ(count(page, "<a href=\"https://example.org/?a=1&amp;b=&quot;2&quot;\" "), 1);
    EXPECT_EQ(count(page, "<font color=\"#0099FF\">example.org &lt;home&gt;</font>"), 1);
    const std::string link = dir.path("a&amp;b%23c/say &quot;hi&quot;%3F 2.htm");
    EXPECT_EQ(count(page, "<a href=\"" + link + "\" style=\"text-decoration: none\">Next&gt;&gt;"), 1);
    EXPECT_TRUE(QFile::exists(dir.qroot() + "a&b#c/say \"hi\"? 2.htm"));
}

TEST(HtmlExport, LinkTargetEncoding)
{
    std::string out;
    appendHtmlPathLink(out, "/a b/100%\\x\n<y>.htm");
    EXPECT_EQ(out, "/a b/100%25%5Cx%0A&lt;y&gt;.htm");
    // UTF-8 stays as it is; the bytes of a path that is not UTF-8 go in as %XX.
    out.clear();
    appendHtmlPathLink(out, "/caf\xc3\xa9/x.htm");
    EXPECT_EQ(out, "/caf\xc3\xa9/x.htm");
    out.clear();
    appendHtmlPathLink(out, "/caf\xe9/\xc3\xa9.htm");
    EXPECT_EQ(out, "/caf%E9/%C3%A9.htm");
}

TEST(HtmlExport, AGroupTextThatIsNoNumberCountsAsEven)
{
    TempTree dir;
    Rows rows;
    rows.rows.push_back({"empty.txt", "0", "1/2/03 4:05 AM", "N/A", "N/A", "/data/"});
    const std::string chosen = dir.path("zero.htm");
    NullHost host;
    ASSERT_TRUE(writeHtmlExport(chosen, rows, fixedHeader(), host).ok());
    const std::string page = readAll(chosen);
    EXPECT_EQ(count(page, "bgcolor=\"#99CCFF\""), 6);
    EXPECT_EQ(count(page, "#FFCC99"), 0);
}

TEST(HtmlExport, PageBaseFromTheChosenName)
{
    EXPECT_EQ(htmlExportBase("/out/dups.htm"), "/out/dups ");
    EXPECT_EQ(htmlExportBase("/out/DUPS.HTM"), "/out/DUPS ");
    // A name typed with another ending keeps all of it.
    EXPECT_EQ(htmlExportBase("/out/report.html"), "/out/report.html ");
    EXPECT_EQ(htmlExportBase("/out/report"), "/out/report ");
    EXPECT_EQ(htmlExportFiles("/out/report", 3), std::vector<std::string>{"/out/report.htm"});
    // One page is the chosen file itself, in its own case and with its own extension.
    EXPECT_EQ(htmlExportFiles("/out/UP.HTM", 3), std::vector<std::string>{"/out/UP.HTM"});
    EXPECT_EQ(htmlExportFiles("/out/report.html", 3), std::vector<std::string>{"/out/report.html"});
    EXPECT_EQ(htmlExportFiles("/out/v1.2/report", 3), std::vector<std::string>{"/out/v1.2/report.htm"});
    EXPECT_TRUE(htmlExportFiles("/out/report.htm", 0).empty());
}

TEST(HtmlExport, HeaderShowsPanelsFromTheirCharactersOn)
{
    TempTree dir;
    const std::string chosen = dir.path("h.htm");
    HtmlPageHeader header;
    header.filesPanel = "Files : 1234567";
    header.duplicatesPanel = ""; // a panel that holds less shows nothing
    header.generatedText = "now";
    NullHost host;
    ASSERT_TRUE(writeHtmlExport(chosen, pairedRows(1), header, host).ok());
    const std::string page = readAll(chosen);
    EXPECT_EQ(count(page, "Total Scanned<br> 1234567</font>"), 1);
    EXPECT_EQ(count(page, "Total Duplicates<br></font>"), 1);
    EXPECT_EQ(count(page, "Generate on<br>now</font>"), 1);
}

TEST(HtmlExport, AChosenPathThatCannotBeWrittenIsReported)
{
    TempTree dir;
    QFile plain(dir.qroot() + "plain");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const std::string chosen = dir.path("plain/dups.htm");
    NullHost host;
    const ExportOutcome outcome = writeHtmlExport(chosen, pairedRows(5), fixedHeader(), host);
    EXPECT_EQ(outcome.status, ExportOutcome::Failed);
    EXPECT_EQ(outcome.failedPath, chosen);
    EXPECT_FALSE(outcome.reason.isEmpty());
    EXPECT_TRUE(outcome.written.empty());
}

// A later page that cannot be written stops the export there; the pages before it are whole.
TEST(HtmlExport, AFailingLaterPageStopsTheExport)
{
    TempTree dir;
    ASSERT_TRUE(QDir(dir.qroot()).mkdir("dups 2.htm"));
    const std::string chosen = dir.path("dups.htm");
    RecordingHost host;
    const ExportOutcome outcome = writeHtmlExport(chosen, pairedRows(2500), fixedHeader(), host);
    EXPECT_EQ(outcome.status, ExportOutcome::Failed);
    EXPECT_EQ(outcome.failedPath, dir.path("dups 2.htm"));
    EXPECT_FALSE(outcome.reason.isEmpty());
    EXPECT_EQ(outcome.written, std::vector<std::string>{dir.path("dups 1.htm")});
    EXPECT_EQ(count(readAll(dir.path("dups 1.htm")), "<tr>\r\n"), 1000);
    EXPECT_FALSE(QFile::exists(dir.qroot() + "dups 3.htm"));
    EXPECT_EQ(host.statusTexts, QStringList{"Exporting 1000/2500 Please wait..."});
}
