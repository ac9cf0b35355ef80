// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// Ctrl+G: the list as San Andreas reads the file, and the commands that follow it.

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTableView>
#include <QTest>

#include "TCheckListModel.h"
#include "TCheckWindow.h"
#include "TColorTableModel.h"
#include "TFindBar.h"
#include "TListView.h"
#include "TMainWindow.h"
#include "TModalDriver.h"
#include "TVehicleListModel.h"
#include "TVehicleWindow.h"
#include "TestFiles.h"
#include "TestSystem.h"
#include "TestWindow.h"

using namespace Quorvels;

namespace {

// The class name under which the driver's Kinds() lists the box that reports a failed load; the
// tests compare whole lists of such names, so an extra or a lacking dialog fails them.
const QString ErrorBox = QStringLiteral("QMessageBox");

TListView* List(TMainWindow& form)
{
    return form.ListView();
}

// The row count tells the two readings of the stock file apart: 99 in the file's, 127 in the
// game's.
int Rows(TMainWindow& form)
{
    return form.ColorTableModel()->rowCount();
}

// -1 stands for no selected row and for several, so comparing with a row number also checks that
// it is the only one selected.
int SelectedRow(TMainWindow& form)
{
    const QModelIndexList rows = List(form)->selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.constFirst().row() : -1;
}

// A cell without data gives an invalid variant, which toString() turns into an empty string; the
// tests therefore expect "" where the game has no value.
QString Cell(TMainWindow& form, int row, int column, int role = Qt::DisplayRole)
{
    return form.ColorTableModel()->index(row, column).data(role).toString();
}

// Found by its object name, which has to stay the same in the window: findChild() returns null for
// a name it does not find.
QLabel* ReadingLabel(TMainWindow& form)
{
    return form.findChild<QLabel*>(QStringLiteral("ReadingLabel"));
}

// Ctrl+G on the list; the game's reading never shows the error box.
void SwitchReading(TWindow& window)
{
    // Counted before the key is pressed, so the check holds whatever dialogs the test has already
    // been through. A failed QCOMPARE leaves only this function: the test that called it is marked
    // as failed but runs on.
    const qsizetype seen = window.Driver.Records().size();
    PressKey(List(window.Window), Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(window.Driver.Records().size(), seen);
}

} // namespace

// Each test makes a window of its own, which starts in the file's reading; a test about the game's
// reading has to switch first. The folder is shared, so a file name used twice means the same
// file, written again.
class TGameReadingWindowTest : public QObject {
    Q_OBJECT

    TTestFolder Folder;

    // Writes the file and returns its path, so it can be handed straight to the driver or to
    // OpenAtFirstShow.
    QString Stock() { return Folder.File(QStringLiteral("stock.dat"), StockLikeColors()); }

private slots:
    void initTestCase()
    {
        // When initTestCase fails, Qt Test runs none of the test functions, so none of them has to
        // check the folder again.
        QVERIFY(Folder.Enter());
    }

    // The stock file's line 127: the file's reading stops there with the
    // error box; Ctrl+G shows all 127 colours, 98 as the game has it, marked.
    void CtrlGFindAndCopyTheGamesColor()
    {
        TWindow window;
        // Both answers are queued before show(), because the first show opens the file dialog and
        // the load then brings up the error box. They are used in the order given.
        window.Driver.Then(TModalDriver::AcceptFile(Stock())).Then(TModalDriver::ClickOk());
        window.Window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window.Window));
        QCOMPARE(window.Driver.Kinds(), QStringList({QStringLiteral("QFileDialog"), ErrorBox}));
        // Rows 0 to 98: the line that stopped the reading has a row too, the last one.
        QCOMPARE(Rows(window.Window), 99);
        QVERIFY(ReadingLabel(window.Window)->isHidden());
        QCOMPARE(window.Window.windowTitle(), QStringLiteral("Quorvels"));

        SwitchReading(window);
        QCOMPARE(Rows(window.Window), 127);
        QVERIFY(ReadingLabel(window.Window)->isVisible());
        QCOMPARE(ReadingLabel(window.Window)->text(),
                 QStringLiteral("Lesart: Spiel (San Andreas) · 127 Farben, 1 vom Spiel geändert · Strg+G: Lesart der Datei"));
        QCOMPARE(window.Window.windowTitle(), QStringLiteral("Quorvels"));

        // Ctrl+F 98, then Ctrl+Shift+C in the field and again from the list.
        PressKey(List(window.Window), Qt::Key_F, Qt::ControlModifier);
        // Typed as two keys, so the bar looks for 9 and then for 98. Numbers are looked for at
        // once, which is why the next check needs no waiting.
        QTest::keyClicks(window.Window.Finder()->Field(), QStringLiteral("98"));
        QCOMPARE(SelectedRow(window.Window), 98);
        // Both key presses copy the same text. Without clearing in between, the second check would
        // pass on what the first press left behind.
        QGuiApplication::clipboard()->clear();
        PressKey(window.Window.Finder()->Field(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        // The line reads "77.93,96": red is 77, up to the point, and green 132 and blue 149 stay
        // from colour 97. In hex that is 4d, 84, 95.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("#4d8495"));
        PressKey(window.Window.Finder()->Field(), Qt::Key_Escape);
        QGuiApplication::clipboard()->clear();
        PressKey(List(window.Window), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("#4d8495"));
        // Ctrl+C: the line as the file holds it, with the game's colour.
        PressKey(List(window.Window), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("77.93,96  # 98 malachite poly"));
        // The text is the file's own, "77.93,96", while the colour put beside it in the clipboard
        // is the game's.
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->colorData().value<QColor>(), QColor(77, 132, 149));
        // The two are the file dialog and the error box of the opening; switching, finding and
        // copying added none.
        QCOMPARE(window.Driver.Records().size(), 2);
    }

    // Each row as the game has it: its values, its swatch, and whether it is
    // marked, with the tooltip and the screen reader's text saying how.
    void RowsAsTheGameReadsThem_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("values"); // red, green, blue as the cells show them
        QTest::addColumn<QString>("hex");        // "" without a swatch
        QTest::addColumn<QString>("notes");      // "" for an unmarked row
        QTest::addColumn<QString>("comment");
        // The notes contain umlauts, so the literals are read as UTF-8.
        const auto s = [](const char* text) { return QString::fromUtf8(text); };
        // The second line has a red value only: row 1 becomes 40 with the 20 and 30 of row 0,
        // #28141e.
        const QByteArray kept = "col\n10,20,30 # a\n40 # b\nend\n";
        QTest::newRow("read whole") << kept << 0 << QStringList{"10", "20", "30"} << s("#0a141e") << QString() << s("# a");
        QTest::newRow("green and blue kept") << kept << 1 << QStringList{"40", "20", "30"} << s("#28141e")
                                             << s("Grün und Blau von Farbe 0") << s("# b");
        QTest::newRow("the stock file's line 127")
            << StockLikeColors() << 98 << QStringList{"77", "132", "149"} << s("#4d8495")
            << s("Grün und Blau von Farbe 97") << s("# 98 malachite poly");
        // Values are taken modulo 256: 300 - 256 = 44, hex 2c, and -1 gives 255, hex ff. The 7
        // fits and so is not named in the note.
        QTest::newRow("wrapped into a byte")
            << QByteArray("col\n300,-1,7\nend\n") << 0 << QStringList{"44", "255", "7"} << s("#2cff07")
            << s("Rot 300 als 44; Grün -1 als 255") << QString();
        QTest::newRow("no value before any") << QByteArray("col\nx # none\n1,2,3\nend\n") << 0
                                             << QStringList{"", "", ""} << QString() << s("Rot, Grün und Blau ohne Wert")
                                             << s("# none");
        // "$ff" is no number to the game, so the read ends before red and all three values stay
        // from row 0. The 9s behind it are not reached.
        QTest::newRow("hex stops the read") << QByteArray("col\n1,2,3\n$ff,9,9 # hex\nend\n") << 1
                                            << QStringList{"1", "2", "3"} << s("#010203")
                                            << s("Rot, Grün und Blau von Farbe 0") << s("# hex");
        // 129 lines give rows 0 to 128, and the last one is checked. It still shows its colour and
        // swatch; only the mark says that the game has no room for it.
        QByteArray room = "col\n";
        for (int color = 0; color < 129; ++color)
            room += "1,2,3\n";
        QTest::newRow("past the room") << room << 128 << QStringList{"1", "2", "3"} << s("#010203")
                                       << s("kein Platz im Spiel") << QString();
        // The length is passed because a QByteArray built from a plain literal ends at the first
        // NUL. "\000" is written with all three octal digits so that the 4 after it stays a
        // character of its own. The line behind the NUL gives no row, so row 1 is 7,8,9.
        QTest::newRow("read on behind a NUL") << QByteArray("col\n1,2,3\n\0004,5,6\n7,8,9\nend\n", 27) << 1
                                              << QStringList{"7", "8", "9"} << s("#070809") << QString() << QString();
    }

    void RowsAsTheGameReadsThem()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, row);
        QFETCH(QStringList, values);
        QFETCH(QString, hex);
        QFETCH(QString, notes);
        QFETCH(QString, comment);
        TWindow window;
        OpenAtFirstShow(window, Folder.File(QStringLiteral("rows.dat"), bytes));
        SwitchReading(window);
        TColorTableModel* model = window.Window.ColorTableModel();
        // Has to come before the cells are read: an index past the end is invalid, and its empty
        // data could pass for a row without values.
        QVERIFY(row < Rows(window.Window));
        QCOMPARE(Cell(window.Window, row, 0), QString::number(row));
        // The outer parentheses keep the macro from splitting the list at its commas, as braces do
        // not protect them.
        QCOMPARE((QStringList{Cell(window.Window, row, 1), Cell(window.Window, row, 2), Cell(window.Window, row, 3)}), values);
        QCOMPARE(Cell(window.Window, row, 4), comment);
        QCOMPARE(model->HexCode(row), hex);
        QCOMPARE(model->index(row, 0).data(TColorTableModel::SwatchRole).isValid(), !hex.isEmpty());
        QCOMPARE(model->index(row, 0).data(TColorTableModel::GameMarkRole).toBool(), !notes.isEmpty());
        // Every row as quorvels-dump --game sa writes it: number, #rrggbb (or -), red, green, blue, comment.
        const TProgramRun run = RunProgram(QUORVELS_DUMP_PATH, {"--game", "sa", "rows.dat"}, Folder.Path().toStdString());
        QStringList shown;
        for (int at = 0; at < Rows(window.Window); ++at) {
            const QString hexCode = model->HexCode(at);
            QStringList cells{Cell(window.Window, at, 0), hexCode.isEmpty() ? QStringLiteral("-") : hexCode,
                              Cell(window.Window, at, 1), Cell(window.Window, at, 2), Cell(window.Window, at, 3)};
            // A row without a comment ends after blue, with no trailing tab, or the joined line
            // would differ from the dump's.
            if (!Cell(window.Window, at, 4).isEmpty())
                cells << Cell(window.Window, at, 4);
            shown << cells.join(QLatin1Char('\t'));
        }
        // Skipping empty parts drops the one that split() leaves behind the final newline.
        QCOMPARE(shown, QString::fromStdString(run.Out).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
        const QString tip = Cell(window.Window, row, 1, Qt::ToolTipRole);
        const QString description = Cell(window.Window, row, 0, Qt::AccessibleDescriptionRole);
        if (notes.isEmpty()) {
            QVERIFY2(!tip.contains(QStringLiteral("Spiel")), qPrintable(tip));
            // An unmarked row's description is the hex code alone; a marked one has the note at
            // its end.
            QCOMPARE(description, hex);
        } else {
            QVERIFY2(tip.contains(QStringLiteral("\nDas Spiel: ") + notes), qPrintable(tip));
            QVERIFY2(description.endsWith(QStringLiteral("vom Spiel geändert: ") + notes), qPrintable(description));
        }
    }

    // F5 and Ctrl+O load in the reading chosen; Ctrl+G goes back to the
    // file's, with its error box.
    void TheChoiceIsKept()
    {
        const QString other = Folder.File(QStringLiteral("other.dat"), "col\n1,2,3\n4.5,6\nend\n");
        TWindow window;
        OpenAtFirstShow(window, other);
        // Taken from the window instead of written as a number, to be compared once the file's
        // reading is back.
        const int fileRows = Rows(window.Window);
        window.Driver.Then(TModalDriver::AcceptFile(Stock()));
        PressKey(List(window.Window), Qt::Key_O, Qt::ControlModifier);
        SwitchReading(window);
        PressKey(List(window.Window), Qt::Key_F5);
        QCOMPARE(Rows(window.Window), 127);
        window.Driver.Then(TModalDriver::AcceptFile(other));
        PressKey(List(window.Window), Qt::Key_O, Qt::ControlModifier);
        // The list begins after the first opening: the stock file's dialog and its error box, then
        // the other file's dialog. Neither F5 nor the second load added an error box, though the
        // other file stops the file's reading too.
        QCOMPARE(window.Driver.Kinds(), QStringList({QStringLiteral("QFileDialog"), ErrorBox, QStringLiteral("QFileDialog")}));
        QCOMPARE(Rows(window.Window), 2);
        // "4.5,6" after "1,2,3": red is 4, up to the point, and green 2 and blue 3 stay from row
        // 0.
        QCOMPARE(window.Window.ColorTableModel()->HexCode(1), QStringLiteral("#040203"));
        QVERIFY(ReadingLabel(window.Window)->isVisible());

        window.Driver.Then(TModalDriver::ClickOk());
        // Not SwitchReading(), which demands that no dialog appears: going back loads in the
        // file's reading, and that reports the error.
        PressKey(List(window.Window), Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(window.Driver.Kinds().mid(3), QStringList{ErrorBox});
        QCOMPARE(Rows(window.Window), fileRows);
        // The last row is the line that stopped the reading, and it has no colour here, whereas
        // the game's reading gave it one.
        QVERIFY(window.Window.ColorTableModel()->HexCode(fileRows - 1).isEmpty());
        QVERIFY(ReadingLabel(window.Window)->isHidden());
    }

    // The find bar looks in the game's colours and comments.
    void FindBarFollows_data()
    {
        QTest::addColumn<bool>("game");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("label");
        QTest::newRow("file, code") << false << QStringLiteral("#4d8495") << 97 << QString();
        // Colours 97 and 98 are the same in the game's reading, both at distance 0,00. The lower
        // number wins the selection and the other is named next.
        QTest::newRow("game, code") << true << QStringLiteral("#4d8495") << 97 << QStringLiteral("dann 98 (0,00)");
        QTest::newRow("game, comment") << true << QStringLiteral("malachite") << 98 << QString();
        QTest::newRow("game, number") << true << QStringLiteral("126") << 126 << QString();
        // Typed a digit at a time: 12 is found, 126 is not.
        QTest::newRow("file, number past the stop") << false << QStringLiteral("126") << 12
                                                    << QStringLiteral("Farbe 126 gibt es nicht");
    }

    void FindBarFollows()
    {
        QFETCH(bool, game);
        QFETCH(QString, text);
        QFETCH(int, row);
        QFETCH(QString, label);
        TWindow window;
        OpenAtFirstShow(window, Stock());
        if (game)
            SwitchReading(window);
        PressKey(List(window.Window), Qt::Key_F, Qt::ControlModifier);
        QTest::keyClicks(window.Window.Finder()->Field(), text);
        // A comment is looked for once the typing pauses.
        QTRY_COMPARE(SelectedRow(window.Window), row);
        const QString result = window.Window.Finder()->ResultLabel()->text();
        // An empty label means two things: in the game's reading the result must not mention 98,
        // in the file's nothing is checked. Any other label must occur in the result.
        QVERIFY2(label.isEmpty() ? !result.contains(QStringLiteral("98")) || !game : result.contains(label),
                 qPrintable(result));
    }

    // F2 lists the vehicles as the game keeps them (a model's last line), F4's
    // findings show their line's row in the game's list.
    void VehiclesAndCheckFollow()
    {
        // A folder of its own, so that this vehicles.ide does not lie beside the other tests'
        // files. Declared before the window, it is also destroyed after it.
        TTestFolder folder;
        folder.File(QStringLiteral("vehicles.ide"), "cars\r\n400, landstal, landstal, car\r\n403, linerun\r\nend\r\n");
        TWindow window;
        OpenAtFirstShow(window, folder.File(QStringLiteral("quorvels.dat"), StockLikeColors()));
        PressKey(List(window.Window), Qt::Key_F2);
        TVehicleWindow* vehicles = window.Window.VehicleWindow();
        QVERIFY(vehicles != nullptr);
        // One name for each row, so a model with several colour combinations appears several
        // times. The model is fetched anew on each call, as the list is read before and after the
        // switch.
        const auto names = [&] {
            QStringList shown;
            const QAbstractItemModel* model = vehicles->VehicleListView()->model();
            for (int row = 0; row < model->rowCount(); ++row)
                shown << model->index(row, 0).data(Qt::AccessibleTextRole).toString();
            return shown;
        };
        // The file's reading stopped at colour 98, whose row is selected: its users.
        QCOMPARE(names(), QStringList({"landstal", "landstal", "linerun"}));
        // F2 opened a second window; the main one is made active again before it gets Ctrl+G.
        window.Window.activateWindow();
        SwitchReading(window);
        // No row selected in the new rows: every model, with its last line's combinations.
        QCOMPARE(names(), QStringList({"admiral", "admiral", "admiral", "bravura", "landstal", "linerun"}));
        QCOMPARE(vehicles->VehicleListView()->model()->index(4, TVehicleListModel::FirstColorColumn).data().toString(),
                 QStringLiteral("97"));
        // linerun's second colour is 98, which the game has.
        const QModelIndex linerun = vehicles->VehicleListView()->model()->index(5, TVehicleListModel::FirstColorColumn + 2);
        QCOMPARE(linerun.data().toString(), QStringLiteral("98"));
        // The number holds red in its lowest byte: 0x4D is 77, 0x84 is 132 and 0x95 is 149, the
        // reverse order of #4d8495.
        QCOMPARE(linerun.data(TColorTableModel::SwatchRole).value<uint>(), 0x95844Du);

        // The model numbers of the vehicles.ide beside the file are the game's models'.
        const QAbstractItemModel* model = vehicles->VehicleListView()->model();
        QCOMPARE(model->index(4, TVehicleListModel::ModelColumn).data().toString(), QStringLiteral("400"));
        QCOMPARE(model->index(5, TVehicleListModel::ModelColumn).data().toString(), QStringLiteral("403"));
        // Row 3 is bravura, which the vehicles.ide written above does not list, so its number
        // stays empty.
        QCOMPARE(model->index(3, TVehicleListModel::ModelColumn).data().toString(), QString());

        window.Window.ShowCheckWindow();
        TCheckWindow* check = window.Window.CheckWindow();
        QVERIFY(check != nullptr);
        int finding = -1;
        for (int row = 0; row < check->CheckModel()->rowCount() && finding < 0; ++row)
            if (check->CheckModel()->Report(row).Line == 127)
                finding = row;
        QVERIFY(finding >= 0);
        // Made current first, because ChooseCurrentFinding() acts on the current row. Nothing was
        // selected after the switch, so row 98 below can only come from this choice.
        check->CheckListView()->setCurrentIndex(check->CheckModel()->index(finding, 0));
        check->ChooseCurrentFinding();
        QCOMPARE(SelectedRow(window.Window), 98);
    }
};

// Supplies main() with its QApplication. The .moc has to be included here because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(TGameReadingWindowTest)
#include "GameReadingWindowTest.moc"
