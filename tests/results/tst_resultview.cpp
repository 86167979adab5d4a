// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/gui/resultview.h"
#include "results/gui/rowshadedelegate.h"
#include "results/resultmodel.h"

#include "resultsetbuilder.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using namespace twh;
using twh::testing::groupsOfSizes;
using twh::testing::makeResultSet;

// The result list through the real widget: pointer events with exact (fractional) positions,
// keys, the header and what the viewport paints.
class TstResultView : public QObject {
    Q_OBJECT

private:
    ResultModel* model = nullptr;
    ResultView* view = nullptr;

    // Where a pointer x in twips lies in the viewport's pixels, on row `position`.
    QPointF at(int twipsX, int position) const
    {
        const qreal px = twipsX * qreal(view->logicalDpiX()) / 1440.0;
        return QPointF(px, view->visualRect(model->index(position, 0)).center().y());
    }

    void send(QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {})
    {
        const Qt::MouseButtons buttons =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, pos, view->viewport()->mapToGlobal(pos),
                          type == QEvent::MouseMove ? Qt::NoButton : button,
                          type == QEvent::MouseMove ? Qt::NoButton : buttons, modifiers);
        QApplication::sendEvent(view->viewport(), &event);
    }

    void click(QPointF pos, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {})
    {
        send(QEvent::MouseMove, pos, Qt::NoButton);
        send(QEvent::MouseButtonPress, pos, button, modifiers);
        send(QEvent::MouseButtonRelease, pos, button, modifiers);
    }

    void doubleClick(QPointF pos)
    {
        click(pos);
        send(QEvent::MouseButtonDblClick, pos, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, pos, Qt::LeftButton);
    }

    QString marks() const
    {
        QString out;
        for (int p = 0; p < model->rowCount(); ++p)
            out += model->isMarked(p) ? 'x' : '.';
        return out;
    }

    // The colour the viewport paints at the right end of row `position`'s "Size(Bytes)" cell,
    // where no text is.
    QColor cellBackground(int position)
    {
        const QImage image = view->viewport()->grab().toImage();
        const QRect cell = view->visualRect(model->index(position, ColSize));
        return image.pixelColor(cell.right() - 3, cell.center().y());
    }

    void selectRows(std::initializer_list<int> rows, int current)
    {
        view->selectionModel()->clearSelection();
        for (int r : rows)
            view->selectionModel()->select(model->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        view->selectionModel()->setCurrentIndex(model->index(current, 0), QItemSelectionModel::NoUpdate);
    }

private slots:
    void init()
    {
        model = new ResultModel;
        view = new ResultView;
        view->setModel(model);
        model->setResults(makeResultSet({{"b", "/x/", 10, 1},
                                         {"a", "/x/", 9, 1},
                                         {"c", "/y/", 100, 2},
                                         {"d", "/y/", 9, 2},
                                         {"e", "/z/", 1, 3}}));
        view->resize(900, 400);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
    }

    void cleanup()
    {
        delete view;
        delete model;
    }

    void markingZoneEndsAt300Twips_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<QString>("marks");
        QTest::newRow("inside") << 0 << "x....";
        QTest::newRow("edge") << 300 << "x....";
        QTest::newRow("outside") << 301 << ".....";
    }

    void markingZoneEndsAt300Twips()
    {
        QFETCH(int, x);
        QFETCH(QString, marks);
        QSignalSpy totals(view, &ResultView::marksChanged);
        click(at(x, 0));
        QCOMPARE(view->pointerX(), x);
        QCOMPARE(view->currentPosition(), 0);
        QCOMPARE(this->marks(), marks);
        if (marks.startsWith('x')) {
            QCOMPARE(totals.size(), 1);
            QCOMPARE(totals.at(0).at(0).toString(), QStringLiteral("Total Files Marked 1 Size 10 Bytes"));
        } else {
            QCOMPARE(totals.size(), 0);
        }
    }

    void spaceFollowsTheCurrentRowsMark_data()
    {
        QTest::addColumn<bool>("currentMarked");
        QTest::addColumn<QString>("marks");
        QTest::newRow("current marked: unmark all selected") << true << ".....";
        QTest::newRow("current unmarked: mark all selected") << false << "xx.xx";
    }

    void spaceFollowsTheCurrentRowsMark()
    {
        QFETCH(bool, currentMarked);
        QFETCH(QString, marks);
        model->setMark(1, currentMarked);
        model->setMark(4, true);
        selectRows({0, 1, 3}, 1); // row 0 and 3 selected and unmarked
        QSignalSpy totals(view, &ResultView::marksChanged);
        QTest::keyClick(view, Qt::Key_Space);
        if (!currentMarked)
            QCOMPARE(this->marks(), marks);
        else
            QCOMPARE(this->marks(), QStringLiteral("....x")); // row 4 was not selected
        QCOMPARE(totals.size(), 1);
    }

    void doubleClickInTheZoneMarksOrUnmarksTheSelection()
    {
        // The first click of a double click toggles the row (marked), so the double click sees
        // a marked current row and unmarks the selection.
        doubleClick(at(100, 2));
        QCOMPARE(marks(), QStringLiteral("....."));
        QCOMPARE(view->currentPosition(), 2);
        // With a marked row the click unmarks it, and the double click marks it again.
        model->setMark(2, true);
        doubleClick(at(100, 2));
        QCOMPARE(marks(), QStringLiteral("..x.."));
    }

    void doubleClickOutsideTheZoneAsksToOpen()
    {
        QSignalSpy open(view, &ResultView::openRequested);
        doubleClick(at(3000, 3));
        QCOMPARE(open.size(), 1);
        QCOMPARE(open.at(0).at(0).toInt(), 3);
        QCOMPARE(marks(), QStringLiteral("....."));
        model->clear();
        send(QEvent::MouseButtonDblClick, at(3000, 0), Qt::LeftButton);
        QCOMPARE(open.size(), 1);
    }

    void rightButtonAsksForTheMenuOnlyWithRows()
    {
        QSignalSpy menu(view, &ResultView::contextMenuRequested);
        QSignalSpy preview(view, &ResultView::previewRequested);
        click(at(3000, 1), Qt::RightButton);
        QCOMPARE(menu.size(), 1);
        QCOMPARE(preview.size(), 0);
        QCOMPARE(view->pointerX(), 3000); // kept for "Open File" from the menu
        model->clear();
        click(QPointF(200, 40), Qt::RightButton);
        QCOMPARE(menu.size(), 1);
    }

    void otherReleasesAndArrowKeysAskForThePreview()
    {
        QSignalSpy preview(view, &ResultView::previewRequested);
        click(at(3000, 2));
        QCOMPARE(preview.size(), 1);
        QCOMPARE(preview.at(0).at(0).toInt(), 2);
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(preview.size(), 2);
        QCOMPARE(preview.at(1).at(0).toInt(), 3);
        QTest::keyClick(view, Qt::Key_Up);
        QCOMPARE(preview.size(), 3);
        QTest::keyClick(view, Qt::Key_End);
        QCOMPARE(preview.size(), 3);
        model->clear();
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(preview.size(), 3);
    }

    void headerClickSortsAndShowsTheIcon()
    {
        const QHeaderView* header = view->header();
        const QPoint sizeHeader(header->sectionViewportPosition(ColSize) + 10, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, sizeHeader);
        QCOMPARE(model->rowAt(0).name, std::string("c"));
        QCOMPARE(model->headerIcon(ColSize), HeaderIconDescending);
        QVERIFY(!model->headerData(ColSize, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().isNull());
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, sizeHeader);
        QCOMPARE(model->rowAt(0).name, std::string("e"));
        QCOMPARE(model->headerIcon(ColSize), HeaderIconAscending);
    }

    void hiddenColumnsAndWidthsSurviveNewRows()
    {
        model->setResults(groupsOfSizes({2, 2}));
        for (int c = ColTempSize; c <= ColTempGrpNo; ++c)
            QVERIFY(view->isColumnHidden(c));
        for (int c = 0; c < ShownColumnCount; ++c) {
            QVERIFY(!view->isColumnHidden(c));
            QCOMPARE(view->columnWidth(c), view->twipsToPixels(ResultView::openingWidthTwips(c)));
        }
        QCOMPARE(view->columnWidth(ColName), qRound(5997 * view->logicalDpiX() / 1440.0));
        QVERIFY(view->uniformRowHeights());
    }

    void shadingStaysWithDisplayPositions()
    {
        const QColor blue(213, 233, 249);
        view->selectionModel()->clear();
        QVERIFY(cellBackground(2) != blue); // off until installed
        view->installRowShading();
        // Loading order b a | c d | e: group 2 (positions 2, 3) is light blue.
        QCOMPARE(cellBackground(0) == blue, false);
        QCOMPARE(cellBackground(2), blue);
        QCOMPARE(cellBackground(3), blue);
        QCOMPARE(cellBackground(4) == blue, false);
        model->ColumnClick(ColSize); // c b a d e: the rows move, the shading does not
        view->selectionModel()->clear();
        QCOMPARE(model->rowAt(2).name, std::string("a"));
        QCOMPARE(cellBackground(2), blue);
        QCOMPARE(cellBackground(3), blue);
        QCOMPARE(cellBackground(0) == blue, false);
        view->removeRowShading();
        QVERIFY(cellBackground(2) != blue);
    }

    // The text of a shaded cell stays readable against the light blue whether the colour scheme
    // is light or dark: the painted pixel that differs most from the shade (the glyphs' core)
    // keeps a contrast of at least 4.5:1. Unshaded rows keep the scheme's own text colour.
    void shadedTextIsReadableInEveryScheme_data()
    {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("base");
        QTest::newRow("light") << QColor(Qt::black) << QColor(Qt::white);
        QTest::newRow("dark") << QColor(238, 238, 236) << QColor(30, 30, 30);
        QTest::newRow("dark grey text") << QColor(150, 150, 150) << QColor(45, 45, 45);
    }

    void shadedTextIsReadableInEveryScheme()
    {
        QFETCH(QColor, text);
        QFETCH(QColor, base);
        QPalette palette = view->palette();
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText})
            palette.setColor(role, text);
        for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::AlternateBase})
            palette.setColor(role, base);
        view->setPalette(palette);
        view->installRowShading();
        view->selectionModel()->clear();
        view->setCurrentIndex(QModelIndex());
        const QColor shade = RowShadeDelegate::shadeColor();
        const QImage image = view->viewport()->grab().toImage();
        auto strongest = [&](int position, const QColor& background) {
            const QRect cell = view->visualRect(model->index(position, ColName));
            double best = 1.0;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left() + view->twipsToPixels(ResultView::MarkingZoneTwips);
                     x < cell.right(); ++x)
                    best = std::max(best, RowShadeDelegate::contrast(image.pixelColor(x, y), background));
            return best;
        };
        QCOMPARE(model->rowShadeAt(2) != 1, true);
        QCOMPARE(cellBackground(2), shade);
        QVERIFY2(strongest(2, shade) >= RowShadeDelegate::MinimumContrast,
                 qPrintable(QString::number(strongest(2, shade))));
        QCOMPARE(model->rowShadeAt(0), std::int16_t(1));
        QVERIFY(strongest(0, base) >= std::min(4.0, RowShadeDelegate::contrast(text, base) - 0.5));
    }

    // The Menu key and Shift+F10 ask for the context menu at the current row, as the right
    // button does at the pointer; other keys (and F10 alone) do not.
    void contextMenuByKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("menu");
        QTest::newRow("Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier) << true;
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << true;
        QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier) << false;
        QTest::newRow("Ctrl+F10") << int(Qt::Key_F10) << int(Qt::ControlModifier) << false;
    }

    void contextMenuByKeyboard()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, menu);
        QSignalSpy spy(view, &ResultView::contextMenuRequested);
        selectRows({3}, 3);
        if (key == Qt::Key_Menu) { // the window system turns the key into a context-menu event
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                    view->viewport()->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(view->viewport(), &event);
        } else {
            QTest::keyClick(view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        }
        QCOMPARE(spy.count(), menu ? 1 : 0);
        if (!menu)
            return;
        const QPoint at = view->viewport()->mapFromGlobal(spy.at(0).at(0).toPoint());
        const QRect row = view->visualRect(model->index(3, 0));
        QVERIFY2(at.y() >= row.top() && at.y() <= row.bottom() + 1, qPrintable(QString::number(at.y())));
    }

    void markIconIsDrawnInTheZone()
    {
        const QImage before = view->viewport()->grab().toImage();
        model->setMark(0, true);
        const QImage after = view->viewport()->grab().toImage();
        const QRect row = view->visualRect(model->index(0, 0));
        const int zone = view->twipsToPixels(ResultView::MarkingZoneTwips);
        int changedInZone = 0, changedOutside = 0;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = 0; x < row.right(); ++x)
                if (before.pixel(x, y) != after.pixel(x, y))
                    ++(x < zone ? changedInZone : changedOutside);
        QVERIFY(changedInZone > 20);
        QCOMPARE(changedOutside, 0);
    }

    // A screen reader reads the list through Qt's accessibility interface: the six shown
    // columns only, each row's cells checkable and checked as the row's mark is (a toggle
    // action marks it), and the reference and gone rows said in the description and not
    // checkable.
    void screenReaderSeesMarksAndStates()
    {
        model->setResults(makeResultSet(
            {{"b", "/x/", 10, 1}, {"a", "/x/", 9, 1, {}, 1110229507, true}, {"c", "/y/", 100, 2}}));
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
        QVERIFY(list && list->tableInterface());
        QAccessibleTableInterface* table = list->tableInterface();
        QCOMPARE(table->columnCount(), ShownColumnCount);
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(list->childCount(), 4 * ShownColumnCount);
        QStringList headers;
        for (int c = 0; c < list->childCount() && list->child(c)->role() == QAccessible::ColumnHeader; ++c)
            headers << list->child(c)->text(QAccessible::Name);
        QCOMPARE(headers.size(), ShownColumnCount);
        QVERIFY(!headers.join(' ').contains(QStringLiteral("Temp")));

        const auto cell = [&](int row, int column) { return table->cellAt(row, column); };
        QCOMPARE(cell(0, 0)->text(QAccessible::Name), QStringLiteral("b"));
        QCOMPARE(cell(0, 0)->role(), QAccessible::Cell);
        for (int c = 0; c < ShownColumnCount; ++c) {
            QVERIFY(cell(0, c)->state().checkable);
            QVERIFY(!cell(0, c)->state().checked);
        }
        model->setMark(0, true);
        QVERIFY(cell(0, 3)->state().checked);
        cell(2, 1)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(model->isMarked(2));
        QVERIFY(cell(2, 0)->state().checked);
        QCOMPARE(cell(0, 0)->text(QAccessible::Description), QString());

        QVERIFY(!cell(1, 0)->state().checkable);
        QVERIFY(cell(1, 0)->text(QAccessible::Description).contains(QStringLiteral("Reference file")));
        model->setGone({model->rowIndexAt(2)});
        QVERIFY(!cell(2, 0)->state().checkable);
        QVERIFY(cell(2, 0)->state().disabled);
        QCOMPARE(cell(2, 4)->text(QAccessible::Description), QStringLiteral("File no longer there"));
    }

    // A row whose file is gone is drawn with the disabled text colour, in a plain group and in
    // a light-blue one alike, and cannot be marked again, not even in the marking zone. The two
    // rows of each group show the same "Last Modified." text.
    void goneRowIsDrawnGreyedAndStaysUnmarked_data()
    {
        QTest::addColumn<int>("live");
        QTest::addColumn<int>("gone");
        QTest::newRow("plain group") << 0 << 1;
        QTest::newRow("light-blue group") << 2 << 3;
    }

    void goneRowIsDrawnGreyedAndStaysUnmarked()
    {
        QFETCH(int, live);
        QFETCH(int, gone);
        view->installRowShading();
        view->selectionModel()->clear();
        view->setCurrentIndex(QModelIndex());
        QCOMPARE(model->rowShadeAt(live) != 1, live == 2);
        const auto darkest = [&](int position) {
            const QImage image = view->viewport()->grab().toImage();
            const QRect cell = view->visualRect(model->index(position, ColModified)) & image.rect();
            int least = 255;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x)
                    least = std::min(least, image.pixelColor(x, y).lightness());
            return least;
        };
        QCOMPARE(darkest(gone), darkest(live));
        model->setMark(gone, true);
        model->setGone({model->rowIndexAt(gone)});
        QVERIFY(!model->isMarked(gone));
        QVERIFY2(darkest(gone) > darkest(live) + 40,
                 qPrintable(QStringLiteral("%1 vs %2").arg(darkest(gone)).arg(darkest(live))));
        doubleClick(at(100, gone));
        QVERIFY(!model->isMarked(gone));
        QCOMPARE(model->rowCount(), 5);
    }
};

QTEST_MAIN(TstResultView)
#include "tst_resultview.moc"
