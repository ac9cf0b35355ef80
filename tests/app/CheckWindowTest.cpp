// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// F4's check window: the same findings as the dump tool's --check, in its
// words, counted above them; Enter shows what a finding is about; Ctrl+C
// copies findings as --check lines; it follows the loads.

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>

#include "ApplicationSetup.h"
#include "System.h"
#include "TCheckListModel.h"
#include "TCheckWindow.h"
#include "TColorTableModel.h"
#include "TListView.h"
#include "TMainWindow.h"
#include "TVehicleListModel.h"
#include "TVehicleWindow.h"
#include "TestFiles.h"
#include "TestSystem.h"
#include "TestWindow.h"

using namespace Quorvels;

namespace {

// Broken colour lines after the one that stops the load, values out of range,
// vehicle lines that do not fit, unknown colours and a repeated name; the
// comments and one name in Windows-1252.
const QByteArray FindingsFile = "# Farben\r\n"
                                "col\r\n"
                                "10,20,30\t\t# 0 schwarz\r\n"          // line 3
                                "300,0,0\t# 1 zu rot\r\n"              // 4: warning
                                "1,2,x\t# 2 kaputt\r\n"                // 5: error, the load stops
                                "4,5,6\t# 3 Gr\xfcn\r\n"               // 6
                                "7;8;9 # 4\r\n"                        // 7: error
                                "end\r\n"
                                "car\r\n"
                                "admiral, 0,0, 1,2\r\n"                // 10
                                "glendale 1,2,3\r\n"                   // 11: odd count
                                "moonbeam 227,0\r\n"                   // 12: unknown colour
                                "K\xe4" "fer 1,x\r\n"                  // 13: not digits
                                "ADMIRAL 3,3\r\n"                      // 14: repeated
                                "end\r\n"
                                "car4\r\n"
                                "camper, 1,3,1,0\r\n"                  // 17
                                "end\r\n";

// The dump tool's --check lines for `path`, each without the file's name.
QStringList CheckLines(const QString& path, const QString& folder)
{
    const TProgramRun run = RunProgram(QUORVELS_DUMP_PATH, {"--check", path.toStdString()}, folder.toStdString());
    QStringList lines;
    // Skipping empty parts drops the piece behind the last line feed, so a file without findings
    // gives an empty list and not one empty line.
    for (const QString& line : QString::fromStdString(run.Out).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines << line.mid(path.size());
    return lines;
}

// Gives null when F4 opened nothing, which a test has to check before it uses the window. Pressed
// again while the window is open, F4 gives the same window back.
TCheckWindow* OpenCheckWindow(TWindow& window)
{
    PressKey(window.Window.ListView(), Qt::Key_F4);
    return window.Window.CheckWindow();
}

// No selection and a selection of several rows both give -1, so comparing with a row number also
// proves that this row alone is selected.
int SelectedColorRow(const TMainWindow& form)
{
    const QModelIndexList rows = form.ListView()->selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.constFirst().row() : -1;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// one without the ending. The tests share one folder and reuse the name quorvels.dat, so each
// writes its files before it opens a window and relies on nothing an earlier one left there.
class TCheckWindowTest : public QObject {
    Q_OBJECT

    TTestFolder Folder;

private slots:
    // If this check fails, Qt Test runs none of the tests, so none of them works in a folder that
    // could not be entered.
    void initTestCase() { QVERIFY(Folder.Enter()); }

    // The rows hold input alone. What the window must show is asked of the dump tool at run time,
    // so a new row needs no list of expected findings.
    void ListsWhatCheckReports_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("ide"); // a vehicles.ide beside the file, if not empty
        QTest::newRow("findings of every kind") << FindingsFile << QByteArray();
        QTest::newRow("none") << ColorLines(3) << QByteArray();
        QTest::newRow("no colour section") << QByteArray("car\r\nadmiral 1,1\r\nend\r\n") << QByteArray();
        // 256 is one above the range of a colour part and -1 is below it; the vehicle uses colour
        // 9 where the file has colours 0 and 1.
        QTest::newRow("only warnings") << QByteArray("col\n256,0,0\n0,0,-1\nend\ncar\nx 9,9\nend\n") << QByteArray();
        // 5000 digits fit no integer type, and quoted whole they would swamp the message. The
        // comparison with the tool shows that both cut the quote in the same place.
        QTest::newRow("a huge value, quoted cut") << QByteArray("col\n" + QByteArray(5000, '7') + ",0,0\nend\n")
                                                  << QByteArray();
        // This vehicles.ide knows admiral alone, so names such as glendale and camper stand in the
        // colour file without a counterpart.
        QTest::newRow("vehicles the ide lacks") << FindingsFile
                                                << QByteArray("cars\n445, admiral, admiral, car\n# none else\nend\n");
    }

    // Window and tool read the same file from disk, and their findings must agree in text, order
    // and number. The columns and the summary are then checked against those same lines.
    void ListsWhatCheckReports()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, ide);
        const QString path = Folder.File(QStringLiteral("quorvels.dat"), bytes);
        const QString idePath = Folder.FilePath(QStringLiteral("vehicles.ide"));
        // A vehicles.ide left beside the file would add findings to a row that is meant to have
        // none, so it goes first and is written again just for the rows that want one.
        QFile::remove(idePath);
        if (!ide.isEmpty())
            Folder.File(QStringLiteral("vehicles.ide"), ide);
        // A failed QVERIFY or QCOMPARE returns from the function at once; the guard removes the
        // file on that way out too. It is declared before the window, so the window is destroyed
        // first.
        const auto removeIde = qScopeGuard([&] { QFile::remove(idePath); });
        TWindow window;
        OpenAtFirstShow(window, path);
        TCheckWindow* check = OpenCheckWindow(window);
        // Checked before the first use, since without a window the pointer is null.
        QVERIFY(check != nullptr);
        QCOMPARE(check->windowTitle(), QStringLiteral("Prüfung — Quorvels"));
        // The main list has to stay usable while the findings are open, as choosing a finding
        // selects a row there.
        QVERIFY(!check->isModal());

        // The tool is given the full path while the model writes the bare file name. Both prefixes
        // are cut off, so the comparison starts at the colon before the line number.
        const QStringList expected = CheckLines(path, Folder.Path());
        const TCheckListModel* model = check->CheckModel();
        QStringList shown;
        int errors = 0;
        // The loop runs over the model's rows, which may be more or fewer than the tool's lines if
        // the two disagree. Collecting them all first lets the failure message show where the
        // lists part.
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString line = model->CheckLine(row);
            QVERIFY2(line.startsWith(QStringLiteral("quorvels.dat:")), qPrintable(line));
            shown << line.mid(QStringLiteral("quorvels.dat").size());
            // The columns say the same as the line.
            QCOMPARE(QStringLiteral(":%1: %2: %3")
                         .arg(model->index(row, TCheckListModel::LineColumn).data().toString(),
                              model->index(row, TCheckListModel::KindColumn).data().toString(),
                              model->index(row, TCheckListModel::MessageColumn).data().toString()),
                     shown.last());
            // Errors are counted in the tool's lines, not asked of the model, so the summary is
            // checked against an independent count. value() gives an empty string past the end,
            // where at() would stop the program; a difference in length is left to the comparison
            // after the loop.
            errors += expected.value(row).contains(QStringLiteral(": Fehler: ")) ? 1 : 0;
        }
        QCOMPARE(shown, expected);
        // What is not an error is a warning. For the findings file without a vehicles.ide, 13
        // lines with 4 errors leave 9 warnings.
        const int warnings = static_cast<int>(expected.size()) - errors;
        // "Fehler" is the same in singular and plural, so just the warnings need two forms, and 0
        // takes the plural.
        QCOMPARE(check->SummaryLabel()->text(),
                 expected.isEmpty() ? QStringLiteral("Keine Befunde")
                                    : QStringLiteral("%1 Fehler, %2 %3")
                                          .arg(errors)
                                          .arg(warnings)
                                          .arg(warnings == 1 ? QStringLiteral("Warnung") : QStringLiteral("Warnungen")));
    }

    // The tool tip has to be the line as it stands in the file, comment and umlauts included, and
    // the copied text has to be what the tool would print for the same path.
    void ToolTipIsTheLineAndCopyGivesCheckLines()
    {
        const QString path = Folder.File(QStringLiteral("quorvels.dat"), FindingsFile);
        TWindow window;
        OpenAtFirstShow(window, path);
        TCheckWindow* check = OpenCheckWindow(window);
        const TCheckListModel* model = check->CheckModel();
        // Splitting at the line feed leaves the carriage return at the end of each line, which
        // chopped(1) takes off below. The file's umlauts have the same codes in Latin-1 as in
        // Windows-1252, so fromLatin1 reads them rightly.
        const QList<QByteArray> fileLines = FindingsFile.split('\n');
        // Makes sure the loop has rows to check and that rows 1 and 3, selected further down,
        // exist.
        QVERIFY(model->rowCount() > 5);
        for (int row = 0; row < model->rowCount(); ++row) {
            // Findings count lines from 1 and the split list from 0, hence the -1 at the lookup.
            const auto line = static_cast<qsizetype>(model->Report(row).Line);
            const QString tip = model->index(row, TCheckListModel::MessageColumn).data(Qt::ToolTipRole).toString();
            QCOMPARE(tip, QString::fromLatin1(fileLines.at(line - 1).chopped(1)));
        }

        QTableView* list = check->CheckListView();
        // A known text in the clipboard makes a copy that does nothing fail, instead of passing on
        // what an earlier run left there.
        QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
        // Rows 1 and 3 leave a gap, so copying the whole span from first to last would be noticed.
        // ClearAndSelect drops what was selected before, the plain Select then adds to it, and
        // Rows widens the one cell to its row.
        list->selectionModel()->select(model->index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        list->selectionModel()->select(model->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        PressKey(list, Qt::Key_C, Qt::ControlModifier);
        // Each copied line ends in a line feed, the last one too. The three texts go into one arg
        // call, which fills the places in a single pass, so a percent sign in a finding is not
        // taken for a place.
        const QStringList expected = CheckLines(path, Folder.Path());
        // With the file's path, as the tool writes the lines given that path.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("%1%2\n%1%3\n").arg(path, expected.at(1), expected.at(3)));
    }

    void EnterShowsWhatAFindingIsAbout()
    {
        const QString path = Folder.File(QStringLiteral("quorvels.dat"), FindingsFile);
        TWindow window;
        OpenAtFirstShow(window, path);
        TCheckWindow* check = OpenCheckWindow(window);
        const TCheckListModel* model = check->CheckModel();
        QTableView* list = check->CheckListView();
        // Looks a finding up by its line in the file, so the test does not depend on the order of
        // the findings. The first match counts if a line has several, and -1 means the line has
        // none.
        const auto rowOfLine = [&](std::size_t line) {
            for (int row = 0; row < model->rowCount(); ++row)
                if (model->Report(row).Line == line)
                    return row;
            return -1;
        };

        // A colour line's finding: its row in the main list.
        QVERIFY(SelectedColorRow(window.Window) != 1);
        list->setCurrentIndex(model->index(rowOfLine(4), 0));
        PressKey(list, Qt::Key_Return);
        QCOMPARE(SelectedColorRow(window.Window), 1);
        // A colour's finding must leave the vehicle window closed; this also proves that the next
        // step is what opens it.
        QVERIFY(window.Window.VehicleWindow() == nullptr);

        // A vehicle line's finding: that vehicle in the vehicle window, opened
        // for it and in view, even where the colour filter would hide it.
        list->setCurrentIndex(model->index(rowOfLine(14), 0));
        // The keypad's Enter is a different key code from Return, and both have to choose a
        // finding.
        PressKey(list, Qt::Key_Enter, Qt::KeypadModifier);
        // Asked for after the key press, because the press creates the window.
        TVehicleWindow* vehicles = window.Window.VehicleWindow();
        QVERIFY(vehicles != nullptr);
        const QModelIndex current = vehicles->VehicleListView()->currentIndex();
        QCOMPARE(current.data(Qt::AccessibleTextRole).toString(), QStringLiteral("ADMIRAL"));
        QCOMPARE(current.column(), 0);
        // The cell must lie wholly within the viewport. A row hidden by the filter has an empty
        // rectangle, which is not contained in anything, so this fails for it as well.
        QVERIFY(vehicles->VehicleListView()->viewport()->rect().contains(vehicles->VehicleListView()->visualRect(current)));

        // A broken vehicle line's finding, with the colour filter on: its
        // vehicle shown, the filters cleared, or the status line says that
        // the line gave none.
        SelectColor(window.Window, 0);
        list->setCurrentIndex(model->index(rowOfLine(13), 0));
        PressKey(list, Qt::Key_Return);
        QCOMPARE(vehicles->StatusLabel()->text(), QStringLiteral("Aus Zeile 13 ist kein Fahrzeug gelesen"));

        // A double-click chooses as Enter does.
        list->setCurrentIndex(model->index(0, 0));
        // The current finding is moved to row 0 and the colour to row 0 first, so the selection of
        // row 1 can come from the double-click alone.
        const QModelIndex colorFinding = model->index(rowOfLine(4), 2);
        SelectColor(window.Window, 0);
        // visualRect is in the viewport's coordinates, so the click goes to the viewport and not
        // to the table around it.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(colorFinding).center());
        QTRY_COMPARE(SelectedColorRow(window.Window), 1);
    }

    // The summary counts in the German form: "1.500 Warnungen".
    void SummaryHasTheThousandsSeparator()
    {
        QByteArray bytes = "col\r\n";
        // Each of these lines is one warning of its own, as 300 is above 255. With the 128 slots
        // in which the game keeps 300 - 256 = 44, that makes 1500 + 128 = 1628 warnings, and the
        // missing room behind them is the one error.
        for (int i = 0; i < 1500; ++i)
            bytes += "300,0,0 # zu rot\r\n";
        TWindow window;
        OpenAtFirstShow(window, Folder.File(QStringLiteral("thousands.dat"), bytes + "end\r\n"));
        TCheckWindow* check = OpenCheckWindow(window);
        QVERIFY(check != nullptr);
        // San Andreas's findings too: 300 as 44 in each of its 128 slots, and
        // no room for the colours behind them.
        QCOMPARE(check->CheckModel()->Warnings(), 1628);
        // The model gives the bare number and the label the grouped one, so the two checks tell a
        // wrong count from a wrong format.
        QCOMPARE(check->SummaryLabel()->text(), QStringLiteral("1 Fehler, 1.628 Warnungen"));
    }

    void KeysThatOpenIt_data()
    {
        // A row's value must have exactly the column's type, or Qt Test stops. Qt::ShiftModifier
        // alone is of the enum type, so the rows below wrap it in KeyboardModifiers.
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("opens");
        QTest::newRow("F4") << Qt::KeyboardModifiers() << true;
        QTest::newRow("Shift+F4") << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
        QTest::newRow("Ctrl+F4") << Qt::KeyboardModifiers(Qt::ControlModifier) << true;
        // The check window must not take this combination, or closing a window by key would open
        // another one.
        QTest::newRow("Alt+F4, the desktop's close key") << Qt::KeyboardModifiers(Qt::AltModifier) << false;
    }

    // Tries the same key in the main list and then in the vehicle window's filter field, expecting
    // the same answer in both.
    void KeysThatOpenIt()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, opens);
        TWindow window;
        OpenAtFirstShow(window, Folder.File(QStringLiteral("keys.dat"), ColorLines(2)));
        PressKey(window.Window.ListView(), Qt::Key_F4, modifiers);
        QCOMPARE(window.Window.CheckWindow() != nullptr, opens);
        // From the vehicle window too.
        PressKey(window.Window.ListView(), Qt::Key_F2);
        // A window still open from the first half would make the second half pass without its key
        // doing anything. With Alt there is none to close.
        if (window.Window.CheckWindow())
            window.Window.CheckWindow()->close();
        // The window goes once events are handled, not necessarily within close(), so the test
        // waits.
        QTRY_VERIFY(window.Window.CheckWindow() == nullptr);
        // The key is sent to a text field, which handles keys of its own; F4 has to get past it to
        // the window.
        PressKey(window.Window.VehicleWindow()->FilterEdit(), Qt::Key_F4, modifiers);
        QCOMPARE(window.Window.CheckWindow() != nullptr, opens);
    }

    void FollowsTheLoadsAndClosesWithTheWindow()
    {
        const QString path = Folder.File(QStringLiteral("quorvels.dat"), ColorLines(3));
        TWindow window;
        OpenAtFirstShow(window, path);
        // A QPointer turns null when its window is destroyed, so the waits below can see the
        // deletion, where a plain pointer would dangle.
        QPointer<TCheckWindow> check = OpenCheckWindow(window);
        QCOMPARE(check->SummaryLabel()->text(), QStringLiteral("Keine Befunde"));
        // A second F4 must bring back the open window and not create another.
        QCOMPARE(OpenCheckWindow(window), check.data());

        Folder.File(QStringLiteral("quorvels.dat"), FindingsFile);
        // The answer is queued before the key, because the failed load shows a modal box and the
        // key press does not return until that is closed.
        window.Driver.Then(TModalDriver::ClickOk());
        PressKey(check->CheckListView(), Qt::Key_F5);
        // The file's 4 errors and 3 warnings, and 6 warnings where San Andreas reads it otherwise.
        QCOMPARE(check->SummaryLabel()->text(), QStringLiteral("4 Fehler, 9 Warnungen"));
        QCOMPARE(check->CheckModel()->rowCount(), CheckLines(path, Folder.Path()).size());

        const QString other = Folder.File(QStringLiteral("other.dat"), ColorLines(2));
        // Queued ahead for the same reason: Ctrl+O runs the file dialog within the key press.
        window.Driver.Then(TModalDriver::AcceptFile(other));
        PressKey(check->CheckListView(), Qt::Key_O, Qt::ControlModifier);
        // The 13 findings of the file before must be gone, not added to.
        QCOMPARE(check->SummaryLabel()->text(), QStringLiteral("Keine Befunde"));

        PressKey(check->CheckListView(), Qt::Key_Escape);
        QTRY_VERIFY(check.isNull());
        // The first window was deleted, so this is a new one, opened to see whether it goes along
        // with the main window.
        check = OpenCheckWindow(window);
        window.Window.close();
        QTRY_VERIFY(check.isNull());
    }

    // The check, F2's list and the main list share one load: F5 opens the
    // colour file once, and a vehicles.ide beside it once, a failed load too.
    void ReadsEachFileOncePerLoad_data()
    {
        // "fails" says whether an error box has to be answered, "withIde" whether two openings are
        // expected or one. A failed load must read the vehicles.ide as well.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("withIde");
        QTest::newRow("a load with a vehicles.ide") << ColorLines(3) + "car\nadmiral 1,2\nend\n" << false << true;
        QTest::newRow("a failed load with one") << FindingsFile << true << true;
        QTest::newRow("no vehicles.ide") << FindingsFile << true << false;
    }

    void ReadsEachFileOncePerLoad()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, fails);
        QFETCH(bool, withIde);
        const QString path = Folder.File(QStringLiteral("quorvels.dat"), bytes);
        const QString idePath = Folder.FilePath(QStringLiteral("vehicles.ide"));
        QFile::remove(idePath);
        if (withIde)
            Folder.File(QStringLiteral("vehicles.ide"), "cars\n445, admiral, admiral, car\nend\n");
        const auto removeIde = qScopeGuard([&] { QFile::remove(idePath); });
        TWindow window;
        OpenAtFirstShow(window, path);
        // All three views are open before the counting starts, so one that read a file for itself
        // would raise the count.
        PressKey(window.Window.ListView(), Qt::Key_F2);
        QVERIFY(window.Window.VehicleWindow() != nullptr);
        TCheckWindow* check = OpenCheckWindow(window);
        QVERIFY(check != nullptr);
        const QString findings = check->SummaryLabel()->text();

        // Queued just for a load that fails; the other rows show no box that would use the answer
        // up.
        if (fails)
            window.Driver.Then(TModalDriver::ClickOk());
        // Taken right before F5, so the openings of the first load and of the set-up do not count.
        const std::size_t before = Quorvels::System::TFile::OpenCount();
        PressKey(check->CheckListView(), Qt::Key_F5);
        QCOMPARE(Quorvels::System::TFile::OpenCount() - before, std::size_t{withIde ? 2u : 1u});
        // The files did not change, so the findings must come out the same; a load that skipped
        // reading something would show here.
        QCOMPARE(check->SummaryLabel()->text(), findings);
    }

private:
    // Stands under plain "private", not among the slots, so Qt Test does not take it for a test.
    static void SelectColor(TMainWindow& form, int row) { form.SelectColor(row); }
};

// Written out instead of QTEST_MAIN, so that SetUpApplication can run after the QApplication
// exists and before the first window is made. The result of qExec is 0 when no test failed and
// serves as the exit code.
int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    SetUpApplication(application);
    TCheckWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "CheckWindowTest.moc"
