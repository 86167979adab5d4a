// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/exportcommands.h"
#include "results/resultsetexport.h"

#include "platform/bytepath.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/scanhost/recordinghost.h"
#include "tests/support/temptree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace twh;
using twh::testing::RecordingHost;
using twh::testing::TempTree;

namespace {

// Two groups of two files; the third name holds a comma.
ResultSet sampleResults()
{
    ResultSet set;
    const std::uint32_t a = set.folders->add("/data/photos/");
    const std::uint32_t b = set.folders->add("/data/backup, old/");
    const auto add = [&](const char* name, std::uint32_t folder, std::uint64_t size, std::uint32_t group) {
        ResultRow row;
        row.name = name;
        row.folder = folder;
        row.size = size;
        row.mtime = 1110229507;
        row.hasTime = true;
        row.group = group;
        set.rows.push_back(row);
    };
    add("img1.jpg", a, 1234, 1);
    add("img1.jpg", b, 1234, 1);
    add("a,b.txt", a, 9, 2);
    add("<b>x</b>.txt", b, 9, 2);
    return set;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

struct Command {
    const char* name;
    ExportCommandResult (*run)(const ResultModel&, Dialogs&, ScanHost&);
    const ExportFormat& (*format)();
    const char* filter;
    const char* chosenName;
    const char* successText;
    const char* successTitle;
    std::vector<const char*> status;
};

ExportCommandResult runCsv(const ResultModel& model, Dialogs& dialogs, ScanHost& host)
{
    return exportCsvCommand(model, dialogs, host);
}

ExportCommandResult runHtml(const ResultModel& model, Dialogs& dialogs, ScanHost& host)
{
    return exportHtmlCommand(model, HtmlPageHeader::forCounts(10, 2), dialogs, host);
}

ExportCommandResult runJson(const ResultModel& model, Dialogs& dialogs, ScanHost& host)
{
    return exportCommand(jsonExportFormat(), model, {}, dialogs, host);
}

class ExportCommand : public ::testing::TestWithParam<Command> {};

} // namespace

TEST_P(ExportCommand, AsksForTheFileWritesItAndSaysSo)
{
    const Command c = GetParam();
    TempTree dir;
    ResultModel model;
    model.setResults(sampleResults());
    RecordingDialogs dialogs;
    const QString path = dir.qroot() + c.chosenName;
    dialogs.pathAnswers.push_back(path);
    RecordingHost host;
    EXPECT_EQ(c.run(model, dialogs, host), ExportCommandResult::Written);

    ASSERT_EQ(dialogs.records.size(), 2u);
    EXPECT_EQ(dialogs.records[0].kind, RecordingDialogs::Record::Save);
    EXPECT_EQ(dialogs.records[0].file.title, "Export Result");
    EXPECT_EQ(dialogs.records[0].file.filter, c.filter);
    EXPECT_TRUE(dialogs.records[0].file.initialFolder.isEmpty());
    EXPECT_TRUE(dialogs.records[0].file.initialName.isEmpty());
    EXPECT_EQ(dialogs.records[1].kind, RecordingDialogs::Record::Message);
    EXPECT_EQ(dialogs.records[1].message.text, c.successText);
    EXPECT_EQ(dialogs.records[1].message.title, c.successTitle);
    EXPECT_EQ(dialogs.records[1].message.buttons, MsgButtons::Ok);
    EXPECT_EQ(dialogs.records[1].message.icon, MsgIcon::None);
    EXPECT_EQ(host.statusTexts, QStringList(c.status.begin(), c.status.end()));

    // The window writes what the command-line program writes for the same rows.
    const QString cliPath = dir.qroot() + QStringLiteral("cli-") + c.chosenName;
    NullHost nullHost;
    const ExportOutcome cli = exportResults(sampleResults(), c.format(), pathBytes(cliPath),
                                            HtmlPageHeader::forCounts(10, 2), nullHost);
    ASSERT_TRUE(cli.ok());
    QByteArray window = fileBytes(path);
    QByteArray fromCli = fileBytes(cliPath);
    if (std::string(c.name) == "html") {
        // Only the "Generate on" time may differ.
        const auto cutTime = [](QByteArray& page) {
            const qsizetype from = page.indexOf("Generate on<br>");
            page.remove(from, page.indexOf("</font>", from) - from);
        };
        cutTime(window);
        cutTime(fromCli);
    }
    EXPECT_EQ(window, fromCli);
    EXPECT_TRUE(window.contains("a,b.txt"));
}

INSTANTIATE_TEST_SUITE_P(Formats, ExportCommand,
                         ::testing::Values(Command{"csv",
                                                   runCsv,
                                                   csvExportFormat,
                                                   "Comma Separated Values(CSV)|*.csv",
                                                   "out.csv",
                                                   "Successfully Completed!",
                                                   "Export Result",
                                                   {}},
                                           Command{"html",
                                                   runHtml,
                                                   htmlExportFormat,
                                                   "Export Result HTML|*.htm",
                                                   "out.htm",
                                                   "List Exported Successful",
                                                   "Success",
                                                   {"List Exported Successful"}},
                                           Command{"json",
                                                   runJson,
                                                   jsonExportFormat,
                                                   "JavaScript Object Notation(JSON)|*.json",
                                                   "out.json",
                                                   "Successfully Completed!",
                                                   "Export Result",
                                                   {}}),
                         [](const ::testing::TestParamInfo<Command>& info) {
                             return std::string(info.param.name);
                         });

TEST_P(ExportCommand, AnEmptyListAsksNothing)
{
    ResultModel model;
    RecordingDialogs dialogs;
    RecordingHost host;
    EXPECT_EQ(GetParam().run(model, dialogs, host), ExportCommandResult::NothingToExport);
    EXPECT_TRUE(dialogs.records.empty());
    EXPECT_TRUE(host.statusTexts.empty());
}

TEST_P(ExportCommand, ACancelledDialogWritesAndShowsNothing)
{
    TempTree dir;
    ResultModel model;
    model.setResults(sampleResults());
    RecordingDialogs dialogs; // no answer: the dialog is cancelled
    RecordingHost host;
    EXPECT_EQ(GetParam().run(model, dialogs, host), ExportCommandResult::Cancelled);
    ASSERT_EQ(dialogs.records.size(), 1u);
    EXPECT_EQ(dialogs.records[0].kind, RecordingDialogs::Record::Save);
    EXPECT_TRUE(host.statusTexts.empty());
}

TEST_P(ExportCommand, AFileThatCannotBeWrittenIsReportedNotCalledASuccess)
{
    TempTree dir;
    QFile plain(dir.qroot() + "plain");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ResultModel model;
    model.setResults(sampleResults());
    RecordingDialogs dialogs;
    const QString path = dir.qroot() + QStringLiteral("plain/") + GetParam().chosenName;
    dialogs.pathAnswers.push_back(path);
    RecordingHost host;
    EXPECT_EQ(GetParam().run(model, dialogs, host), ExportCommandResult::Failed);
    ASSERT_EQ(dialogs.records.size(), 2u);
    const MessageRequest& message = dialogs.records[1].message;
    EXPECT_TRUE(message.text.contains(path)) << message.text.toStdString();
    EXPECT_TRUE(message.text.contains("Not a directory")) << message.text.toStdString();
    EXPECT_EQ(message.title, "Export Result");
    EXPECT_EQ(message.icon, MsgIcon::Critical);
    ASSERT_FALSE(host.statusTexts.empty());
    EXPECT_EQ(host.statusTexts.back(), "");
}

// The message keeps the system's reason for a full disk (not "Unknown error").
TEST_P(ExportCommand, AFullDeviceIsReportedWithItsReason)
{
    ResultModel model;
    model.setResults(sampleResults());
    // The chosen name, with its extension, leads to the full device.
    TempTree dir;
    const QString chosen = dir.qroot() + GetParam().chosenName;
    ASSERT_TRUE(QFile::link("/dev/full", chosen));
    RecordingDialogs dialogs;
    dialogs.pathAnswers.push_back(chosen);
    RecordingHost host;
    EXPECT_EQ(GetParam().run(model, dialogs, host), ExportCommandResult::Failed);
    ASSERT_EQ(dialogs.records.size(), 2u);
    EXPECT_EQ(dialogs.records[1].message.text, "The list could not be exported: \"" + chosen +
                                                   "\" cannot be written.\nNo space left on device");
    EXPECT_EQ(QFileInfo(chosen).symLinkTarget(), "/dev/full");
}

TEST(ResultSetExport, AnEmptySetWritesNothing)
{
    TempTree dir;
    NullHost host;
    const ExportOutcome outcome =
        exportResults(ResultSet{}, csvExportFormat(), pathBytes(dir.qroot() + "x.csv"), {}, host);
    EXPECT_EQ(outcome.status, ExportOutcome::NothingToExport);
    EXPECT_TRUE(QDir(dir.qroot()).isEmpty());
}
