// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// Ctrl+D: the list's file compared with a second one, as San Andreas reads both.

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include "TColorTableModel.h"
#include "TComparisonModel.h"
#include "TComparisonWindow.h"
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

// The stock-like file as a pack changes it: colour 98 repainted, 5 changed
// into a colour the game reads as before, two colours behind 126 (the second
// past the game's 128), admiral with other combinations, bravura gone, a new car.
QByteArray ModdedColors()
{
    // Each replacement needs its search text to stand in the stock-like file byte for byte, line
    // ends included. One that matches nothing changes nothing and reports nothing, so an edit of
    // that file has to be followed here.
    QByteArray bytes = StockLikeColors();
    // The new line reads as 77,95,96, which is the #4d5f60 the tests expect.
    bytes.replace("77.93,96  # 98 malachite poly", "77,95,96  # 98 malachite poly");
    // The end of the colour section is found by the "car" behind it, as "end" alone closes other
    // sections too. The new colours are numbered 127 and 128, which makes 129 colours in the file.
    bytes.replace("end\r\ncar\r\n", "200,10,10\t# 127 custom red\r\n10,10,200\t# 128 custom blue\r\nend\r\ncar\r\n");
    // The capital A is part of the test: the names are matched without regard to case, so this
    // counts as one changed vehicle and not as one removed and one added.
    bytes.replace("admiral, 34,34, 35,35, 37,37", "Admiral, 34,34, 127,127");
    // One line takes the place of another, giving one vehicle removed and one added.
    bytes.replace("bravura, 41,41\r\n", "sentinel, 128,1\r\n");
    return bytes;
}

// Gives null if Ctrl+D opened no comparison, which is checked where the opening itself is the
// subject.
TComparisonWindow* PressCtrlD(TWindow& window, const QString& other)
{
    // Queued before the key press, which does not return until the modal file dialog is closed.
    window.Driver.Then(TModalDriver::AcceptFile(other));
    PressKey(window.Window.ListView(), Qt::Key_D, Qt::ControlModifier);
    return window.Window.ComparisonWindow();
}

// The first `count` rows' changes as --diff writes them; all with -1.
QStringList Texts(const TComparisonModel* model, int count = -1)
{
    QStringList texts;
    // The row count bounds the loop as well, so a list shorter than `count` gives a shorter result
    // and a failed comparison, not an access past the end.
    for (int row = 0; row < model->rowCount() && (count < 0 || row < count); ++row)
        texts << model->ChangeText(row);
    return texts;
}

} // namespace

// The tests share one folder but write the files they compare themselves, so their order does not
// matter. A test that enters another folder has to come back to this one.
class TComparisonWindowTest : public QObject {
    Q_OBJECT

    TTestFolder Folder;

private slots:
    void initTestCase()
    {
        QVERIFY(Folder.Enter());
    }

    // Each pair as the window lists it: the changes as --diff writes them,
    // colours first (the same lines the tool writes), and the summary.
    void ListsTheChanges_data()
    {
        // "changes" may hold fewer texts than "rows" says, so a very long list is checked by its
        // start and its length.
        QTest::addColumn<QByteArray>("old");
        QTest::addColumn<QByteArray>("fresh");
        QTest::addColumn<QStringList>("changes"); // the first rows'
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("summary");
        // The texts hold arrows, deltas and umlauts, which fromUtf8 decodes from the source's
        // bytes.
        const auto s = [](const char* text) { return QString::fromUtf8(text); };
        // Three colour rows and three vehicle rows make the 6. Colours count from 0, so the last
        // one, 128, is the 129th, one more than the game has room for.
        QTest::newRow("the stock file and a pack")
            << StockLikeColors() << ModdedColors()
            << QStringList{s("~ 98  #4d8495 → #4d5f60  ΔE 15,61  # 98 malachite poly"),
                           s("+ 127 #c80a0a  # 127 custom red"), s("+ 128 #0a0ac8  # 128 custom blue"),
                           s("~ Admiral  34,34 35,35 37,37 → 34,34 127,127"), s("- bravura  41,41"),
                           s("+ sentinel  128,1")}
            << 6 << s("old.dat → new.dat, wie San Andreas sie liest: 1 Farbe geändert, 2 hinzugefügt, 0 entfernt; 1 "
                 "Fahrzeug geändert, 1 hinzugefügt, 1 entfernt; ab Farbe 128 hat das Spiel keinen Platz (128 Farben, "
                 "die Datei hat 129)");
        // The second colour is number 1, and its 4,5,6 becomes #040506. The number is padded to
        // three places, hence the spaces behind it.
        QTest::newRow("a colour removed") << QByteArray("col\n1,2,3 # a\n4,5,6 # b\nend\n")
                                          << QByteArray("col\n1,2,3 # a\nend\n") << QStringList{s("- 1   #040506  # b")}
                                          << 1 << s("old.dat → new.dat, wie San Andreas sie liest: 0 Farben geändert, 0 "
                                               "hinzugefügt, 1 entfernt; 0 Fahrzeuge geändert, 0 hinzugefügt, 0 "
                                               "entfernt");
        // More colours than the list takes: the first ones listed, all counted.
        QByteArray many = "col\n";
        // "<=" makes one colour more than the list takes: 100001 in the file, of which 100000 are
        // listed. The summary must still count all of them and say that the list is cut.
        for (std::size_t color = 0; color <= TComparisonModel::MaxColorRows; ++color)
            many += "1,2,3\n";
        QStringList first;
        // Three rows are enough to see that the list starts at colour 0 and goes up; the length is
        // checked by itself.
        for (int color = 0; color < 3; ++color)
            first << s("+ %1   #010203").arg(color);
        QTest::newRow("a hostile number of colours")
            << QByteArray("col\nend\n") << many << first << int(TComparisonModel::MaxColorRows) << s("old.dat → new.dat, wie San Andreas sie liest: 0 Farben geändert, 100001 hinzugefügt, 0 entfernt; "
                 "0 Fahrzeuge geändert, 0 hinzugefügt, 0 entfernt; ab Farbe 128 hat das Spiel keinen Platz (128 "
                 "Farben, die Datei hat 100001) (gelistet sind die ersten 100000 Farben)");
        // Without changes the list is empty, the summary has its own wording, and the tool ends
        // with status 0.
        QTest::newRow("the same file twice") << StockLikeColors() << StockLikeColors() << QStringList{} << 0
                                             << s("old.dat → new.dat, wie San Andreas sie liest: keine Unterschiede");
    }

    // The same pair goes through the window and through the tool, so the two cannot drift apart
    // unnoticed, while the fixed texts of the rows catch a mistake they would share.
    void ListsTheChanges()
    {
        QFETCH(QByteArray, old);
        QFETCH(QByteArray, fresh);
        QFETCH(QStringList, changes);
        QFETCH(int, rows);
        QFETCH(QString, summary);
        TWindow window;
        OpenAtFirstShow(window, Folder.File(QStringLiteral("old.dat"), old));
        TComparisonWindow* comparison = PressCtrlD(window, Folder.File(QStringLiteral("new.dat"), fresh));
        // One file dialog and nothing else: an error box on the way would stand in this list as
        // well.
        QCOMPARE(window.Driver.Kinds(), QStringList{QStringLiteral("QFileDialog")});
        QCOMPARE(window.Driver.Records().constFirst().Title, QStringLiteral("Vergleichen mit …"));
        QVERIFY(comparison != nullptr);
        QVERIFY(comparison->isVisible());
        QCOMPARE(comparison->windowTitle(), QStringLiteral("Vergleich — Quorvels"));
        // Compares as many rows as the data names; the next check sees whether there are more.
        QCOMPARE(Texts(comparison->ComparisonModel(), static_cast<int>(changes.size())), changes);
        QCOMPARE(comparison->ComparisonModel()->rowCount(), rows);
        // The bare names are looked up in the folder passed along, where the two files were
        // written.
        const TProgramRun run = RunProgram(QUORVELS_DUMP_PATH, {"--diff", "old.dat", "new.dat"}, Folder.Path().toStdString());
        // As with diff, 1 means that changes were found and 0 that there were none.
        QCOMPARE(run.Status, changes.isEmpty() ? 0 : 1);
        QStringList tool = QString::fromStdString(run.Out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The summary is the last line and no row of the window. The test for an empty list is
        // needed because removeLast must not be called on one.
        if (!tool.isEmpty())
            tool.removeLast(); // the summary
        // Every row listed is the tool's line, in its order (of a hostile file, its first lines).
        QCOMPARE(Texts(comparison->ComparisonModel()), tool.mid(0, rows));
        // The summary names both files in the order old to new, so swapped sides would show here
        // too.
        QCOMPARE(comparison->SummaryLabel()->text(), summary);
    }

    // Old and new swatches side by side, the added and removed rows marked.
    void SwatchesAndMarks()
    {
        // Rows 0 to 2 are the colours 98, 127 and 128, row 3 is the changed admiral and row 4 the
        // removed bravura; the cells below are checked by these numbers.
        TWindow window;
        OpenAtFirstShow(window, Folder.File(QStringLiteral("stock.dat"), StockLikeColors()));
        const TComparisonModel* model = PressCtrlD(window, Folder.File(QStringLiteral("pack.dat"), ModdedColors()))
                                            ->ComparisonModel();
        // Reads one cell, as displayed text unless another role is named.
        const auto cell = [&](int row, int column, int role = Qt::DisplayRole) {
            return model->index(row, column).data(role);
        };
        // The swatch value has blue in the highest of its three bytes and red in the lowest, so
        // #4d8495 is 0x95844D. The displayed text below keeps the usual order.
        QCOMPARE(cell(0, TComparisonModel::OldColumn, TColorTableModel::SwatchRole).value<uint>(), 0x95844Du);
        QCOMPARE(cell(0, TComparisonModel::NewColumn, TColorTableModel::SwatchRole).value<uint>(), 0x605F4Du);
        QCOMPARE(cell(0, TComparisonModel::NewColumn).toString(), QStringLiteral("#4d5f60"));
        // The difference is written with a decimal comma.
        QCOMPARE(cell(0, TComparisonModel::DeltaEColumn).toString(), QStringLiteral("15,61"));
        QCOMPARE(cell(0, TComparisonModel::KindColumn).toString(), QStringLiteral("~ geändert"));
        // A changed row has no background; just added and removed rows are marked.
        QVERIFY(!cell(0, TComparisonModel::KindColumn, Qt::BackgroundRole).isValid());
        QCOMPARE(cell(1, TComparisonModel::KindColumn).toString(), QStringLiteral("+ hinzugefügt"));
        QCOMPARE(cell(1, TComparisonModel::OldColumn).toString(), QStringLiteral("–"));
        // An added colour has no old one, and the value must be invalid and not 0, since 0 would
        // be painted as black.
        QVERIFY(!cell(1, TComparisonModel::OldColumn, TColorTableModel::SwatchRole).isValid());
        QVERIFY(cell(1, TComparisonModel::KindColumn, Qt::BackgroundRole).isValid());
        // The tool tip speaks of the new file even over the old column, because the colour exists
        // in that file alone. Number 128 is past the slots 0 to 127.
        QCOMPARE(cell(2, TComparisonModel::OldColumn, Qt::ToolTipRole).toString(),
                 QStringLiteral("Neu: Zeile 157 · kein Platz im Spiel"));
        // Where the spelling differs, the name shown is the new file's.
        QCOMPARE(cell(3, TComparisonModel::WhatColumn).toString(), QStringLiteral("Admiral"));
        QCOMPARE(cell(3, TComparisonModel::OldColumn).toString(), QStringLiteral("34,34 35,35 37,37"));
        QCOMPARE(cell(3, TComparisonModel::NewColumn).toString(), QStringLiteral("34,34 127,127"));
        QCOMPARE(cell(4, TComparisonModel::KindColumn).toString(), QStringLiteral("- entfernt"));
        QCOMPARE(cell(4, TComparisonModel::NewColumn).toString(), QStringLiteral("–"));
        // Added and removed rows must differ from each other and not just from the unmarked ones.
        QVERIFY(cell(4, TComparisonModel::KindColumn, Qt::BackgroundRole)
                != cell(1, TComparisonModel::KindColumn, Qt::BackgroundRole));
    }

    // Enter shows a colour in the list, a vehicle in F2; Ctrl+C copies the
    // selected changes; F5 compares again; Escape closes.
    void EnterCopyF5AndEscape()
    {
        // The path is kept because the test rewrites this file later and compares again.
        const QString pack = Folder.File(QStringLiteral("keys-pack.dat"), ModdedColors());
        TWindow window;
        OpenAtFirstShow(window, Folder.File(QStringLiteral("keys.dat"), StockLikeColors()));
        TComparisonWindow* comparison = PressCtrlD(window, pack);
        QTableView* view = comparison->ComparisonListView();
        // The focus widget is known once the window is active, so the next check would be a matter
        // of luck without the wait.
        QVERIFY(QTest::qWaitForWindowActive(comparison));
        QCOMPARE(QApplication::focusWidget(), view);
        // The first row is current from the start, so Enter works without an arrow key before it.
        QCOMPARE(view->currentIndex().row(), 0);
        PressKey(view, Qt::Key_Return);
        const QModelIndexList selected = window.Window.ListView()->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        // Row and colour number are the same in the main list, so the change of colour 98 selects
        // row 98.
        QCOMPARE(selected.constFirst().row(), 98);

        // admiral, changed: its line of the list's file in F2.
        view->setCurrentIndex(comparison->ComparisonModel()->index(3, 0));
        // No vehicle window was opened before, so Enter has to open it.
        PressKey(view, Qt::Key_Return);
        TVehicleWindow* vehicles = window.Window.VehicleWindow();
        QVERIFY(vehicles != nullptr);
        const QModelIndex current = vehicles->VehicleListView()->currentIndex();
        // The small a proves that the vehicle comes from the list's file; the comparison itself
        // shows the other file's "Admiral". Column 0 is asked for because the current cell may be
        // in another one.
        QCOMPARE(current.siblingAtColumn(0).data().toString(), QStringLiteral("admiral"));

        // A colour and a vehicle are selected with rows between them, so both kinds of line are
        // copied and the gap is not.
        view->selectionModel()->select(comparison->ComparisonModel()->index(0, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view->selectionModel()->select(comparison->ComparisonModel()->index(4, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        PressKey(view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString::fromUtf8("~ 98  #4d8495 → #4d5f60  ΔE 15,61  # 98 malachite poly\n- bravura  41,41\n"));

        // The second file now equals the list's file, so comparing again must leave nothing.
        Folder.File(QStringLiteral("keys-pack.dat"), StockLikeColors());
        PressKey(view, Qt::Key_F5);
        QCOMPARE(comparison->ComparisonModel()->rowCount(), 0);
        // 99 rows are the colours 0 to 98, so the list still holds its file and not the longer one
        // it was compared with.
        QCOMPARE(window.Window.ColorTableModel()->rowCount(), 99);
        PressKey(view, Qt::Key_Escape);
        // Closing may finish after the key press returns, so the test waits for the window to go.
        QTRY_VERIFY(window.Window.ComparisonWindow() == nullptr);
        // The file dialog of Ctrl+D is the one record: F5 used the remembered file and did not ask
        // again.
        QCOMPARE(window.Driver.Records().size(), 1);
    }

    // Before any load, the file F5 would load is compared: quorvels.dat in the
    // current folder.
    void BeforeAnyLoad()
    {
        // A folder of its own, so that the quorvels.dat found is the one written here and none is
        // left in the shared folder.
        TTestFolder current;
        QVERIFY(current.Enter());
        current.File(QStringLiteral("quorvels.dat"), StockLikeColors());
        const QString pack = current.File(QStringLiteral("pack.dat"), ModdedColors());
        TWindow window;
        window.Window.show(); // the first-show dialog is cancelled
        QVERIFY(QTest::qWaitForWindowActive(&window.Window));
        TComparisonWindow* comparison = PressCtrlD(window, pack);
        // Comes before the checks, because a failed one returns at once and the tests after it
        // would run in a folder that is gone with `current`.
        QVERIFY(Folder.Enter());
        // Comparing reads the file but does not load it into the list.
        QCOMPARE(window.Window.ColorTableModel()->rowCount(), 0);
        QCOMPARE(comparison->ComparisonModel()->rowCount(), 6);
        QVERIFY(comparison->SummaryLabel()->text().startsWith(QStringLiteral("quorvels.dat → pack.dat")));
    }

    // A file that cannot be read (gone since it was chosen, either of the
    // two): its message in the error box, nothing listed.
    void UnreadableFile_data()
    {
        // The row says which of the two files disappears; the rest of the test is the same for
        // both.
        QTest::addColumn<bool>("listsFile");
        QTest::newRow("the other file") << false;
        QTest::newRow("the list's file") << true;
    }

    void UnreadableFile()
    {
        QFETCH(bool, listsFile);
        const QString fine = Folder.File(QStringLiteral("fine.dat"), StockLikeColors());
        const QString other = Folder.File(QStringLiteral("other.dat"), ModdedColors());
        TWindow window;
        OpenAtFirstShow(window, fine);
        TComparisonWindow* comparison = PressCtrlD(window, other);
        // Six changes are listed first, so the empty list further down proves that they were taken
        // away.
        QCOMPARE(comparison->ComparisonModel()->rowCount(), 6);
        // Both files were readable when the comparison was opened; the failure must come from
        // reading them again at F5.
        QVERIFY(QFile::remove(listsFile ? fine : other));
        window.Driver.Then(TModalDriver::ClickOk());
        PressKey(comparison->ComparisonListView(), Qt::Key_F5);
        // The records run in the order shown: the file dialog of Ctrl+D, then one error box and
        // not one for each file.
        QCOMPARE(window.Driver.Kinds(), QStringList({QStringLiteral("QFileDialog"), QStringLiteral("QMessageBox")}));
        QVERIFY(window.Driver.Records()[1].Text.contains(QStringLiteral("kann nicht geöffnet werden")));
        // The message has to name the file that is gone, as the user could not tell otherwise
        // which of the two is meant.
        QVERIFY(window.Driver.Records()[1].Text.contains(listsFile ? QStringLiteral("fine.dat")
                                                                   : QStringLiteral("other.dat")));
        // Changes from the earlier comparison must not stand beside an error, and the summary goes
        // with them.
        QCOMPARE(comparison->ComparisonModel()->rowCount(), 0);
        QVERIFY(comparison->SummaryLabel()->text().isEmpty());
        // A cancelled dialog compares nothing.
        window.Driver.Then(TModalDriver::Reject());
        PressKey(window.Window.ListView(), Qt::Key_D, Qt::ControlModifier);
        // File dialog, error box and the cancelled dialog make three; a comparison tried after the
        // cancel would have added another box.
        QCOMPARE(window.Driver.Records().size(), 3);
        QCOMPARE(comparison->ComparisonModel()->rowCount(), 0);
    }
};

// Creates the QApplication, runs the slots and returns their result as the exit code. The include
// after it brings in moc's code for the class, needed because a Q_OBJECT class in a .cpp file has
// no header to generate it from.
QTEST_MAIN(TComparisonWindowTest)
#include "ComparisonWindowTest.moc"
