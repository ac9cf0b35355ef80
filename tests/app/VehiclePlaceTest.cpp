// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The vehicle window keeps the user's place: every rebuild of its list starts
// at the first match, a chosen colour keeps the current cell, long names fit
// or show whole in their tooltip, columns widen from the keyboard, and a
// colour behind a load's stop says so.

#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include "ApplicationSetup.h"
#include "TColorTableModel.h"
#include "TListView.h"
#include "TMainWindow.h"
#include "TVehicleListModel.h"
#include "TVehicleWindow.h"
#include "TestFiles.h"
#include "WindowText.h"
#include "TestWindow.h"

using namespace Quorvels;

namespace {

// 40 vehicles of three combinations each, all using colour 1; every fifth
// uses colour 2 too; "zz…" is long.
QByteArray ManyVehicles()
{
    QByteArray bytes = ColorLines(5) + "car\r\n";
    for (int i = 0; i < 40; ++i)
        bytes += "v" + QByteArray::number(i).rightJustified(2, '0') + (i % 5 == 0 ? " 1,2, 3,1, 1,0\r\n" : " 1,3, 3,1, 1,0\r\n");
    bytes += "zz_a_vehicle_name_far_longer_than_any_column_of_the_window_would_show 1,1\r\n";
    return bytes + "end\r\n";
}

// Presses F2 in the main list and waits until the window is on the screen, so that callers can use
// cell positions at once. Select a colour before the call if the test needs the list filtered by
// it.
TVehicleWindow* OpenVehicleWindow(TWindow& window)
{
    PressKey(window.Window.ListView(), Qt::Key_F2);
    TVehicleWindow* vehicles = window.Window.VehicleWindow();
    if (vehicles)
        (void)QTest::qWaitForWindowExposed(vehicles);
    return vehicles;
}

// Scrolled down and to the right, as a user leaves it.
void ScrollAway(QTableView* view)
{
    // A bar without a range stays at 0, so the caller has to make the window small enough
    // beforehand.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
}

} // namespace

// Each test writes a file, loads it through the first show of a main window, opens the vehicle
// window from there and looks at its table. The windows are new for each test, and only the folder
// is shared. WrapToolTip is the exception and calls the wrapping function directly.
class TVehiclePlaceTest : public QObject {
    Q_OBJECT

    TTestFolder Folder;

private slots:
    // Enter() fails both when the folder could not be made and when it could not become the
    // current directory. QTest then skips the tests.
    void initTestCase() { QVERIFY(Folder.Enter()); }

    void RebuildsStartAtTheFirstMatch_data()
    {
        QTest::addColumn<int>("rebuild");
        QTest::newRow("typing in the filter") << 0;
        QTest::newRow("a new selection in the main list") << 1;
        QTest::newRow("F5") << 2;
        QTest::newRow("Ctrl+O") << 3;
        QTest::newRow("the check box") << 4;
    }

    void RebuildsStartAtTheFirstMatch()
    {
        QFETCH(int, rebuild);
        const QString path = Folder.File(QStringLiteral("many.dat"), ManyVehicles());
        TWindow window;
        OpenAtFirstShow(window, path);
        // All 41 vehicles use colour 1, so the filtered list is still long: 40 * 3 + 1 = 121 rows.
        window.Window.SelectColor(1);
        TVehicleWindow* vehicles = OpenVehicleWindow(window);
        QTableView* view = vehicles->VehicleListView();
        // Small enough that the table overflows in both directions. The scroll ranges are brought
        // up to date when the resize has been processed, hence the processEvents() that follows.
        vehicles->resize(300, 200);
        QCoreApplication::processEvents();
        ScrollAway(view);
        // Both bars must have left 0, or the checks for 0 after the rebuild would pass without any
        // scrolling back.
        QVERIFY(view->verticalScrollBar()->value() > 0);
        QVERIFY(view->horizontalScrollBar()->value() > 0);

        switch (rebuild) {
        // Matches v10 to v19, which leaves 30 rows.
        case 0: QTest::keyClicks(vehicles->FilterEdit(), QStringLiteral("v1")); break;
        // Colour 3 occurs in all vehicles but the long-named one, so the list is rebuilt with 120
        // rows.
        case 1: window.Window.SelectColor(3); break;
        case 2: PressKey(view, Qt::Key_F5); break;
        case 3:
            // The answer is queued first, because the key press opens the file dialog. The same
            // file is loaded, so nothing but the rebuild itself can move the view.
            window.Driver.Then(TModalDriver::AcceptFile(path));
            PressKey(view, Qt::Key_O, Qt::ControlModifier);
            break;
        // The check box is on by default. Colour 1 already listed every vehicle, so the rows stay
        // the same here and the list must go back to its start all the same.
        default: vehicles->SelectedColorOnly()->setChecked(false); break;
        }
        // More than one vehicle must be left, or the list could be too short to show where it
        // starts.
        QVERIFY(view->model()->rowCount() > 3);
        QCOMPARE(view->rowAt(0), 0);
        QCOMPARE(view->verticalScrollBar()->value(), 0);
        QCOMPARE(view->horizontalScrollBar()->value(), 0);
        QCOMPARE(view->columnAt(0), 0);
    }

    // Each row of a vehicle names it, so the view's top row always says whose it is.
    void EveryRowNamesItsVehicle()
    {
        TWindow window;
        OpenAtFirstShow(window, Folder.File(QStringLiteral("names.dat"), ManyVehicles()));
        TVehicleWindow* vehicles = OpenVehicleWindow(window);
        const QAbstractItemModel* model = vehicles->VehicleListView()->model();
        // Row 1 is the second combination of v00. The accessible text is taken as the vehicle's
        // name, and the loop then compares the visible text of each row with it.
        QCOMPARE(model->index(1, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("v00"));
        for (int row = 0; row < model->rowCount(); ++row)
            QCOMPARE(model->index(row, 0).data().toString(), model->index(row, 0).data(Qt::AccessibleTextRole).toString());
        // The section only on the first.
        QCOMPARE(model->index(1, 1).data().toString(), QString());
    }

    // The combination is counted from 0 as an offset from the vehicle's first row, while the
    // expected text shows the number from the list, which starts at 1. So offset 1 of v05 in
    // column 3 reads v05/2/3.
    void ChoosingAColourKeepsTheCurrentCell_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<int>("vehicle");
        QTest::addColumn<int>("combination");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("current");
        // Choosing colour 3 of v05's second combination: v05 uses it too, and stays current.
        QTest::newRow("Enter, still listed") << false << 5 << 1 << 3 << QStringLiteral("v05/2/3");
        QTest::newRow("double-click, still listed") << true << 5 << 1 << 3 << QStringLiteral("v05/2/3");
        // Choosing colour 0, which all use: the list shows all, v12 stays current.
        QTest::newRow("Enter, list grows") << false << 12 << 2 << 4 << QStringLiteral("v12/3/4");
    }

    void ChoosingAColourKeepsTheCurrentCell()
    {
        QFETCH(bool, doubleClick);
        QFETCH(int, vehicle);
        QFETCH(int, combination);
        QFETCH(int, column);
        QFETCH(QString, current);
        TWindow window;
        OpenAtFirstShow(window, Folder.File(QStringLiteral("keep.dat"), ManyVehicles()));
        // With colour 1 every vehicle is listed, so each one named in the data can be found.
        window.Window.SelectColor(1);
        TVehicleWindow* vehicles = OpenVehicleWindow(window);
        QTableView* view = vehicles->VehicleListView();
        const QAbstractItemModel* model = view->model();
        const QString name = QStringLiteral("v%1").arg(vehicle, 2, 10, QLatin1Char('0'));
        // Finds the first row of the vehicle. If the name is missing, the loop ends at rowCount()
        // and the index made from it is invalid, which the check below catches.
        int row = 0;
        while (row < model->rowCount() && model->index(row, 0).data(Qt::AccessibleTextRole).toString() != name)
            ++row;
        const QModelIndex cell = model->index(row + combination, column);
        QVERIFY(cell.isValid());
        view->setCurrentIndex(cell);
        // A double-click goes to a position in the viewport, so the cell has to be in view.
        view->scrollTo(cell);
        // Read before the choice, because the list is rebuilt by it and the old index must not be
        // used afterwards.
        const int chosen = cell.data(TVehicleListModel::ColorNumberRole).toInt();
        if (doubleClick)
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
        else
            PressKey(view, Qt::Key_Return);
        // The row in the main list is the colour's number. QTRY_COMPARE keeps the event loop going
        // until the choice has arrived there.
        QTRY_COMPARE(window.Window.ListView()->currentIndex().row(), chosen);
        // Fetched anew after the rebuild and compared by name, combination and column, since the
        // row number of the same cell may have changed.
        const QModelIndex now = view->currentIndex();
        QCOMPARE(QStringLiteral("%1/%2/%3")
                     .arg(now.siblingAtColumn(0).data(Qt::AccessibleTextRole).toString(),
                          now.siblingAtColumn(2).data().toString())
                     .arg(now.column()),
                 current);
        // Staying current is not enough: the cell also has to be visible after the rebuild.
        QVERIFY(view->viewport()->rect().contains(view->visualRect(now)));
    }

    void LongNamesFitOrShowWhole()
    {
        TWindow window;
        OpenAtFirstShow(window, Folder.File(QStringLiteral("long.dat"), ManyVehicles()));
        // Measured over all names, also those the colour filter hides.
        window.Window.SelectColor(2);
        TVehicleWindow* vehicles = OpenVehicleWindow(window);
        QTableView* view = vehicles->VehicleListView();
        // Colour 2 is used by v00, v05 and so on up to v35, which makes 8 vehicles. It occurs only
        // in their first combination, yet all three rows of each are listed.
        QCOMPARE(view->model()->rowCount(), 8 * 3);
        // Wider than its short names need, at most a third of the window.
        QCOMPARE(view->columnWidth(0), vehicles->width() / 3);
        vehicles->SelectedColorOnly()->setChecked(false);
        QVERIFY(view->columnWidth(0) > view->fontMetrics().horizontalAdvance(QStringLiteral("v00")));

        // The cut name's tooltip has it whole; a name that fits keeps the line's tooltip.
        const QAbstractItemModel* model = view->model();
        // The long name is the last vehicle and has a single combination, so it takes up the last
        // row.
        const QModelIndex longName = model->index(model->rowCount() - 1, 0);
        view->scrollTo(longName);
        // Stands in for the mouse resting on the cell. The event needs the position twice, in the
        // viewport and on the screen.
        QHelpEvent help(QEvent::ToolTip, view->visualRect(longName).center(),
                        view->viewport()->mapToGlobal(view->visualRect(longName).center()));
        QApplication::sendEvent(view->viewport(), &help);
        QTRY_VERIFY(QToolTip::isVisible());
        // The name comes first and the usual text with the line number goes below it.
        QCOMPARE(QToolTip::text(), longName.data(Qt::AccessibleTextRole).toString() + QStringLiteral("\nZeile 49"));
        QToolTip::hideText();
        // The model supplies just the line number here, so the name is put in front of it only
        // where the column cuts it off.
        QCOMPARE(model->index(0, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Zeile 9"));

        // Ctrl+Plus and Ctrl+Minus on the current cell's column.
        view->setCurrentIndex(model->index(0, 0));
        const int name = view->columnWidth(0);
        PressKey(view, Qt::Key_Plus, Qt::ControlModifier);
        // The plus key of the number pad arrives with an extra modifier and has to work like the
        // other one.
        PressKey(view, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
        QVERIFY(view->columnWidth(0) > name + 20);
        PressKey(view, Qt::Key_Minus, Qt::ControlModifier);
        QVERIFY(view->columnWidth(0) > name);
        // Two steps wider and one back leave a gain of one step, which must be below 40 pixels.
        QVERIFY(view->columnWidth(0) < name + 40);
        view->setCurrentIndex(model->index(0, 4));
        const int color = view->columnWidth(4);
        // More steps than the column has room for: it must get narrower but not vanish. Column 0
        // has to keep its width, as the keys act on the current column only.
        for (int i = 0; i < 10; ++i)
            PressKey(view, Qt::Key_Minus, Qt::ControlModifier);
        QVERIFY(view->columnWidth(4) < color);
        QVERIFY(view->columnWidth(4) > 0);
        QVERIFY(view->columnWidth(0) > name);
    }

    // A name of hundreds of characters shows whole in its tooltip, wrapped
    // rather than running off the screen on one line.
    void LongToolTipsWrap()
    {
        // 304 characters without a blank, so the text has to be broken inside the name.
        const QByteArray name = "k" + QByteArray(303, 'x');
        TWindow window;
        OpenAtFirstShow(window, Folder.File(QStringLiteral("longer.dat"), ColorLines(3) + "car\r\n" + name + " 1,1\r\nend\r\n"));
        TVehicleWindow* vehicles = OpenVehicleWindow(window);
        vehicles->SelectedColorOnly()->setChecked(false);
        QTableView* view = vehicles->VehicleListView();
        const QModelIndex cell = view->model()->index(0, 0);
        QHelpEvent help(QEvent::ToolTip, view->visualRect(cell).center(), view->viewport()->mapToGlobal(view->visualRect(cell).center()));
        QApplication::sendEvent(view->viewport(), &help);
        QTRY_VERIFY(QToolTip::isVisible());
        const QString tip = QToolTip::text();
        QToolTip::hideText();
        // 304 characters make lines of 80, 80, 80 and 64, which takes three breaks. The fourth one
        // stands before the line number.
        QVERIFY(tip.count(QLatin1Char('\n')) >= 4);
        for (const QString& line : tip.split(QLatin1Char('\n')))
            QVERIFY2(line.size() <= 80, qPrintable(line));
        // Taking the breaks out must give back the full text, so wrapping inside a word may not
        // lose or add a character.
        QCOMPARE(QString(tip).remove(QLatin1Char('\n')), QString::fromLatin1(name) + QStringLiteral("Zeile 7"));
    }

    void WrapToolTip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("wrapped");
        const QString words = QStringLiteral("Fahrzeuge: ") + QStringList(12, QStringLiteral("admiral")).join(QStringLiteral(", "));
        QTest::newRow("short") << QStringLiteral("Zeile 9") << QStringLiteral("Zeile 9");
        QTest::newRow("80 characters") << QString(80, QLatin1Char('a')) << QString(80, QLatin1Char('a'));
        // Without a blank the break comes right after the 80th character, and nothing is dropped.
        QTest::newRow("81 characters, no blank") << QString(81, QLatin1Char('a')) << QString(80, QLatin1Char('a')) + QStringLiteral("\na");
        QTest::newRow("lines kept") << QStringLiteral("a\nb") << QStringLiteral("a\nb");
        // Up to the seventh word with its comma the line has 73 characters, and the eighth word
        // would end at 81. So the break replaces the blank between them, and the remaining 43
        // characters fit on the second line.
        QTest::newRow("at the last blank") << words
                                           << QStringLiteral("Fahrzeuge: ") + QStringList(7, QStringLiteral("admiral")).join(QStringLiteral(", "))
                + QStringLiteral(",\n") + QStringList(5, QStringLiteral("admiral")).join(QStringLiteral(", "));
    }

    void WrapToolTip()
    {
        QFETCH(QString, text);
        QFETCH(QString, wrapped);
        // The leading :: is needed because this slot has the same name as the function and would
        // hide it inside the class.
        QCOMPARE(::WrapToolTip(text), wrapped);
    }

    void ColourAfterTheStopSaysSo()
    {
        // The load stops at line 4 (colour 1); colours 2 and 3 are read by the
        // vehicle sections only.
        TWindow window;
        OpenAtFirstShow(window, Folder.File(QStringLiteral("stop.dat"), "col\r\n"
                                                                         "1,2,3 # 0\r\n"
                                                                         "\r\n"
                                                                         "4,x,6 # 1\r\n"
                                                                         "# eine Bemerkung\r\n"
                                                                         "7,8,9 # 2\r\n"
                                                                         "10,11,12 # 3\r\n"
                                                                         "end\r\n"
                                                                         "car\r\n"
                                                                         "admiral 0,1,2,3\r\n"
                                                                         "end\r\n"));
        // Colour 0 and the row that failed. The two colours after it are not in the main list.
        QCOMPARE(window.Window.ColorTableModel()->rowCount(), 2);
        TVehicleWindow* vehicles = OpenVehicleWindow(window);
        vehicles->SelectedColorOnly()->setChecked(false);
        const QAbstractItemModel* model = vehicles->VehicleListView()->model();
        // The four numbers of the vehicle make two pairs, so colours 0 and 1 are in row 0 and
        // colours 2 and 3 in row 1, each pair starting at this column.
        const int first = TVehicleListModel::FirstColorColumn;
        // The tooltip writes red first, so 1,2,3 becomes #010203, the reverse of the byte order in
        // the swatch number.
        QCOMPARE(model->index(0, first).data(Qt::ToolTipRole).toString(), QStringLiteral("Farbe 0 · #010203"));
        QCOMPARE(model->index(0, first + 1).data(Qt::ToolTipRole).toString(), QStringLiteral("Farbe 1 · ohne Farbwert"));
        QCOMPARE(model->index(1, first).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Farbe 2: Zeile 6 steht nach dem Fehler in Zeile 4 und ist nicht geladen"));
        QCOMPARE(model->index(1, first + 1).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Farbe 3: Zeile 7 steht nach dem Fehler in Zeile 4 und ist nicht geladen"));
        // Its swatch as before; choosing it does nothing.
        QVERIFY(model->index(1, first).data(TColorTableModel::SwatchRole).isValid());
        // Gives the main list a known row first, so that the comparison at the end shows it did
        // not move.
        window.Window.SelectColor(0);
        vehicles->VehicleListView()->setCurrentIndex(model->index(1, first));
        PressKey(vehicles->VehicleListView(), Qt::Key_Return);
        QCOMPARE(window.Window.ListView()->currentIndex().row(), 0);
    }
};

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Comes before the test object and its windows, and needs the QApplication that was just made.
    SetUpApplication(application);
    TVehiclePlaceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "VehiclePlaceTest.moc"
