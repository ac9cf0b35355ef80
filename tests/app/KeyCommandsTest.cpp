// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The keyboard commands, the double-click and the colour dialog's colour.

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include "ApplicationSetup.h"
#include "ColorValue.h"
#include "HelpText.h"
#include "TMainWindow.h"
#include "QuorvelsVersion.h"
#include "TColorDialog.h"
#include "TColorTableModel.h"
#include "TListView.h"
#include "TModalDriver.h"
#include "TOpenDialog.h"
#include "TestFiles.h"
#include "TestWindow.h"

using namespace Quorvels;

namespace {

// Rows 0-4 convert; row 5 is the row a failed load leaves behind.
const QByteArray ColorFile = "col\n"
                             "10,20,30 # a\n"
                             "256,0,0 # red overflows into green\n"
                             "-1,0,0 # all bits set\n"
                             "$FF,x10,0X10 # hex\n"
                             " 1 , 2 , 3 # blanks\n"
                             "1x,2,3 # does not convert\n";

// The count comes from the model and includes the row a failed load stopped on, so ColorFile gives
// 6: five rows that convert and the one that does not.
int Rows(const TMainWindow& form)
{
    return form.ColorTableModel()->rowCount();
}

// A row of -1 means no row at all. Any other value must be a valid row of the loaded table.
void SelectRow(TMainWindow& form, int row)
{
    if (row < 0) {
        // clearSelection leaves the current index where it is, so the next line has to reset that
        // too. Otherwise the window would still have a current row to act on.
        form.ListView()->clearSelection();
        form.ListView()->setCurrentIndex(QModelIndex());
    } else {
        // Setting the current index through the view also selects the row, as a click would.
        form.ListView()->setCurrentIndex(form.ColorTableModel()->index(row, 0));
    }
}

} // namespace

// Qt Test runs the private slots as tests and feeds each X from the rows that X_data adds. Each
// test builds its own TWindow, but Folder is shared by all of them, so the tests keep to different
// file names. A dialog runs inside the key click that opens it, so its answer must be queued with
// Driver.Then before the key is sent; a dialog without a queued answer is cancelled.
class TKeyCommandsTest : public QObject {
    Q_OBJECT

    TTestFolder Folder;

    // Writing a name a second time replaces the content. The tests use this to change a file
    // behind the program's back and then see whether it was read again.
    QString File(const QString& name, const QByteArray& bytes) { return Folder.File(name, bytes); }

    // How a test loads its file: at first show, by F5, or by Ctrl+O and the
    // dialog; "after End" loads again once the user went to the last row.
    enum TLoad { FirstShow, F5AfterEnd, CtrlOAfterEnd, CtrlOOtherAfterEnd };

    // Brings `window` to a loaded `path` the way `load` says; the list holds
    // 130 rows of which a page is seen.
    void Load(TWindow& window, TLoad load, const QString& path, const QString& other)
    {
        // All four ways start from this load of `path`; the other three then load once more on top
        // of it. The checks below return from the function when they fail, so it has to stay void.
        OpenAtFirstShow(window, path);
        if (load == FirstShow)
            return;
        TListView* list = window.Window.ListView();
        // The list must be at its last row and scrolled down before the second load. Without that,
        // a load that kept the old position would look the same as one that reset it.
        QTest::keyClick(list, Qt::Key_End);
        QCOMPARE(list->currentIndex().row(), Rows(window.Window) - 1);
        QVERIFY(list->verticalScrollBar()->value() > 0);
        if (load == F5AfterEnd) {
            QTest::keyClick(list, Qt::Key_F5);
        } else {
            // The answer is queued first because keyClick returns only after the file dialog has
            // closed.
            window.Driver.Then(TModalDriver::AcceptFile(load == CtrlOAfterEnd ? path : other));
            QTest::keyClick(list, Qt::Key_O, Qt::ControlModifier);
            // Exactly one dialog may have come up: the file dialog. A message box from the load
            // would show here as a second entry.
            QCOMPARE(window.Driver.Kinds(), QStringList{QStringLiteral("QFileDialog")});
        }
        // The window manager gives the window back its focus, which goes to
        // the list; the offscreen platform needs telling.
        window.Window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window.Window));
        QCOMPARE(QApplication::focusWidget(), list);
    }

private slots:
    void initTestCase()
    {
        // The tests run with this folder as the current one. F5BeforeAnyConfirm leaves it for a
        // while and has to come back.
        QVERIFY(Folder.Enter());
    }

    void Keys_data()
    {
        // The key is stored as int and cast back in Keys. The type streamed into a row must match
        // its column exactly, hence the int(...) around each key.
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("dialog"); // the one dialog expected, or ""
        QTest::addColumn<bool>("reloaded");
        // These are the class names under which the driver records a dialog, so they must match
        // the strings in Kinds().
        const QString color = QStringLiteral("QColorDialog");
        const QString open = QStringLiteral("QFileDialog");
        const QString box = QStringLiteral("QMessageBox");
        // Qt tells the main Enter key (Key_Return) from the one on the keypad (Key_Enter), so both
        // need a row.
        QTest::newRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << color << false;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << color
                                      << false;
        QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << color
                                    << false;
        QTest::newRow("Ctrl+O") << int(Qt::Key_O) << Qt::KeyboardModifiers(Qt::ControlModifier) << open << false;
        // Joining two modifiers with | already gives Qt::KeyboardModifiers, the column's type. A
        // single modifier is a plain enum value and has to be wrapped, as in the rows above.
        QTest::newRow("Ctrl+Shift+O") << int(Qt::Key_O) << (Qt::ControlModifier | Qt::ShiftModifier) << open
                                      << false;
        QTest::newRow("Ctrl+Alt+O") << int(Qt::Key_O) << (Qt::ControlModifier | Qt::AltModifier) << open << false;
        // O opens the dialog only together with Ctrl; alone or with Shift it must do nothing. F5
        // and F1, in contrast, work with modifiers too.
        QTest::newRow("O") << int(Qt::Key_O) << Qt::KeyboardModifiers() << QString() << false;
        QTest::newRow("Shift+O") << int(Qt::Key_O) << Qt::KeyboardModifiers(Qt::ShiftModifier) << QString() << false;
        QTest::newRow("F5") << int(Qt::Key_F5) << Qt::KeyboardModifiers() << QString() << true;
        QTest::newRow("Shift+F5") << int(Qt::Key_F5) << Qt::KeyboardModifiers(Qt::ShiftModifier) << QString() << true;
        QTest::newRow("Ctrl+F5") << int(Qt::Key_F5) << Qt::KeyboardModifiers(Qt::ControlModifier) << QString()
                                 << true;
        QTest::newRow("F1") << int(Qt::Key_F1) << Qt::KeyboardModifiers() << box << false;
        QTest::newRow("Shift+F1") << int(Qt::Key_F1) << Qt::KeyboardModifiers(Qt::ShiftModifier) << box << false;
        QTest::newRow("Ctrl+F1") << int(Qt::Key_F1) << Qt::KeyboardModifiers(Qt::ControlModifier) << box << false;
        QTest::newRow("F2") << int(Qt::Key_F2) << Qt::KeyboardModifiers() << QString() << false;
        QTest::newRow("Ctrl+P") << int(Qt::Key_P) << Qt::KeyboardModifiers(Qt::ControlModifier) << QString() << false;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << QString() << false;
    }

    void Keys()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, dialog);
        QFETCH(bool, reloaded);
        // The file has two rows when the window loads it and three when the key is pressed. The
        // row count afterwards therefore tells whether the key read the file again: 3 if it did, 2
        // if not.
        const QString path = File(QStringLiteral("keys.dat"), ColorLines(2));
        TWindow window;
        OpenAtFirstShow(window, path);
        QCOMPARE(Rows(window.Window), 2);
        SelectRow(window.Window, 1);
        File(QStringLiteral("keys.dat"), ColorLines(3));

        // Every dialog that comes is cancelled (and recorded).
        QTest::keyClick(window.Window.ListView(), static_cast<Qt::Key>(key), modifiers);
        // The file dialog of the first show is not in this list, so it holds just what the key
        // brought up. An empty `dialog` column means that nothing may have come.
        QCOMPARE(window.Driver.Kinds(), dialog.isEmpty() ? QStringList() : QStringList{dialog});
        QCOMPARE(Rows(window.Window), reloaded ? 3 : 2);
        if (dialog == QStringLiteral("QMessageBox")) {
            // Taking the first record is possible because the check of Kinds() above has already
            // returned if there was none.
            const TModalRecord& help = window.Driver.Records().constFirst();
            QCOMPARE(help.Title, QStringLiteral("Quorvels"));
            QCOMPARE(help.Icon, QMessageBox::Information);
            QCOMPARE(help.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            QCOMPARE(help.Text, HelpText());
            // The box must belong to the main window, not merely appear somewhere on the screen.
            QCOMPARE(help.Owner, &window.Window);
        }
        if (dialog == QStringLiteral("QColorDialog"))
            QCOMPARE(window.Driver.Records().constFirst().Color, QColor(1, 2, 3));
    }

    void HelpBeforeAnyLoad()
    {
        // OpenAtFirstShow is not used here, so the file dialog of the first show stays in the
        // record and comes before the help box.
        TWindow window;
        window.Window.show(); // the first-show dialog is cancelled
        QVERIFY(QTest::qWaitForWindowActive(&window.Window));
        QTest::keyClick(window.Window.ListView(), Qt::Key_F1);
        // The round brackets keep the comma in the list from splitting the arguments of the
        // QCOMPARE macro. The lists with one element need none.
        QCOMPARE(window.Driver.Kinds(), QStringList({QStringLiteral("QFileDialog"), QStringLiteral("QMessageBox")}));
    }

    void ColorOfRow_data()
    {
        QTest::addColumn<int>("row"); // -1: no row selected
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<QColor>("color");
        QTest::newRow("row") << 0 << false << QColor(10, 20, 30);
        QTest::newRow("row, double-click") << 0 << true << QColor(10, 20, 30);
        // Red sits in the low byte and green in the next one. A red of 256 is 0x000100, which
        // reads back as red 0, green 1, blue 0.
        QTest::newRow("only the low 24 bits") << 1 << false << QColor(0, 1, 0);
        // -1 is 0xFFFFFFFF; its low 24 bits are 0xFFFFFF, so all three parts come out as 255.
        QTest::newRow("negative red") << 2 << false << QColor(255, 255, 255);
        // The prefixes $, x and 0X all mark a hexadecimal number: $FF is 255, x10 and 0X10 are
        // both 16.
        QTest::newRow("hexadecimal texts") << 3 << false << QColor(255, 16, 16);
        QTest::newRow("blanks") << 4 << true << QColor(1, 2, 3);
        QTest::newRow("no row: black at first") << -1 << false << QColor(0, 0, 0);
        QTest::newRow("no row, double-click below the rows") << -1 << true << QColor(0, 0, 0);
        // Row 5 has no colour to offer, so the dialog opens as it does with no row, in black,
        // because no colour has been confirmed yet.
        QTest::newRow("row left by a failed load") << 5 << false << QColor(0, 0, 0);
        QTest::newRow("row left by a failed load, double-click") << 5 << true << QColor(0, 0, 0);
    }

    void ColorOfRow()
    {
        QFETCH(int, row);
        QFETCH(bool, doubleClick);
        QFETCH(QColor, color);
        TWindow window;
        OpenAtFirstShow(window, File(QStringLiteral("colors.dat"), ColorFile));
        // The load stops on the last line, yet that line keeps its row: five good rows and the
        // failed one.
        QCOMPARE(Rows(window.Window), 6);
        SelectRow(window.Window, row);

        TListView* list = window.Window.ListView();
        if (doubleClick) {
            // With no row, the click goes to the middle of the viewport. The rectangle there is 1
            // by 1, so its center() is that very point.
            const QRect rowRect = row >= 0 ? list->visualRect(window.Window.ColorTableModel()->index(row, 1))
                                           : QRect(list->viewport()->rect().center(), QSize(1, 1));
            // The six rows must end above the middle of the viewport. If a smaller window or
            // taller rows moved one there, the click would hit a row and the case would test
            // something else.
            QVERIFY(row >= 0 || !list->indexAt(rowRect.center()).isValid());
            // Item views take their mouse events through the viewport, and visualRect gives
            // viewport coordinates, so the click has to go there and not to the list itself.
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowRect.center());
        } else {
            QTest::keyClick(list, Qt::Key_Return);
        }
        // Exactly one run of the dialog, no error box, whatever the row held.
        QCOMPARE(window.Driver.Kinds(), QStringList{QStringLiteral("QColorDialog")});
        QCOMPARE(window.Driver.Records().constFirst().Color, color);
        // The driver cancelled the dialog, and the current colour is still the one it opened with.
        QCOMPARE(ColorValueToQColor(window.Window.ColorDialog()->currentColor()), color);
    }

    // Enter is pressed four times: on row 0 with 7,8,9 confirmed, twice with no row, and on row 5.
    // Each record holds the colour the dialog opened with, so a record shows what the press before
    // it left behind.
    void ColorIsKept()
    {
        const QString path = File(QStringLiteral("kept.dat"), ColorFile);
        const QByteArray bytes = ColorFile;
        TWindow window;
        OpenAtFirstShow(window, path);
        TListView* list = window.Window.ListView();

        SelectRow(window.Window, 0);
        window.Driver.Then(TModalDriver::AcceptColor(QColor(7, 8, 9)));
        PressKey(list, Qt::Key_Return);
        // Red is the low byte: 7 + 8 * 0x100 + 9 * 0x10000 is 0x090807.
        QCOMPARE(window.Window.ColorDialog()->currentColor(), 0x090807u);

        // With no row, the dialog opens with the confirmed colour; a cancelled
        // choice is forgotten.
        SelectRow(window.Window, -1);
        // The driver picks 100,100,100 and then cancels. This press still records 7,8,9; it is the
        // next one that would show 100,100,100 if the cancelled choice had been kept.
        window.Driver.Then(TModalDriver::RejectColor(QColor(100, 100, 100)));
        PressKey(list, Qt::Key_Return);
        PressKey(list, Qt::Key_Return);
        // A row that does not convert leaves it too.
        SelectRow(window.Window, 5);
        PressKey(list, Qt::Key_Return);
        const QList<TModalRecord>& records = window.Driver.Records();
        QCOMPARE(records.size(), 4);
        // Row 0 holds 10,20,30, and the dialog opens with the row's own colour before the driver
        // changes it to 7,8,9.
        QCOMPARE(records[0].Color, QColor(10, 20, 30));
        QCOMPARE(records[1].Color, QColor(7, 8, 9));
        QCOMPARE(records[2].Color, QColor(7, 8, 9));
        QCOMPARE(records[3].Color, QColor(7, 8, 9));

        // The confirmed colour changed neither the row nor the file.
        QCOMPARE(window.Window.ColorTableModel()->index(0, 1).data().toString(), QStringLiteral("10"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
    }

    // The row counts tell the outcomes apart: 2 is the first load, 3 is first.dat read again by
    // F5, and 4 would be second.dat, which nobody chose.
    void CtrlOCancelThenF5()
    {
        const QString first = File(QStringLiteral("first.dat"), ColorLines(2));
        File(QStringLiteral("second.dat"), ColorLines(4));
        TWindow window;
        OpenAtFirstShow(window, first);
        window.Driver.Then(TModalDriver::Reject());
        PressKey(window.Window.ListView(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(window.Driver.Kinds(), QStringList{QStringLiteral("QFileDialog")});
        QCOMPARE(Rows(window.Window), 2);
        // Cancelling must leave the chosen file as it was, because F5 reloads that file.
        QCOMPARE(window.Window.OpenDialog()->selectedFile(), first);

        File(QStringLiteral("first.dat"), ColorLines(3));
        PressKey(window.Window.ListView(), Qt::Key_F5);
        QCOMPARE(Rows(window.Window), 3);
    }

    void CtrlOConfirmLoads()
    {
        const QString second = File(QStringLiteral("other.dat"), ColorLines(4));
        TWindow window;
        OpenAtFirstShow(window, File(QStringLiteral("one.dat"), ColorLines(1)));
        window.Driver.Then(TModalDriver::AcceptFile(second));
        PressKey(window.Window.ListView(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(Rows(window.Window), 4);
        QCOMPARE(window.Window.OpenDialog()->selectedFile(), second);
        // The dialog opens on the current file.
        window.Driver.Then(TModalDriver::Reject());
        PressKey(window.Window.ListView(), Qt::Key_O, Qt::ControlModifier);
        // The record holds the bare file name, without the folder.
        QCOMPARE(window.Driver.Records().last().FileName, QStringLiteral("other.dat"));
    }

    // F5 on a file that is gone does nothing visible: no message box, the three old rows stay, and
    // so does the current row.
    void F5AfterDelete()
    {
        const QString path = File(QStringLiteral("gone.dat"), ColorLines(3));
        TWindow window;
        OpenAtFirstShow(window, path);
        SelectRow(window.Window, 2);
        QVERIFY(QFile::remove(path));
        QTest::keyClick(window.Window.ListView(), Qt::Key_F5);
        QCOMPARE(window.Driver.Records().size(), 0);
        QCOMPARE(Rows(window.Window), 3);
        QCOMPARE(window.Window.ListView()->currentIndex().row(), 2);
    }

    void F5BeforeAnyConfirm_data()
    {
        QTest::addColumn<bool>("present");
        QTest::newRow("quorvels.dat in the current folder") << true;
        QTest::newRow("no quorvels.dat") << false;
    }

    void F5BeforeAnyConfirm()
    {
        QFETCH(bool, present);
        // A folder of its own makes sure that only this test decides whether a quorvels.dat is
        // there. It is declared before the window, so it is destroyed after it.
        TTestFolder current;
        QVERIFY(current.Enter());
        if (present)
            current.File(QStringLiteral("quorvels.dat"), ColorLines(5));
        TWindow window;
        window.Window.show(); // the first-show dialog is cancelled
        QVERIFY(QTest::qWaitForWindowActive(&window.Window));
        QCOMPARE(Rows(window.Window), 0);
        // No file has been confirmed yet, so F5 falls back to quorvels.dat in the current folder.
        QTest::keyClick(window.Window.ListView(), Qt::Key_F5);
        // The shared folder becomes the current one again before `current` goes away, and before
        // the last two checks, since a failing check leaves the function at once.
        QVERIFY(Folder.Enter());
        // The single record is the cancelled dialog of the first show. F5 adds none, even when
        // there is no file to load.
        QCOMPARE(window.Driver.Records().size(), 1);
        QCOMPARE(Rows(window.Window), present ? 5 : 0);
    }

    void F5FewerColors()
    {
        const QString path = File(QStringLiteral("fewer.dat"), ColorLines(5));
        TWindow window;
        OpenAtFirstShow(window, path);
        // The table has one swatch for each row, and the reload has to bring both numbers down
        // from 5 to 2. Old swatches must not stay behind.
        QCOMPARE(window.Window.ColorTable().SwatchCount(), 5u);
        File(QStringLiteral("fewer.dat"), "col\n9,9,9 # neu\n8,8,8 # neu\n");
        QTest::keyClick(window.Window.ListView(), Qt::Key_F5);
        QCOMPARE(Rows(window.Window), 2);
        QCOMPARE(window.Window.ColorTable().RowCount(), 2u);
        QCOMPARE(window.Window.ColorTable().SwatchCount(), 2u);
        QCOMPARE(window.Window.ColorTableModel()->index(1, 1).data().toString(), QStringLiteral("8"));
        // The row 8,8,8 gives 0x080808, so the swatch belongs to the new file and not to the old
        // second row.
        QCOMPARE(window.Window.ColorTableModel()->index(1, 0).data(TColorTableModel::SwatchRole).value<uint>(),
                 0x080808u);
    }

    void HelpLines_data()
    {
        QTest::addColumn<int>("line");
        // The row names count the lines from 1, the `line` column from 0.
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 0 << QStringLiteral("Quorvels");
        QTest::newRow("2") << 1
                           << QStringLiteral(
                                  "Zeigt die Farben der quorvels.dat von GTA San Andreas übersichtlich in einer Liste an.");
        // A null QString equals the empty piece that split() returns, so QString() stands for a
        // blank line.
        QTest::newRow("3") << 2 << QString();
        QTest::newRow("4") << 3 << QStringLiteral("Bedienung:");
        QTest::newRow("5") << 4 << QStringLiteral("Beim Starten wird die quorvels.dat ausgewählt und geöffnet.");
        QTest::newRow("6") << 5
                           << QStringLiteral("Mit F5 wird die Liste aktualisiert (quorvels.dat wird erneut geladen, "
                                             "wenn diese geändert wurde).");
        QTest::newRow("7") << 6
                           << QStringLiteral("Doppelklick auf ein Element der Liste (oder Eingabetaste) öffnet den "
                                             "Windows-Farbdialog mit der entsprechenden Farbe.");
        QTest::newRow("8") << 7 << QStringLiteral("Mit Strg+O kann eine neue quorvels.dat geöffnet werden.");
        QTest::newRow("9") << 8 << QString();
        // QUORVELS_VERSION is joined to the text by the compiler, so it must be a string literal
        // and not a variable.
        QTest::newRow("10") << 9
                            << QStringLiteral("Strg+C (oder Strg+Einfg) kopiert die gewählte Zeile, Strg+Umschalt+C "
                                              "ihren Hex-Code, F2 zeigt die Fahrzeuge und ihre Farben, F4 prüft die "
                                              "ganze Datei und listet ihre Befunde, Strg+F sucht "
                                              "die nächste Farbe zu einem Farbcode, eine Nummer oder einen Kommentar, "
                                              "eine auf das Fenster gezogene Datei wird geöffnet. Version "
                                              QUORVELS_VERSION);
    }

    void HelpLines()
    {
        QFETCH(int, line);
        QFETCH(QString, text);
        const QString help = HelpText();
        const QStringList lines = help.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 10);
        QCOMPARE(lines[line], text);
        // CR LF only between lines: no lone CR or LF, nothing after the last.
        QCOMPARE(help.count(QLatin1Char('\n')), 9);
        QCOMPARE(help.count(QLatin1Char('\r')), 9);
        // The second line of the help is the program's description, so a change to one has to be
        // made to the other and to the row in HelpLines_data.
        QCOMPARE(lines[1], QString::fromUtf8(QUORVELS_DESCRIPTION));
    }

    void FreshList_data()
    {
        QTest::addColumn<int>("load");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("row"); // -1: the last row; -2: a page further down than row 0
        // The two tables are crossed: four ways to load times six keys gives 24 rows, each with a
        // window of its own.
        const struct {
            const char* Name;
            TLoad Load;
        } loads[] = {{"first show", FirstShow},
                     {"F5", F5AfterEnd},
                     {"Ctrl+O, same file", CtrlOAfterEnd},
                     {"Ctrl+O, other file", CtrlOOtherAfterEnd}};
        const struct {
            const char* Name;
            Qt::Key Key;
            // Down and Up both expect row 0: with no current row, the first arrow key goes to the
            // first row instead of moving on from it.
            int Row;
        } keys[] = {{"End", Qt::Key_End, -1},      {"Home", Qt::Key_Home, 0},
                    {"Down", Qt::Key_Down, 0},     {"Up", Qt::Key_Up, 0},
                    {"Page Down", Qt::Key_PageDown, -2}, {"Page Up", Qt::Key_PageUp, 0}};
        for (const auto& load : loads)
            for (const auto& key : keys)
                QTest::addRow("%s, %s", load.Name, key.Name) << int(load.Load) << int(key.Key) << key.Row;
    }

    // After every load the list is as freshly filled: no current row, no
    // selection, at the top; the first key does what it says.
    void FreshList()
    {
        QFETCH(int, load);
        QFETCH(int, key);
        QFETCH(int, row);
        const QString path = File(QStringLiteral("fresh.dat"), ColorLines(130));
        const QString other = File(QStringLiteral("fresh-other.dat"), ColorLines(140));
        TWindow window;
        Load(window, static_cast<TLoad>(load), path, other);
        TListView* list = window.Window.ListView();
        const int rows = Rows(window.Window);
        // The other file has 140 rows instead of 130, so the count shows which of the two files
        // was loaded.
        QCOMPARE(rows, load == CtrlOOtherAfterEnd ? 140 : 130);
        QVERIFY(!list->currentIndex().isValid());
        QVERIFY(!list->selectionModel()->hasSelection());
        QCOMPARE(list->verticalScrollBar()->value(), 0);
        QCOMPARE(list->horizontalScrollBar()->value(), 0);
        // The row at the top edge of the viewport must be row 0, whatever unit the scroll bar
        // counts in.
        QCOMPARE(list->rowAt(0), 0);

        QTest::keyClick(list, static_cast<Qt::Key>(key));
        const int current = list->currentIndex().row();
        const QModelIndexList selected = list->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.constFirst().row(), current);
        // The whole rectangle of the current row has to lie in the viewport; a row cut off at the
        // edge is not enough.
        QVERIFY(list->viewport()->rect().contains(list->visualRect(list->currentIndex())));
        if (row == -1) {
            QCOMPARE(current, rows - 1);
        } else if (row == -2) {
            // The same row Page Down reaches from a current first row.
            QTest::keyClick(list, Qt::Key_Home);
            QCOMPARE(list->currentIndex().row(), 0);
            QTest::keyClick(list, Qt::Key_PageDown);
            // The page size depends on the window's height, so no fixed row is expected. It must
            // be more than one step, and the same as Page Down gives from row 0.
            QVERIFY(current > 1);
            QCOMPARE(current, list->currentIndex().row());
        } else {
            QCOMPARE(current, row);
        }
        // A load with Ctrl+O leaves one record, its file dialog. The first show and F5 leave none.
        QCOMPARE(window.Driver.Records().size(), load == CtrlOAfterEnd || load == CtrlOOtherAfterEnd ? 1 : 0);
    }

    void FailedLoadShowsTheRow_data()
    {
        QTest::addColumn<bool>("ctrlO");
        QTest::newRow("F5") << false;
        QTest::newRow("Ctrl+O") << true;
    }

    // A load that stops on a line leaves that row current and in view, even
    // when the list was elsewhere before.
    void FailedLoadShowsTheRow()
    {
        QFETCH(bool, ctrlO);
        const QString path = File(QStringLiteral("fails.dat"), ColorLines(130));
        TWindow window;
        OpenAtFirstShow(window, path);
        TListView* list = window.Window.ListView();
        QTest::keyClick(list, Qt::Key_End);
        QByteArray bytes = ColorLines(60);
        // The closing end line is cut off so that the bad line follows the 60 good ones directly
        // and is still read.
        bytes.chop(QByteArray("end\r\n").size());
        // mid(5) drops the first five bytes, as many as a col line with CR LF has, so that colour
        // lines follow the bad one. They must not be loaded.
        File(QStringLiteral("fails.dat"), bytes + "bad # line\r\n" + ColorLines(40).mid(5));
        if (ctrlO)
            window.Driver.Then(TModalDriver::AcceptFile(path));
        // The answers are used in the order they were queued. With Ctrl+O the file dialog comes
        // first and the error box second; with F5 there is only the box.
        window.Driver.Then(TModalDriver::ClickOk());
        QTest::keyClick(list, ctrlO ? Qt::Key_O : Qt::Key_F5, ctrlO ? Qt::ControlModifier : Qt::NoModifier);
        QCOMPARE(window.Driver.Kinds().last(), QStringLiteral("QMessageBox"));
        // Rows 0 to 59 are the good ones and the bad line is row 60, which makes 61. The 40 lines
        // after it add nothing.
        QCOMPARE(Rows(window.Window), 61);
        QCOMPARE(list->currentIndex().row(), 60);
        // The list stood at row 129 before the load, and row 60 is too far down to be seen from
        // the top, so the load must have scrolled to it.
        QVERIFY(list->verticalScrollBar()->value() > 0);
        QVERIFY(list->viewport()->rect().contains(list->visualRect(list->currentIndex())));
        // From there the keys go on as usual.
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(list->currentIndex().row(), 59);
    }

    void ArrowKeys_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        // -1 stands for any row further down and -2 for any row further up, because the length of
        // a page depends on the window's height.
        QTest::addColumn<int>("to");
        QTest::newRow("Down") << 0 << int(Qt::Key_Down) << 1;
        QTest::newRow("Up") << 2 << int(Qt::Key_Up) << 1;
        QTest::newRow("Home") << 30 << int(Qt::Key_Home) << 0;
        // The file has 50 rows, so the last one is 49.
        QTest::newRow("End") << 0 << int(Qt::Key_End) << 49;
        QTest::newRow("Page Down") << 0 << int(Qt::Key_PageDown) << -1;
        QTest::newRow("Page Up") << 49 << int(Qt::Key_PageUp) << -2;
        QTest::newRow("Right keeps the row") << 3 << int(Qt::Key_Right) << 3;
        QTest::newRow("Left keeps the row") << 3 << int(Qt::Key_Left) << 3;
    }

    void ArrowKeys()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        TWindow window;
        OpenAtFirstShow(window, File(QStringLiteral("arrows.dat"), ColorLines(50)));
        SelectRow(window.Window, from);
        QTest::keyClick(window.Window.ListView(), static_cast<Qt::Key>(key));
        const int current = window.Window.ListView()->currentIndex().row();
        if (to == -1)
            QVERIFY(current > from);
        else if (to == -2)
            QVERIFY(current < from);
        else
            QCOMPARE(current, to);
        // The selection must move along with the current row: one row is selected, and it is the
        // current one.
        QCOMPARE(window.Window.ListView()->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(window.Window.ListView()->selectionModel()->selectedRows().constFirst().row(), current);
        QCOMPARE(window.Driver.Records().size(), 0);
    }
};

// A main of its own, in place of Qt Test's macro, lets SetUpApplication run before the first
// window is made. The QApplication comes first because widgets need it, and being declared first
// it also outlives the test object.
int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    SetUpApplication(application);
    TKeyCommandsTest test;
    // qExec returns the number of failed tests, so the exit code is 0 only if all of them passed.
    return QTest::qExec(&test, argc, argv);
}

#include "KeyCommandsTest.moc"
