// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/gui/shellactions.h"

#include "platform/gui/recordingclipboard.h"
#include "platform/gui/recordingshell.h"
#include "platform/recordingdialogs.h"
#include "results/resultmodel.h"

#include <QTest>

using namespace twh;

namespace {

using Call = RecordingShell::Call;

// Rows /pics/a.jpg, /pics/b.txt and a name that is not UTF-8 in /other dir/.
ResultSet threeRows()
{
    ResultSet set;
    const std::uint32_t pics = set.folders->add("/pics/");
    const std::uint32_t other = set.folders->add("/other dir/");
    for (const auto& [name, folder] :
         {std::pair<std::string, std::uint32_t>{"a.jpg", pics}, {"b.txt", pics}, {"caf\xe9.txt", other}}) {
        ResultRow row;
        row.name = name;
        row.folder = folder;
        row.group = 1;
        set.rows.push_back(row);
    }
    set.rowShade = {1, 1, 1, 0};
    return set;
}

struct Fixture {
    RecordingShell shell;
    RecordingClipboard clipboard;
    RecordingDialogs dialogs;
    ShellActions actions{shell, clipboard, dialogs};
    ResultModel model;
    ResultModel empty;
    Fixture() { model.setResults(threeRows()); }
};

} // namespace

class TstShellActions : public QObject {
    Q_OBJECT
private slots:
    void openReportsOnlyMissingProgram_data();
    void openReportsOnlyMissingProgram();
    void openFileInsideMarkingZoneMarks();
    void actionsUseTheRowsFullPath();
    void noRowDoesNothing();
};

void TstShellActions::openReportsOnlyMissingProgram_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("reported");
    QTest::newRow("opened") << int(Shell::OpenResult::Opened) << false;
    QTest::newRow("no program") << int(Shell::OpenResult::NoAssociation) << true;
    QTest::newRow("other failure is silent") << int(Shell::OpenResult::Failed) << false;
}

void TstShellActions::openReportsOnlyMissingProgram()
{
    QFETCH(int, answer);
    QFETCH(bool, reported);
    Fixture f;
    f.shell.openAnswer = Shell::OpenResult(answer);
    f.actions.MOpenFile(f.model, 1, false, [] { QFAIL("marked outside the zone"); });
    QCOMPARE(f.shell.calls, (std::vector<Call>{{Call::Open, "/pics/b.txt"}}));
    QCOMPARE(f.dialogs.records.size(), std::size_t(reported ? 1 : 0));
    if (reported) {
        const MessageRequest& shown = f.dialogs.records[0].message;
        QCOMPARE(shown.text,
                 QStringLiteral("There is no program associated with the specified type of file."));
        QCOMPARE(shown.title, QStringLiteral("Error"));
        QCOMPARE(shown.buttons, MsgButtons::Ok);
    }
}

void TstShellActions::openFileInsideMarkingZoneMarks()
{
    Fixture f;
    int marks = 0;
    f.actions.MOpenFile(f.model, 0, true, [&] { ++marks; });
    QCOMPARE(marks, 1);
    QVERIFY(f.shell.calls.empty());
    QVERIFY(f.dialogs.records.empty());
}

void TstShellActions::actionsUseTheRowsFullPath()
{
    Fixture f;
    f.actions.MCopyPath(f.model, 0);
    QCOMPARE(f.clipboard.texts, QStringList{QStringLiteral("/pics/a.jpg")});

    // The shell gets the bytes; the clipboard the text, with U+FFFD for the invalid byte.
    f.actions.MOpenFolder(f.model, 2);
    f.actions.MFileProperties(f.model, 2);
    f.actions.MCopyPath(f.model, 2);
    QCOMPARE(f.shell.calls, (std::vector<Call>{{Call::Reveal, "/other dir/caf\xe9.txt"},
                                               {Call::Properties, "/other dir/caf\xe9.txt"}}));
    QCOMPARE(f.clipboard.text(), QStringLiteral("/other dir/caf\uFFFD.txt"));

    f.shell.propertiesAnswer = false;
    QVERIFY(!f.actions.ShowFileProperties("/pics/a.jpg"));
    f.shell.propertiesAnswer = true;
    QVERIFY(f.actions.ShowFileProperties("/pics/a.jpg"));
    QVERIFY(f.dialogs.records.empty());
}

void TstShellActions::noRowDoesNothing()
{
    Fixture f;
    for (const auto& [model, position] :
         {std::pair<ResultModel*, int>{&f.empty, 0}, {&f.model, -1}, {&f.model, 3}}) {
        f.actions.MOpenFile(*model, position, false, {});
        f.actions.openRow(*model, position);
        f.actions.MOpenFolder(*model, position);
        f.actions.MCopyPath(*model, position);
        f.actions.MFileProperties(*model, position);
    }
    QVERIFY(f.shell.calls.empty());
    QVERIFY(f.clipboard.texts.isEmpty());
    QVERIFY(f.dialogs.records.empty());
}

QTEST_MAIN(TstShellActions)
#include "tst_shellactions.moc"
