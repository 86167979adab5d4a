// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/gui/qtdialogs.h"
#include "tests/support/whenmodal.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace twh;

class TstQtDialogs : public QObject {
    Q_OBJECT
private slots:
    void filterConversion_data();
    void filterConversion();
    void filterExtension_data();
    void filterExtension();
    void messageBoxShowsWhatWasAsked_data();
    void messageBoxShowsWhatWasAsked();
    void inputBoxGivesTheTypedText();
    void saveDialogAppendsTheFiltersExtension();
};

void TstQtDialogs::filterConversion_data()
{
    QTest::addColumn<QString>("pipe");
    QTest::addColumn<QString>("qt");
    QTest::newRow("one pair") << "Twinhound Files|*.twh"
                              << "Twinhound Files (*.twh)";
    QTest::newRow("trailing bar") << "Twinhound Files|*.twh|"
                                  << "Twinhound Files (*.twh)";
    QTest::newRow("two pairs, all files") << "Export Result HTML|*.htm|All Files|*.*"
                                          << "Export Result HTML (*.htm);;All Files (*)";
    QTest::newRow("several patterns") << "Pictures|*.jpg;*.gif"
                                      << "Pictures (*.jpg *.gif)";
    QTest::newRow("description with parentheses") << "Comma Separated Values(CSV)|*.csv"
                                                  << "Comma Separated Values(CSV) (*.csv)";
    QTest::newRow("empty") << ""
                           << "";
}

void TstQtDialogs::filterConversion()
{
    QFETCH(QString, pipe);
    QFETCH(QString, qt);
    QCOMPARE(QtDialogs::qtFilter(pipe), qt);
}

void TstQtDialogs::filterExtension_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("extension");
    QTest::newRow("csv") << "Comma Separated Values(CSV) (*.csv)"
                         << "csv";
    QTest::newRow("htm") << "Export Result HTML (*.htm)"
                         << "htm";
    QTest::newRow("all files") << "All Files (*)"
                               << "";
    QTest::newRow("two patterns") << "Pictures (*.jpg *.gif)"
                                  << "";
}

void TstQtDialogs::filterExtension()
{
    QFETCH(QString, entry);
    QFETCH(QString, extension);
    QCOMPARE(QtDialogs::filterExtension(entry), extension);
}

void TstQtDialogs::messageBoxShowsWhatWasAsked_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("press"); // -1: Return, which takes the default button
    QTest::addColumn<int>("answer");
    QTest::newRow("yes/no, No default, Return")
        << int(MsgButtons::YesNo) << int(MsgResult::No) << int(MsgIcon::Critical) << -1 << int(MsgResult::No);
    QTest::newRow("yes/no, Yes clicked")
        << int(MsgButtons::YesNo) << int(MsgResult::No) << int(MsgIcon::Critical) << int(MsgResult::Yes)
        << int(MsgResult::Yes);
    QTest::newRow("ok only") << int(MsgButtons::Ok) << int(MsgResult::Ok) << int(MsgIcon::Information) << -1
                             << int(MsgResult::Ok);
    QTest::newRow("ok/cancel, Cancel default") << int(MsgButtons::OkCancel) << int(MsgResult::Cancel)
                                               << int(MsgIcon::Warning) << -1 << int(MsgResult::Cancel);
    QTest::newRow("yes/no/cancel, No clicked")
        << int(MsgButtons::YesNoCancel) << int(MsgResult::Yes) << int(MsgIcon::Question) << int(MsgResult::No)
        << int(MsgResult::No);
}

void TstQtDialogs::messageBoxShowsWhatWasAsked()
{
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);
    QFETCH(int, icon);
    QFETCH(int, press);
    QFETCH(int, answer);

    static const std::map<int, QMessageBox::StandardButton> qtButton{
        {int(MsgResult::Ok), QMessageBox::Ok},
        {int(MsgResult::Cancel), QMessageBox::Cancel},
        {int(MsgResult::Yes), QMessageBox::Yes},
        {int(MsgResult::No), QMessageBox::No}};
    static const std::map<int, QMessageBox::Icon> qtIcon{
        {int(MsgIcon::Critical), QMessageBox::Critical},
        {int(MsgIcon::Information), QMessageBox::Information},
        {int(MsgIcon::Warning), QMessageBox::Warning},
        {int(MsgIcon::Question), QMessageBox::Question}};
    bool seen = false;
    QString text, title;
    QMessageBox::StandardButton seenDefault = QMessageBox::NoButton;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    int buttonCount = 0;
    Qt::TextFormat format = Qt::AutoText;
    twh::testing::whenModal<QMessageBox>(
        [&](QMessageBox* box) {
            text = box->text();
            format = box->textFormat();
            title = box->windowTitle();
            seenDefault = box->standardButton(box->defaultButton());
            seenIcon = box->icon();
            buttonCount = int(box->buttons().size());
            if (press < 0)
                QTest::keyClick(box, Qt::Key_Return);
            else
                box->button(qtButton.at(press))->click();
        },
        &seen);

    QtDialogs dialogs;
    MessageRequest request;
    request.text = "Could not delete <b>x</b>.txt";
    request.title = "Error";
    request.icon = MsgIcon(icon);
    request.buttons = MsgButtons(buttons);
    request.defaultButton = MsgResult(defaultButton);
    const MsgResult got = dialogs.message(request);

    QVERIFY(seen);
    QCOMPARE(text, request.text);
    QCOMPARE(format, Qt::PlainText); // a file name that looks like markup shows as typed
    QCOMPARE(title, request.title);
    QCOMPARE(seenIcon, qtIcon.at(icon));
    QCOMPARE(seenDefault, qtButton.at(defaultButton));
    QCOMPARE(buttonCount, buttons == int(MsgButtons::Ok)            ? 1
                          : buttons == int(MsgButtons::YesNoCancel) ? 3
                                                                    : 2);
    QCOMPARE(int(got), answer);
}

void TstQtDialogs::inputBoxGivesTheTypedText()
{
    bool seen = false;
    QString label, title;
    bool plainLabel = false;
    twh::testing::whenModal<QInputDialog>(
        [&](QInputDialog* box) {
            label = box->labelText();
            title = box->windowTitle();
            const QList<QLabel*> labels = box->findChildren<QLabel*>();
            plainLabel = !labels.isEmpty() && std::all_of(labels.begin(), labels.end(), [](QLabel* l) {
                return l->textFormat() == Qt::PlainText;
            });
            box->setTextValue("*.MP3");
            box->accept();
        },
        &seen);
    QtDialogs dialogs;
    QString text;
    QVERIFY(dialogs.inputText("Please type File Extention", "File Types", text));
    QVERIFY(seen);
    QCOMPARE(label, QString("Please type File Extention"));
    QCOMPARE(title, QString("File Types"));
    QVERIFY(plainLabel);
    QCOMPARE(text, QString("*.MP3"));

    seen = false;
    twh::testing::whenModal<QInputDialog>([](QInputDialog* box) { box->reject(); }, &seen);
    QString cancelled = "kept";
    QVERIFY(!dialogs.inputText("Please type File Extention", "File Types", cancelled));
    QVERIFY(seen);
    QCOMPARE(cancelled, QString("kept"));
}

void TstQtDialogs::saveDialogAppendsTheFiltersExtension()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    FileDialogRequest request;
    request.title = "Export Result";
    request.filter = "Comma Separated Values(CSV)|*.csv|Export Result HTML|*.htm";
    request.defaultExtension = "csv";
    request.initialFolder = dir.path();

    QtDialogs dialogs;
    bool seen = false;
    twh::testing::whenModal<QFileDialog>(
        [](QFileDialog* dialog) {
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText("result");
            static_cast<QDialog*>(dialog)->accept();
        },
        &seen);
    QCOMPARE(dialogs.saveFile(request), dir.filePath("result.csv"));
    QVERIFY(seen);

    seen = false;
    twh::testing::whenModal<QFileDialog>(
        [](QFileDialog* dialog) {
            dialog->selectNameFilter("Export Result HTML (*.htm)");
            emit dialog->filterSelected("Export Result HTML (*.htm)");
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText("dups");
            static_cast<QDialog*>(dialog)->accept();
        },
        &seen);
    QCOMPARE(dialogs.saveFile(request), dir.filePath("dups.htm"));

    seen = false;
    twh::testing::whenModal<QFileDialog>([](QFileDialog* dialog) { static_cast<QDialog*>(dialog)->reject(); },
                                         &seen);
    QCOMPARE(dialogs.saveFile(request), QString());
    QVERIFY(seen);
}

QTEST_MAIN(TstQtDialogs)
#include "tst_qtdialogs.moc"
