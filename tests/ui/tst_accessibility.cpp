// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader reads: the accessible tree of the main window and of its dialogs, through
// Qt's accessibility interface (QAccessible), as the desktop's bridge hands it on. Every control
// has a name that says what it is (no empty name, no column read as a number), the result list
// shows its six columns only, and the Viewer and Recycle switches tell their state.
#include "mainfrmwindow.h"
#include "ui/folderfrm.h"
#include "ui/markrulefrm.h"

#include <QAccessible>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>

#include <functional>

using namespace twh;

namespace {

// The controls a user acts on, whose name a screen reader says first.
bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::ColumnHeader:
        return true;
    default:
        return false;
    }
}

// Every control under `root` whose name is empty or only digits, as "role at path".
QStringList unnamedControls(QAccessibleInterface* root)
{
    QStringList out;
    const QRegularExpression digits(QStringLiteral("^\\s*\\d*\\s*$"));
    std::function<void(QAccessibleInterface*, const QString&)> walk = [&](QAccessibleInterface* node,
                                                                          const QString& path) {
        if (!node || node->state().invisible)
            return;
        const QString name = node->text(QAccessible::Name);
        if (isControl(node->role()) && digits.match(name).hasMatch())
            out << QStringLiteral("%1 (%2) at %3").arg(int(node->role())).arg(name, path);
        // Rows of lists and tables are read by their texts; their headers are checked above.
        if (node->role() == QAccessible::Table || node->role() == QAccessible::Tree ||
            node->role() == QAccessible::List) {
            const int headers = node->tableInterface() ? node->tableInterface()->columnCount() : 0;
            // A column is named by its header, shown or not.
            for (int c = 0; c < headers; ++c)
                if (digits.match(node->tableInterface()->columnDescription(c)).hasMatch())
                    out << QStringLiteral("column %1 (%2) of %3")
                               .arg(c)
                               .arg(node->tableInterface()->columnDescription(c),
                                    path + QLatin1Char('/') + name);
            for (int i = 0; i < headers && i < node->childCount(); ++i)
                walk(node->child(i), path + QLatin1Char('/') + node->text(QAccessible::Name));
            return;
        }
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i), path + QLatin1Char('/') + node->text(QAccessible::Name));
    };
    walk(root, QString());
    return out;
}

} // namespace

class TstAccessibility : public QObject {
    Q_OBJECT
private slots:
    void mainWindowControlsAreNamed();
    void switchesTellTheirState();
    void dialogControlsAreNamed();
};

void TstAccessibility::mainWindowControlsAreNamed()
{
    test::MainFrmWindow w;
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(w.frm.get());
    QVERIFY(window);
    const QStringList unnamed = unnamedControls(window);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(w.frm->RLV());
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Results"));
    QCOMPARE(list->tableInterface()->columnCount(), ShownColumnCount);
}

void TstAccessibility::switchesTellTheirState()
{
    test::MainFrmWindow w;
    auto description = [&](int button) {
        QWidget* widget = w.frm->Toolbar1()->widgetForAction(w.frm->toolbarButton(button));
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
    };
    for (const bool on : {false, true}) {
        w.frm->setViewerOn(on);
        w.frm->setRecycleOn(!on);
        QCOMPARE(description(11), on ? QStringLiteral("On") : QStringLiteral("Off"));
        QCOMPARE(description(12), on ? QStringLiteral("Off") : QStringLiteral("On"));
    }
}

void TstAccessibility::dialogControlsAreNamed()
{
    test::MainFrmWindow w;
    {
        FolderFrm dialog(w.dialogs, w.settings, w.frm.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QStringList unnamed = unnamedControls(QAccessible::queryAccessibleInterface(&dialog));
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
    }
    MarkRuleFrm dialog(w.dialogs, KeepChoice{}, w.frm.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QStringList unnamed = unnamedControls(QAccessible::queryAccessibleInterface(&dialog));
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TstAccessibility)
#include "tst_accessibility.moc"
