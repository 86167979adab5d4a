// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader reads: the accessible tree of the main window and of its dialogs, through
// Qt's accessibility interface (QAccessible), as the desktop's bridge hands it on. Every control
// has a name that says what it is (no empty name, no column read as a number), the result list
// shows its six columns only, and the Viewer and Recycle switches tell their state.
#include "mainfrmwindow.h"
#include "results/gui/rowshadedelegate.h"
#include "ui/folderfrm.h"
#include "ui/markrulefrm.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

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
    void iconsStandOutFromTheirButtons_data();
    void iconsStandOutFromTheirButtons();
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

// Every picture button's icon reaches 3:1 against the button it is drawn on (the contrast of its
// strongest pixel with the button's own colour beside it), in a light and a dark scheme.
void TstAccessibility::iconsStandOutFromTheirButtons_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TstAccessibility::iconsStandOutFromTheirButtons()
{
    QFETCH(bool, dark);
    const QPalette before = QApplication::palette();
    if (dark) {
        QPalette p;
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
            p.setColor(role, QColor(0x35, 0x35, 0x35));
        p.setColor(QPalette::Base, QColor(0x23, 0x23, 0x23));
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            p.setColor(role, QColor(0xee, 0xee, 0xec));
        QApplication::setPalette(p);
    }
    {
        test::MainFrmWindow w;
        w.addLocation();
        w.frm->searchList()->selectLocation(0);
        QList<QAbstractButton*> buttons{w.frm->cmdAdd(), w.frm->cmdRemove()};
        for (int i : {1, 4, 5, 6, 7, 8, 10, 11, 12})
            buttons << qobject_cast<QAbstractButton*>(
                w.frm->Toolbar1()->widgetForAction(w.frm->toolbarButton(i)));
        for (QAbstractButton* button : buttons) {
            QVERIFY(button && button->isEnabled());
            const QImage image = button->grab().toImage();
            const qreal dpr = image.devicePixelRatio();
            const QSize icon = button->iconSize() * dpr;
            // The icon's square: centred across, at the top for a caption below it.
            const bool captioned =
                !button->text().isEmpty() && qobject_cast<QToolButton*>(button) &&
                static_cast<QToolButton*>(button)->toolButtonStyle() == Qt::ToolButtonTextUnderIcon;
            const QPoint centre(image.width() / 2,
                                captioned ? int(4 * dpr) + icon.height() / 2 : image.height() / 2);
            const QRect square(centre - QPoint(icon.width() / 2, icon.height() / 2), icon);
            const QColor background = image.pixelColor(square.left() - int(3 * dpr), centre.y());
            double strongest = 1.0;
            for (int y = square.top(); y <= square.bottom(); ++y)
                for (int x = square.left(); x <= square.right(); ++x)
                    strongest =
                        std::max(strongest, RowShadeDelegate::contrast(image.pixelColor(x, y), background));
            QVERIFY2(strongest >= 3.0,
                     qPrintable(QStringLiteral("%1: %2")
                                    .arg(button->accessibleName().isEmpty() ? button->text()
                                                                            : button->accessibleName())
                                    .arg(strongest)));
        }
    }
    QApplication::setPalette(before);
}

QTEST_MAIN(TstAccessibility)
#include "tst_accessibility.moc"
