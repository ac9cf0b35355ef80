// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The list as a screen reader meets it, through Qt's accessibility interfaces:
// its name, its headers and its cells' texts, and the focus it reports.

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include "ApplicationSetup.h"
#include "TMainWindow.h"
#include "TColorTableModel.h"
#include "TListView.h"
#include "TestFiles.h"
#include "TestWindow.h"

using namespace Quorvels;

namespace {

// The events the list sends to assistive technology, with the child they name.
QList<QPair<QAccessible::Event, int>> Events;

void RecordEvent(QAccessibleEvent* event)
{
    Events.append({event->type(), event->child()});
}

} // namespace

class TAccessibilityTest : public QObject {
    Q_OBJECT

    TTestFolder Folder;

private slots:
    void initTestCase() { QVERIFY(Folder.Enter()); }

    void TheListIsATableOfColoursWithoutRowHeaders()
    {
        TWindow window;
        OpenAtFirstShow(window, Folder.File(QStringLiteral("a11y.dat"), "col\r\n"
                                                                        "10,20,30\t# 0 black\t\tSchwarz\r\n"
                                                                        "132,4,16 # Farbe 26\r\n"
                                                                        "end\r\n"));
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(window.Window.ListView());
        QVERIFY(list != nullptr);
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Farben"));
        QAccessibleTableInterface* table = list->tableInterface();
        QVERIFY(table != nullptr);
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->columnCount(), 5);

        // The column headers and the cells, and nothing else: no header of numbered rows.
        QCOMPARE(list->childCount(), (1 + 2) * 5);
        QStringList headers;
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface* child = list->child(i);
            QVERIFY(child != nullptr);
            QCOMPARE(list->indexOfChild(child), i);
            QVERIFY2(child->role() != QAccessible::RowHeader, qPrintable(child->text(QAccessible::Name)));
            if (child->role() == QAccessible::ColumnHeader)
                headers << child->text(QAccessible::Name);
            else
                QCOMPARE(child->role(), QAccessible::Cell);
        }
        QCOMPARE(headers, (QStringList{QStringLiteral("Farbe Nr."), QStringLiteral("Rot"), QStringLiteral("Grün"),
                                       QStringLiteral("Blau"), QStringLiteral("Kommentar")}));

        const struct {
            int Row;
            int Column;
            QString Name;
        } cells[] = {
            {0, 0, QStringLiteral("0")},
            {0, 1, QStringLiteral("10")},
            {0, 3, QStringLiteral("30")},
            {0, 4, QStringLiteral("# 0 black  Schwarz")},
            {1, 0, QStringLiteral("1")},
            {1, 4, QStringLiteral("# Farbe 26")},
        };
        for (const auto& c : cells) {
            QAccessibleInterface* cell = table->cellAt(c.Row, c.Column);
            QVERIFY(cell != nullptr);
            QCOMPARE(cell->text(QAccessible::Name), c.Name);
            QAccessibleTableCellInterface* place = cell->tableCellInterface();
            QVERIFY(place != nullptr);
            QCOMPARE(place->rowIndex(), c.Row);
            QCOMPARE(place->columnIndex(), c.Column);
            QCOMPARE(place->rowHeaderCells().size(), 0);
            QCOMPARE(place->columnHeaderCells().size(), 1);
            QCOMPARE(place->columnHeaderCells().constFirst()->text(QAccessible::Name), headers.at(c.Column));
            QCOMPARE(cell, list->child(5 * (c.Row + 1) + c.Column));
        }
        // The swatch's colour is told by its hex code.
        QCOMPARE(table->cellAt(1, 0)->text(QAccessible::Description), QStringLiteral("#840410"));

        // Selecting a row: the interface says so, and points the focus at the cell.
        window.Window.ListView()->setCurrentIndex(window.Window.ColorTableModel()->index(1, 0));
        QCOMPARE(table->selectedRows(), QList<int>{1});
        QVERIFY(table->isRowSelected(1));
        QCOMPARE(list->focusChild(), table->cellAt(1, 0));
        QVERIFY(table->cellAt(1, 4)->state().selected);
        QVERIFY(!table->cellAt(0, 4)->state().selected);

        // A screen reader's user selects through the interface as with the keys.
        QVERIFY(table->selectRow(0));
        QCOMPARE(window.Window.ListView()->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(table->selectedRows(), QList<int>{0});
        QCOMPARE(table->selectedCellCount(), 5);
        QVERIFY(table->unselectRow(0));
        QCOMPARE(table->selectedRows(), QList<int>());
        QVERIFY(!table->selectRow(2));

        // A new load brings new cells.
        window.Window.LoadFile();
        QCOMPARE(list->childCount(), (1 + 2) * 5);
        QCOMPARE(table->cellAt(1, 4)->text(QAccessible::Name), QStringLiteral("# Farbe 26"));

        // The list itself keeps the file's tabs.
        QCOMPARE(window.Window.ColorTableModel()->index(0, 4).data().toString(), QStringLiteral("# 0 black\t\tSchwarz"));
    }

    // The focus and selection events name the cell as the list's interface
    // numbers its children. Needs a platform whose accessibility is switched
    // on, which the offscreen one never is: the test app.AccessibilityEvents
    // runs this under X11 with the accessibility bus (run-with-accessibility.sh).
    void EventsNameTheCellsAsTheTableNumbersThem()
    {
        // Switched on once the platform has found the accessibility bus.
        QVERIFY2(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000),
                 "no accessibility: run under X11 with the accessibility bus");
        TWindow window;
        window.Driver.Then(TModalDriver::AcceptFile(Folder.File(QStringLiteral("events.dat"), ColorLines(3))));
        window.Window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.Window));
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(window.Window.ListView());
        QAccessibleTableInterface* table = list->tableInterface();
        QAccessible::installUpdateHandler(RecordEvent);
        Events.clear();
        window.Window.ListView()->setCurrentIndex(window.Window.ColorTableModel()->index(2, 0));
        QAccessible::installUpdateHandler(nullptr);
        const int cell = list->indexOfChild(table->cellAt(2, 0));
        QCOMPARE(list->child(cell)->text(QAccessible::Name), QStringLiteral("2"));
        QVERIFY(Events.contains(qMakePair(QAccessible::Focus, cell)));
        QVERIFY(Events.contains(qMakePair(QAccessible::SelectionAdd, cell)));
    }
};

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    SetUpApplication(application);
    TAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "AccessibilityTest.moc"
