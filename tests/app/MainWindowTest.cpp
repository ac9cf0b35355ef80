// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The main window and its start-up: settings, first show, rows and swatches,
// the error box.

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QAbstractProxyModel>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QTreeView>
#include <QScreen>
#include <QTest>

#include <cmath>
#ifndef _WIN32
#include <sys/stat.h>
#endif
#include <new>
#include <stdexcept>

#include "ApplicationSetup.h"
#include "ErrorBox.h"
#include "TError.h"
#include "TFileBuffer.h"
#include "TMainWindow.h"
#include "TColorDialog.h"
#include "TColorTableModel.h"
#include "TCommentDelegate.h"
#include "TListView.h"
#include "TModalDriver.h"
#include "TNameIconProvider.h"
#include "TOpenDialog.h"
#include "TSwatchDelegate.h"
#include "TestFiles.h"

using namespace Quorvels;

namespace {

// The window under test with the driver for its dialogs.
struct TWindow {
    // Declared before the driver because the driver is built with the window's address. Members
    // are destroyed in reverse order, so the driver goes first, while the window it points to
    // still exists.
    TMainWindow Window;
    TModalDriver Driver{&Window};
};

// A file with one row of each kind the list has to show.
const QByteArray SampleFile = "# Fahrzeugfarben\r\n"
                              "COL\r\n"
                              "0,0,0 # schwarz\r\n"
                              "\r\n"
                              "# kein Farbeintrag\r\n"
                              "  255 , 0 ,\t0\t# rot, hell \r\n"
                              "255,255,255 # wei\xdf\r\n"
                              "12,34,56 # gr\xc3\xbcn in UTF-8\r\n"
                              "$10,x20,0X30 # hex\r\n"
                              "0,0,0#x\r\n"
                              "end\r\n"
                              "1,2,3 # nach dem Ende\r\n";

// Reads the text through the model's default role, the one the list displays, so a match here
// holds for what the user sees. It does not look at pixels; the painting has tests of its own.
QString Cell(const TMainWindow& form, int row, int column)
{
    return form.ColorTableModel()->index(row, column).data().toString();
}

// Returns the QVariant itself rather than a number, because a row without a swatch gives an
// invalid value. Turned into a uint at once, that would be 0 and look like the swatch of a black
// row.
QVariant Swatch(const TMainWindow& form, int row)
{
    return form.ColorTableModel()->index(row, 0).data(TColorTableModel::SwatchRole);
}

// What a handler throws, for the error box's cases.
// ShownDirectly: no exception, the text handed to the box as it is (the
// standard library's texts are in the system's ANSI code page on Windows).
enum class TThrown { InvalidFile, NotAnInteger, CannotOpen, OutOfMemory, BadAlloc, StandardError, ShownDirectly };

} // namespace

// Makes the enum known to Qt's meta-type system, through which the test data column in
// ExceptionKinds_data is stored and fetched again. The macro specialises a Qt template, so it has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(TThrown)

class TMainWindowTest : public QObject {
    Q_OBJECT

    TTestFolder Folder;

    // Puts the bytes under the given name in the test's folder and gives back the path for the
    // open dialog. Using a name again replaces the content, which ModelTester relies on to load
    // three different files from one path.
    QString File(const QString& name, const QByteArray& bytes) { return Folder.File(name, bytes); }

private slots:
    // Qt Test calls this once before the first test, and a failure here ends the run without
    // starting any of them. A missing translation is therefore reported once with its cause, not
    // as a wrong button text in several tests.
    void initTestCase()
    {
        // The dialogs' German texts come from Qt's own translation, a separate
        // package on most systems; say so instead of failing on "Open".
        QVERIFY2(QFileDialog::tr("Open") != QStringLiteral("Open"),
                 qPrintable(QStringLiteral("Qt's German translation qtbase_de.qm is missing from %1; on Debian "
                                           "install qt6-translations-l10n (scripts/install-deps.sh does)")
                                .arg(QLibraryInfo::path(QLibraryInfo::TranslationsPath))));
        // The tests start in a folder without a quorvels.dat of its own.
        QVERIFY(Folder.Enter());
    }

    // Checks the state the constructor leaves behind. The window is deliberately not shown: the
    // first show opens the file dialog, sets the swatch delegate and loads rows, and would change
    // several of the values compared here.
    void WindowSettings()
    {
        // A bare window without a TModalDriver is enough, since no modal dialog runs until the
        // window is shown.
        TMainWindow form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Quorvels"));
        QCOMPARE(form.size(), QSize(520, 419));
        // Centred on the screen, up to the rounding of an odd height.
        QVERIFY((form.geometry().center() - form.screen()->geometry().center()).manhattanLength() <= 1);
        // family() gives the name that was asked for, not the font the system found for it, so
        // this also holds on a machine without Tahoma. The size is set in pixels and so does not
        // change with the screen's resolution.
        QCOMPARE(form.font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(form.font().pixelSize(), 11);
        QCOMPARE(form.palette().color(QPalette::Window), form.palette().color(QPalette::Button));
        // The palette comparison above sets which colour the background has; this flag makes Qt
        // fill the widget with it before painting.
        QVERIFY(form.autoFillBackground());

        TListView* list = form.ListView();
        QCOMPARE(list->objectName(), QStringLiteral("QuorvelListView"));
        QCOMPARE(list->model(), form.ColorTableModel());
        QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!list->isSortingEnabled());
        QVERIFY(!list->showGrid());
        QVERIFY(list->verticalHeader()->isHidden());
        // Uniform row heights, tall enough for the swatch.
        QCOMPARE(list->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        QVERIFY(list->verticalHeader()->defaultSectionSize() >= 16);
        // With the list as focus proxy, focus given to the window goes on to the list, so the
        // keyboard moves through the rows without a click first.
        QCOMPARE(form.focusProxy(), list);
        // There is no delegate before the first show. FirstShow checks the other half, that one
        // exists afterwards and serves column 0.
        QCOMPARE(form.SwatchDelegate(), nullptr);

        TOpenDialog* open = form.OpenDialog();
        // A preset name only, no file that has to exist. FirstShow expects it to stay when the
        // dialog is cancelled.
        QCOMPARE(open->selectedFile(), QStringLiteral("quorvels.dat"));
        QCOMPARE(open->fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(open->acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(open->nameFilters(),
                 QStringList({QStringLiteral("quorvels.dat (quorvels.dat)"), QStringLiteral("Alle Dateien (*)")}));
        // The combo box shows the labels only; the first one is chosen.
        QCOMPARE(open->selectedNameFilter(), QStringLiteral("quorvels.dat"));
        QVERIFY(open->testOption(QFileDialog::HideNameFilterDetails));
        // Other tests find the name field and the file list by the object names inside Qt's own
        // dialog. A native dialog has no such child widgets, so those tests depend on this option.
        QVERIFY(open->testOption(QFileDialog::DontUseNativeDialog));
        // No title of our own: the toolkit names it after its purpose, in German.
        QCOMPARE(open->windowTitle(), QStringLiteral("Öffnen"));

        // Black, and Qt's dialog not built before it is first needed.
        TColorDialog* color = form.ColorDialog();
        QCOMPARE(color->currentColor(), 0u);
        QVERIFY(!color->IsBuilt());
        QVERIFY(form.findChildren<QColorDialog*>().isEmpty());
        // The first call of Dialog() builds Qt's dialog, so the two checks that nothing is built
        // yet have to come before it. The later calls must give back the same dialog, which the
        // count of one child at the end confirms.
        QVERIFY(color->Dialog()->testOption(QColorDialog::DontUseNativeDialog));
        QVERIFY(!color->Dialog()->testOption(QColorDialog::NoButtons));
        QVERIFY(!color->Dialog()->testOption(QColorDialog::ShowAlphaChannel));
        QCOMPARE(color->Dialog()->parentWidget(), &form);
        QCOMPARE(form.findChildren<QColorDialog*>().size(), 1);
    }

    // The five widths add up to 60 + 45 + 45 + 45 + 300 = 495. FocusFrameAroundTheRow expects the
    // same sum as the width of a whole row, so a changed width has to be changed in both places.
    void Columns_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("header");
        QTest::addColumn<int>("width");
        QTest::newRow("number") << 0 << QStringLiteral("Farbe Nr.") << 60;
        QTest::newRow("red") << 1 << QStringLiteral("Rot") << 45;
        QTest::newRow("green") << 2 << QStringLiteral("Grün") << 45;
        QTest::newRow("blue") << 3 << QStringLiteral("Blau") << 45;
        QTest::newRow("comment") << 4 << QStringLiteral("Kommentar") << 300;
    }

    void Columns()
    {
        QFETCH(int, column);
        QFETCH(QString, header);
        QFETCH(int, width);
        TMainWindow form;
        QCOMPARE(form.ListView()->horizontalHeader()->count(), 5);
        QCOMPARE(form.ColorTableModel()->headerData(column, Qt::Horizontal).toString(), header);
        QCOMPARE(form.ListView()->columnWidth(column), width);
    }

    // Six rows come from SampleFile when it is confirmed: the heading, the blank line and the
    // comment line give none, and the entry after "end" is not read. Cancelling loads nothing, so
    // the list stays empty.
    void FirstShow_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("rows");
        QTest::newRow("confirm") << true << 6;
        QTest::newRow("cancel") << false << 0;
    }

    void FirstShow()
    {
        QFETCH(bool, confirm);
        QFETCH(int, rows);
        const QString path = File(QStringLiteral("first.dat"), SampleFile);
        TWindow window;
        // The answer has to be queued before show(). The dialog runs modally inside the first
        // show, so show() does not return until it has been answered.
        window.Driver.Then(confirm ? TModalDriver::AcceptFile(path) : TModalDriver::Reject());
        window.Window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.Window));

        QCOMPARE(window.Driver.Kinds(), QStringList{QStringLiteral("QFileDialog")});
        const TModalRecord& dialog = window.Driver.Records().constFirst();
        // The record was taken while the dialog was open: it has to come up before the main window
        // appears, so the user does not see an empty window behind it.
        QVERIFY(!dialog.MainWindowVisible);
        QCOMPARE(dialog.FileName, QStringLiteral("quorvels.dat"));
        QVERIFY(dialog.ButtonTexts.contains(QStringLiteral("Öffnen")));
        QVERIFY(dialog.ButtonTexts.contains(QStringLiteral("Abbrechen")));
        QVERIFY(window.Window.SwatchDelegate() != nullptr);
        QCOMPARE(window.Window.ListView()->itemDelegateForColumn(0), window.Window.SwatchDelegate());
        QCOMPARE(window.Window.ColorTableModel()->rowCount(), rows);
        // Confirming leaves the full path of the chosen file in the dialog, cancelling leaves the
        // preset name untouched.
        QCOMPARE(window.Window.OpenDialog()->selectedFile(), confirm ? path : QStringLiteral("quorvels.dat"));
        // Shown, the list and its header are in the window's font, and its
        // rows as tall as that font and the swatch need.
        const TListView* list = window.Window.ListView();
        QCOMPARE(list->font(), window.Window.font());
        QCOMPARE(list->horizontalHeader()->font(), window.Window.font());
        // The larger of font height and swatch, plus 2 pixels. With a font 13 pixels high and a
        // swatch of 16, a row is 18 high; a font 20 high gives 22.
        QCOMPARE(list->verticalHeader()->defaultSectionSize(),
                 qMax(QFontMetrics(window.Window.font()).height(), TSwatchDelegate::SwatchSize) + 2);
    }

    // Hides, shows, minimises and restores the window and expects the open dialog from the first
    // show only. No answer is queued here; the test needs only the number of dialogs the driver
    // has recorded.
    void NoSecondDialog()
    {
        TWindow window;
        int shows = 0;
        // Counts the Show events that reach the window. The count lives outside in a reference, so
        // the test can read it without asking the filter.
        struct TShowCounter : QObject {
            int& Count;
            explicit TShowCounter(int& count) : Count(count) {}
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::Show)
                    ++Count;
                // False lets the event go on to the window. Returning true would swallow it, and
                // the window could not react to being shown at all.
                return false;
            }
        } counter(shows);
        window.Window.installEventFilter(&counter);
        window.Window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.Window));
        QCOMPARE(window.Driver.Records().size(), 1);

        window.Window.hide();
        window.Window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.Window));
        window.Window.showMinimized();
        // Lets the minimising be handled before the window is restored, so that the two changes do
        // not reach it as one.
        QCoreApplication::processEvents();
        window.Window.showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(&window.Window));
        // Shows that the window really received a second Show event. Without this, the single
        // dialog record below could also mean that hiding and showing had done nothing.
        QVERIFY(shows >= 2);
        QCOMPARE(window.Driver.Records().size(), 1);
    }

    // The swatch number holds blue in the high byte and red in the low one. 12,34,56 is 0C,22,38
    // in hex and so becomes 0x38220C; the hex texts $10, x20 and 0X30 become 0x302010. The first
    // text is the row's number, counted from 0.
    void Rows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<uint>("swatch");
        QTest::newRow("black") << 0 << QStringList{"0", "0", "0", "0", "# schwarz"} << 0x000000u;
        QTest::newRow("blanks and tabs trimmed")
            << 1 << QStringList{"1", "255", "0", "0", "# rot, hell"} << 0x0000FFu;
        // The byte DF alone is not valid UTF-8 and has to show as ß, while the next row holds ü as
        // the UTF-8 pair C3 BC. Both stand in one file, so a single decoding applied to all its
        // texts would spoil one of them.
        QTest::newRow("Windows-1252 comment") << 2 << QStringList{"2", "255", "255", "255", "# weiß"} << 0xFFFFFFu;
        QTest::newRow("UTF-8 comment") << 3 << QStringList{"3", "12", "34", "56", "# grün in UTF-8"} << 0x38220Cu;
        QTest::newRow("texts as in the file") << 4 << QStringList{"4", "$10", "x20", "0X30", "# hex"} << 0x302010u;
        QTest::newRow("comment keeps its #") << 5 << QStringList{"5", "0", "0", "0", "#x"} << 0x000000u;
    }

    // Loads SampleFile through the dialog and checks one row per run. It need not wait for the
    // window to be exposed, because the rows are loaded inside show() and are there when it
    // returns.
    void Rows()
    {
        QFETCH(int, row);
        QFETCH(QStringList, texts);
        QFETCH(uint, swatch);
        TWindow window;
        window.Driver.Then(TModalDriver::AcceptFile(File(QStringLiteral("rows.dat"), SampleFile)));
        window.Window.show();
        QCOMPARE(window.Window.ColorTableModel()->rowCount(), 6);
        for (int column = 0; column < 5; ++column)
            QCOMPARE(Cell(window.Window, row, column), texts[column]);
        QCOMPARE(Swatch(window.Window, row).value<uint>(), swatch);
        // The one record is the open dialog. A second would be an error box, which this file must
        // not cause.
        QVERIFY(window.Driver.Records().size() == 1);
    }

    // The file does not name its code page, so it has to be found from the bytes. Read as
    // Windows-1252, the first comment would come out as "# ×åðíûé" instead of "# Черный".
    void CommentsInTheFilesCodePage()
    {
        // Russian colour names saved in Windows-1251, as Notepad on a Russian Windows does.
        const QByteArray bytes = "col\r\n"
                                 "0,0,0\t# \xD7\xE5\xF0\xED\xFB\xE9\r\n"
                                 "245,245,245\t# \xC1\xE5\xEB\xFB\xE9\r\n"
                                 "42,119,161\t# \xC3\xEE\xEB\xF3\xE1\xEE\xE9 \xEF\xEE\xEB\xE8\xF6\xE5\xE9\xF1\xEA\xE8\xE9\r\n"
                                 "132,4,16\t# \xD2\xE5\xEC\xED\xEE-\xEA\xF0\xE0\xF1\xED\xFB\xE9\r\n"
                                 "end\r\n";
        TWindow window;
        window.Driver.Then(TModalDriver::AcceptFile(File(QStringLiteral("cyrillic.dat"), bytes)));
        window.Window.show();
        QCOMPARE(window.Window.ColorTableModel()->rowCount(), 4);
        const QStringList comments{QStringLiteral("# Черный"), QStringLiteral("# Белый"),
                                   QStringLiteral("# Голубой полицейский"), QStringLiteral("# Темно-красный")};
        for (int row = 0; row < comments.size(); ++row)
            QCOMPARE(Cell(window.Window, row, 4), comments[row]);
    }

    // A file another program keeps rewriting while it is read, here through
    // the reader's seam: no mixed text, the box says why.
    void FileChangedWhileRead()
    {
        const QString path = File(QStringLiteral("changing.dat"), ColorLines(3));
        int reads = 0;
        // The hook runs after a read and leaves a longer file each time: 3 lines at first, 4 after
        // the first read, 5 after the second. No two reads can therefore find the same content.
        TFileBuffer::SetAfterRead([&](const std::filesystem::path&) {
            ++reads;
            WriteColorFile(path, ColorLines(3 + reads));
        });
        TWindow window;
        window.Driver.Then(TModalDriver::AcceptFile(path)).Then(TModalDriver::ClickOk());
        window.Window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.Window));
        // The hook is set for the class, not for one reader, and refers to locals of this test. It
        // is taken out as soon as the loading is over, so that later loads run without it.
        TFileBuffer::SetAfterRead({});

        // Two reads, then the error: the reader must not go on for as long as the other program
        // keeps writing.
        QCOMPARE(reads, 2);
        QCOMPARE(window.Driver.Kinds(), QStringList({QStringLiteral("QFileDialog"), QStringLiteral("QMessageBox")}));
        const TModalRecord& box = window.Driver.Records().at(1);
        QCOMPARE(box.Icon, QMessageBox::Critical);
        QCOMPARE(box.Text, QStringLiteral("Datei %1 hat sich beim Lesen geändert.").arg(QDir::toNativeSeparators(path)));
        QCOMPARE(box.Where, QStringLiteral("changing.dat"));
        // Unlike a faulty line, which keeps the rows before it, a file that changes while it is
        // read gives no rows at all.
        QCOMPARE(window.Window.ColorTableModel()->rowCount(), 0);
    }

    void ErrorBox_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lastRow");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("where");
        QTest::newRow("no col line, no dot added")
            << QByteArray("1,2,3 # x\r\n") << QStringLiteral("Keine gültige quorvels.dat !") << QStringList() << 0
            << QStringLiteral("bad.dat");
        QTest::newRow("too few texts keeps the rows before")
            << QByteArray("col\n1,2,3 # a\n4,5,6 # b\n7 # c\n8,9,10 # d\n")
            << QStringLiteral("Keine gültige quorvels.dat !") << QStringList{"2", "7", "# c", "", ""} << 3
            << QStringLiteral("bad.dat, Zeile 4");
        QTest::newRow("conversion error gets a dot")
            << QByteArray("col\n1,2,3 # a\n\n# gap\n1x,2,3 # b\n")
            << QStringLiteral("'1x' ist kein gültiger Integerwert.") << QStringList{"1", "1x", "2", "3", "# b"} << 2
            << QStringLiteral("bad.dat, Zeile 5");
        // The texts are shown where the split left them: 1 under red, 1,2 under green, # a under
        // blue, and nothing in the comment column. The box names 1,2 as the text that is no
        // number.
        QTest::newRow("one comma: blue holds it")
            << QByteArray("col\n1,2 # a\n") << QStringLiteral("'1,2' ist kein gültiger Integerwert.")
            << QStringList{"0", "1", "1,2", "# a", ""} << 1 << QStringLiteral("bad.dat, Zeile 2");
        // The value is shown in the code page the list shows the file's texts in.
        QTest::newRow("Windows-1251 value")
            << QByteArray("col\r\n0,0,0\t# \xD7\xE5\xF0\xED\xFB\xE9\r\n245,245,245\t# \xC1\xE5\xEB\xFB\xE9\r\n"
                          "\xEA\xF0,4,16\t# \xD2\xE5\xEC\xED\xEE-\xEA\xF0\xE0\xF1\xED\xFB\xE9\r\n")
            << QStringLiteral("'кр' ist kein gültiger Integerwert.")
            << QStringList{"2", "кр", "4", "16", "# Темно-красный"} << 3 << QStringLiteral("bad.dat, Zeile 4");
    }

    // Loads a faulty file on the first show and checks both results: what the box said and what
    // stayed in the list. Two answers are queued, used in turn by the open dialog and the error
    // box.
    void ErrorBox()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(QStringList, lastRow);
        QFETCH(int, rows);
        QFETCH(QString, where);
        TWindow window;
        window.Driver.Then(TModalDriver::AcceptFile(File(QStringLiteral("bad.dat"), bytes)))
            .Then(TModalDriver::ClickOk());
        window.Window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.Window));

        QCOMPARE(window.Driver.Kinds(), QStringList({QStringLiteral("QFileDialog"), QStringLiteral("QMessageBox")}));
        const TModalRecord& box = window.Driver.Records().at(1);
        QCOMPARE(box.Title, QStringLiteral("Quorvels"));
        QCOMPARE(box.Icon, QMessageBox::Critical);
        QCOMPARE(box.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box.ButtonTexts, QStringList{QStringLiteral("OK")});
        QCOMPARE(box.Text, text);
        QCOMPARE(box.Where, where);
        // The box comes up inside the first show, before the main window is visible. The wait
        // cursor has to be gone by then, since the user is now asked to click.
        QVERIFY(!box.MainWindowVisible);
        QVERIFY(!box.WaitCursor);
        // The error must not stop the start: once the box is closed, the window appears all the
        // same.
        QVERIFY(window.Window.isVisible());

        // The rows read before the error stay, the offending one last and current.
        TColorTableModel* model = window.Window.ColorTableModel();
        QCOMPARE(model->rowCount(), rows);
        // Without rows there is nothing to compare. lastRow is then an empty list, and indexing it
        // would run past its end.
        if (rows > 0) {
            for (int column = 0; column < 5; ++column)
                QCOMPARE(Cell(window.Window, rows - 1, column), lastRow[column]);
            // The row that failed is listed with its texts but has no colour, so its swatch value
            // is invalid. The rows before it must all have one, which shows that the error did not
            // undo them.
            QVERIFY(!Swatch(window.Window, rows - 1).isValid());
            for (int row = 0; row < rows - 1; ++row)
                QVERIFY(Swatch(window.Window, row).isValid());
            QCOMPARE(window.Window.ListView()->currentIndex().row(), rows - 1);
        }
    }

    void OffendingRowScrolledIntoView()
    {
        TWindow window;
        QByteArray bytes = ColorLines(300);
        // Nothing after the end line is read, so it has to come off before the bad line is added.
        // Otherwise the file would load without an error.
        bytes.chop(QByteArray("end\r\n").size());
        bytes += "bad # line\r\n";
        window.Driver.Then(TModalDriver::AcceptFile(File(QStringLiteral("long.dat"), bytes)))
            .Then(TModalDriver::ClickOk());
        window.Window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.Window));
        TListView* list = window.Window.ListView();
        // The good rows have the indexes 0 to 299, so the bad one is row 300, too far down to be
        // in view without scrolling.
        QCOMPARE(list->currentIndex().row(), 300);
        QVERIFY(list->viewport()->rect().contains(list->visualRect(list->currentIndex())));
    }

    // Each case gives what is thrown, the text it is made with and the full text expected in the
    // box. A closing dot is added to a message that has none, but not after "!" and not to an
    // empty message.
    void ExceptionKinds_data()
    {
        QTest::addColumn<TThrown>("thrown");
        QTest::addColumn<QString>("message"); // the value, the file name or the standard error's text
        QTest::addColumn<QString>("text");
        QTest::newRow("invalid file: ends in !, no dot") << TThrown::InvalidFile << QString()
                                                          << QStringLiteral("Keine gültige quorvels.dat !");
        QTest::newRow("conversion error gets a dot")
            << TThrown::NotAnInteger << QStringLiteral("1x") << QStringLiteral("'1x' ist kein gültiger Integerwert.");
        QTest::newRow("open error") << TThrown::CannotOpen << QStringLiteral("/daten/quorvels.dat")
                                    << QStringLiteral("Datei /daten/quorvels.dat kann nicht geöffnet werden. "
                                                      "Keine Berechtigung.");
        QTest::newRow("out of memory, ours") << TThrown::OutOfMemory << QString()
                                             << QStringLiteral("Zu wenig Arbeitsspeicher.");
        QTest::newRow("out of memory, the library's") << TThrown::BadAlloc << QString()
                                                      << QStringLiteral("Zu wenig Arbeitsspeicher.");
        QTest::newRow("other standard error") << TThrown::StandardError << QStringLiteral("kaputt")
                                              << QStringLiteral("kaputt.");
        QTest::newRow("empty message stays empty") << TThrown::StandardError << QString() << QString();
        // The box shows at most MaxErrorBoxLength characters, a cut marked.
        const QString cut = QStringLiteral("…");
        // Exactly MaxErrorBoxLength characters long. The "!" at the very end shows that the last
        // one is kept and not replaced by the mark.
        const QString full = QString(MaxErrorBoxLength - 1, QLatin1Char('a')) + QLatin1Char('!');
        QTest::newRow("long, at the limit, whole") << TThrown::ShownDirectly << full << full;
        // One character over the limit: the first MaxErrorBoxLength - 1 are kept, and the mark
        // takes the last place, so the result is exactly as long as allowed.
        QTest::newRow("one more, cut") << TThrown::ShownDirectly << full + QLatin1Char('b')
                                       << QString(MaxErrorBoxLength - 1, QLatin1Char('a')) + cut;
        // QString counts the emoji as two units, here at MaxErrorBoxLength - 2 and the position
        // after it. A cut that leaves one place for the mark would fall between the two, so the
        // whole emoji has to go and the text ends one unit below the limit.
        const QString split
            = QString(MaxErrorBoxLength - 2, QLatin1Char('a')) + QStringLiteral("\U0001F600") + QStringLiteral("bc");
        QTest::newRow("no half character") << TThrown::ShownDirectly << split
                                           << QString(MaxErrorBoxLength - 2, QLatin1Char('a')) + cut;
        QTest::newRow("1 MB") << TThrown::ShownDirectly << QString(1 << 20, QLatin1Char('x'))
                              << QString(MaxErrorBoxLength - 1, QLatin1Char('x')) + cut;
    }

    // Sends each kind of error through CallHandler, which catches what the handler throws and
    // shows it in the box. Only the direct case calls ShowErrorBox itself, to test the length
    // limit on a text no exception has changed.
    void ExceptionKinds()
    {
        QFETCH(TThrown, thrown);
        QFETCH(QString, message);
        QFETCH(QString, text);
        TWindow window;
        window.Window.show();
        // Waits for the window to be active, not just exposed, because the box takes the active
        // window as its owner and the last check depends on it.
        QVERIFY(QTest::qWaitForWindowActive(&window.Window));
        // Drops the record of the open dialog from the first show. Without this, Kinds() would
        // list that dialog before the message box.
        window.Driver.Clear();
        window.Driver.Then(TModalDriver::ClickOk());
        if (thrown == TThrown::ShownDirectly) {
            ShowErrorBox({message, {}});
        } else {
            CallHandler([&] {
                using Quorvels::TError;
                switch (thrown) {
                case TThrown::InvalidFile: throw TError(Quorvels::TErrorKind::InvalidFile);
                case TThrown::NotAnInteger: throw TError::NotAnInteger(message.toStdString(), Quorvels::TTextCodec());
                // The reason is passed without its dot; the box adds it, as the expected text
                // shows.
                case TThrown::CannotOpen: throw TError::CannotOpen(message.toStdString(), "Keine Berechtigung");
                case TThrown::OutOfMemory: throw TError(Quorvels::TErrorKind::OutOfMemory);
                case TThrown::BadAlloc: throw std::bad_alloc();
                case TThrown::StandardError: throw std::runtime_error(message.toStdString());
                // Cannot be reached, as the direct case is handled above. It is listed so that the
                // switch names every value of the enum.
                case TThrown::ShownDirectly: break;
                }
            });
        }
        QCOMPARE(window.Driver.Kinds(), QStringList{QStringLiteral("QMessageBox")});
        const TModalRecord& box = window.Driver.Records().constFirst();
        QCOMPARE(box.Text, text);
        // Only an error about a file says where; these come from no load.
        QCOMPARE(box.Where, thrown == TThrown::CannotOpen ? QStringLiteral("quorvels.dat") : QString());
        QCOMPARE(box.Title, QStringLiteral("Quorvels"));
        QCOMPARE(box.Icon, QMessageBox::Critical);
        QCOMPARE(box.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // Owned by the window that was active.
        QCOMPARE(box.Owner, &window.Window);
    }

    // The open dialog's types come from the names: a file is never opened to
    // sniff its content, so one without a known name stays a plain file
    // whatever its bytes, and a pipe nobody writes to does not block.
    void OpenDialogTypesFromNames()
    {
        TMainWindow form;
        auto* provider = dynamic_cast<TNameIconProvider*>(form.OpenDialog()->iconProvider());
        QVERIFY(provider);
        // The length has to be given because the data contains zero bytes; taken as a C string, it
        // would end at the first of them.
        const QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
        const QString unnamed = File(QStringLiteral("ohne-endung"), png);
        // The counter-check: Qt's database, which does read the content, takes this file for an
        // image. Without it, the comparisons below could also pass with bytes that nothing
        // recognises.
        QCOMPARE(QMimeDatabase().mimeTypeForFile(unnamed).name(), QStringLiteral("image/png"));
        QCOMPARE(provider->type(QFileInfo(unnamed)), provider->FileType(QStringLiteral("ohne-endung")));
        QVERIFY(provider->type(QFileInfo(unnamed)) != QMimeDatabase().mimeTypeForFile(unnamed).comment());
        // The opposite case: the content is plain text, but the name ends in .png, so the type
        // shown has to be that of an image.
        QCOMPARE(provider->type(QFileInfo(File(QStringLiteral("bild.png"), "kein Bild"))),
                 QMimeDatabase().mimeTypeForName(QStringLiteral("image/png")).comment());
        QCOMPARE(provider->type(QFileInfo(Folder.Path())), TNameIconProvider::FolderType());
        QVERIFY(!provider->icon(QFileInfo(unnamed)).isNull());
#ifndef _WIN32
        // Opening a pipe for reading waits until something opens it for writing. If the provider
        // opened the file, this test would hang here instead of failing. mkfifo is a POSIX call,
        // hence the condition around this part.
        const QString pipe = Folder.FilePath(QStringLiteral("pipe"));
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(!provider->type(QFileInfo(pipe)).isEmpty());
        QVERIFY(!provider->icon(QFileInfo(pipe)).isNull());
#endif
    }

    // The open dialog shows Qt's own icons for each kind, whether taken over
    // from the dialog's first provider or looked up later.
    void OpenDialogIconsAreQtsOwn_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("computer") << int(QFileIconProvider::Computer);
        QTest::newRow("drive") << int(QFileIconProvider::Drive);
        QTest::newRow("folder") << int(QFileIconProvider::Folder);
        QTest::newRow("file") << int(QFileIconProvider::File);
    }

    void OpenDialogIconsAreQtsOwn()
    {
        // The kind travels as an int, since the column then needs no meta-type for Qt's enum, and
        // is cast back on the next line.
        QFETCH(int, type);
        const auto kind = static_cast<QFileIconProvider::IconType>(type);
        TMainWindow form;
        const QAbstractFileIconProvider* provider = form.OpenDialog()->iconProvider();
        QVERIFY(dynamic_cast<const TNameIconProvider*>(provider));
        // Icons cannot be compared with each other, so both sides are drawn at the same size and
        // compared as images.
        const QImage shown = provider->icon(kind).pixmap(16).toImage();
        // Two null images are equal, so without this check a provider that had no icon at all
        // could pass.
        QVERIFY(!shown.isNull());
        QCOMPARE(shown, QFileIconProvider().icon(kind).pixmap(16).toImage());
    }

    // Icons taken over from another provider stay those first taken.
    void AdoptedIconsKeepTheFirst()
    {
        // A provider whose icons are all one plain colour, so that a single pixel tells which
        // provider an icon came from.
        class TPlainProvider : public QAbstractFileIconProvider {
        public:
            explicit TPlainProvider(Qt::GlobalColor color) : Color(color) {}
            QIcon icon(IconType) const override
            {
                QPixmap pixmap(16, 16);
                pixmap.fill(Color);
                return QIcon(pixmap);
            }
            Qt::GlobalColor Color;
        };
        TNameIconProvider provider;
        provider.AdoptIcons(TPlainProvider(Qt::red), {QFileIconProvider::Folder});
        // The folder is offered a second time and must stay red; the drive is new and must be
        // taken in blue. A call is thus not refused as a whole because one of its kinds is already
        // known.
        provider.AdoptIcons(TPlainProvider(Qt::blue), {QFileIconProvider::Folder, QFileIconProvider::Drive});
        QCOMPARE(provider.icon(QFileIconProvider::Folder).pixmap(16).toImage().pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(provider.icon(QFileIconProvider::Drive).pixmap(16).toImage().pixelColor(0, 0), QColor(Qt::blue));
        // Asking for the icon of a folder on disk has to lead to the same adopted icon as asking
        // for the folder kind.
        QCOMPARE(provider.icon(QFileInfo(Folder.Path())).pixmap(16).toImage().pixelColor(0, 0), QColor(Qt::red));
    }

    // Escape cancels the open dialog at once, also while the name field's
    // completion list is open after typing a folder.
    void EscapeCancelsWithTheCompletionOpen()
    {
        TMainWindow form;
        TOpenDialog* open = form.OpenDialog();
        // show() returns at once, where exec() would block until the dialog is closed and leave
        // the test no chance to send keys.
        open->show();
        QVERIFY(QTest::qWaitForWindowExposed(open));
        auto* edit = open->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit && edit->completer());
        edit->clear();
        QTest::keyClicks(edit, QDir::rootPath());
        QWidget* popup = edit->completer()->popup();
        QTRY_VERIFY(popup->isVisible());
        // The key goes to the popup, because an open completion list is what receives the
        // keyboard. One Escape has to close both the list and the dialog, and the checks below do
        // not wait for it.
        QTest::keyClick(popup, Qt::Key_Escape);
        QVERIFY(!popup->isVisible());
        QVERIFY(!open->isVisible());
        QCOMPARE(open->result(), int(QDialog::Rejected));
    }

    // A name typed while the completion list shows and confirmed with Return:
    // the dialog takes the file, and the list goes with the dialog.
    void ReturnWithTheCompletionOpen()
    {
        const QString path = File(QStringLiteral("quorvels.dat"), "col\n1,2,3 # a\n");
        TMainWindow form;
        TOpenDialog* open = form.OpenDialog();
        // The file name is typed without a folder, so the dialog has to stand in the test's folder
        // for the completion and the result to find it.
        open->setDirectory(Folder.Path());
        open->show();
        QVERIFY(QTest::qWaitForWindowExposed(open));
        auto* edit = open->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit && edit->completer());
        // The completion offers only what the file model's thread has listed
        // by the time a key is typed; on a busy machine that can be later.
        const auto* files = open->findChild<QFileSystemModel*>();
        QVERIFY(files);
        QTRY_VERIFY_WITH_TIMEOUT(files->index(path).isValid(), 20000);
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("quorv"));
        QWidget* popup = edit->completer()->popup();
        QTRY_VERIFY(popup->isVisible());
        // The rest of the name is sent to the open list, which has to pass it on to the field:
        // "quorv" and "els.dat" together make quorvels.dat. selectedFiles() below shows whether
        // the letters arrived.
        QTest::keyClicks(popup, QStringLiteral("els.dat"));
        QTest::keyClick(popup, Qt::Key_Return);
        QTRY_VERIFY(!open->isVisible());
        QCOMPARE(open->result(), int(QDialog::Accepted));
        QCOMPARE(open->selectedFiles(), QStringList{path});
        QVERIFY(!popup->isVisible());
    }

    // The dialog's sizes and dates are German like its texts, whatever the
    // system's locale (this test runs under LANG=C.UTF-8).
    void OpenDialogSizesAndDatesInGerman()
    {
        QVERIFY(QDir(Folder.Path()).mkpath(QStringLiteral("details/ordner")));
        // 15470 bytes divided by 1024 are 15.107, which the list has to show as "15,11 KiB", with
        // a comma. The content does not matter, as the file is not loaded.
        const QString path = File(QStringLiteral("details/quorvels.dat"), QByteArray(15470, '#'));
        QFile file(path);
        // Opened for reading and writing, so that the content stays. Opening it for writing alone
        // would empty it, and the size checked below would be 0.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime(QDate(2026, 12, 30), QTime(10, 5)), QFileDevice::FileModificationTime));
        file.close();
        TMainWindow form;
        TOpenDialog* open = form.OpenDialog();
        open->setDirectory(Folder.FilePath(QStringLiteral("details")));
        open->show();
        QVERIFY(QTest::qWaitForWindowExposed(open));
        const auto* view = open->findChild<QTreeView*>(QStringLiteral("treeView"));
        const auto* files = open->findChild<QFileSystemModel*>();
        QVERIFY(view && files);
        // What the list shows of the file model's entry.
        const auto* shown = qobject_cast<const QAbstractProxyModel*>(view->model());
        // Finds the entry in the file model by its path, takes it through the proxy model if the
        // view has one, and only then moves to the column. Column 1 holds the size and column 3
        // the date of the last change.
        const auto cell = [&](const QString& name, int column) {
            const QModelIndex entry = files->index(Folder.FilePath(name));
            return (shown ? shown->mapFromSource(entry) : entry).siblingAtColumn(column).data().toString();
        };
        // The file model reads the folder in a thread of its own.
        QTRY_COMPARE_WITH_TIMEOUT(cell(QStringLiteral("details/quorvels.dat"), 1), QStringLiteral("15,11 KiB"), 20000);
        QCOMPARE(cell(QStringLiteral("details/quorvels.dat"), 3), QStringLiteral("30.12.26 10:05"));
        // A folder shows no size. This needs no wait of its own: the folder was read together with
        // the file checked above.
        QCOMPARE(cell(QStringLiteral("details/ordner"), 1), QString());
        open->reject();
    }

    // A colour file with a 1 MB value: the box cuts the value in its middle and
    // keeps the message's words, and says where the value is.
    void HugeValueInAFile()
    {
        const QByteArray value = "1" + QByteArray(1 << 20, '7') + "9";
        TWindow window;
        window.Driver
            .Then(TModalDriver::AcceptFile(File(QStringLiteral("huge.dat"), "col\n# first\n" + value + ",2,3 # x\n")))
            .Then(TModalDriver::ClickOk());
        window.Window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.Window));
        QCOMPARE(window.Driver.Kinds(), QStringList({QStringLiteral("QFileDialog"), QStringLiteral("QMessageBox")}));
        const TModalRecord& box = window.Driver.Records().at(1);
        // The 34 characters are the 33 of the message around the value, its quotes and dot
        // included, and the mark for the cut. The rest is shared between the value's start and
        // end. Each half holds one marker digit, 1 or 9, and so half - 1 sevens.
        const qsizetype half = (MaxErrorBoxLength - 34) / 2;
        QCOMPARE(box.Text, QStringLiteral("'1") + QString(half - 1, QLatin1Char('7')) + QStringLiteral("…")
                               + QString(half - 1, QLatin1Char('7')) + QStringLiteral("9' ist kein gültiger Integerwert."));
        // An odd remainder loses one character in the division by two, so the text may be one
        // shorter than the limit but not longer.
        QVERIFY(box.Text.size() <= MaxErrorBoxLength);
        QCOMPARE(box.Where, QStringLiteral("huge.dat, Zeile 3"));
        // A run of digits has no blank to wrap at, yet the whole text stays in view.
        QVERIFY(box.TextFits);
        // The only row is the failed one: it stays in the list, as after any other conversion
        // error.
        QCOMPARE(window.Window.ColorTableModel()->rowCount(), 1);
    }

    // The focus frame goes around the whole current row, whichever cell was
    // made current.
    void FocusFrameAroundTheRow_data()
    {
        QTest::addColumn<int>("column");
        QTest::newRow("number") << 0;
        QTest::newRow("green") << 2;
        QTest::newRow("comment") << 4;
    }

    // Takes a picture of the list with focus and one without, and collects the pixels that differ.
    // What is left is the focus frame, whose position can then be compared with the row.
    void FocusFrameAroundTheRow()
    {
        QFETCH(int, column);
        TWindow window;
        window.Driver.Then(TModalDriver::AcceptFile(File(QStringLiteral("focus.dat"), ColorLines(10))));
        window.Window.show();
        // A widget can only have the focus in an active window, so being exposed would not be
        // enough for the hasFocus() check below.
        QVERIFY(QTest::qWaitForWindowActive(&window.Window));
        TListView* list = window.Window.ListView();
        list->setFocus();
        QVERIFY(list->hasFocus());
        // Current but not selected, so the frame is all that focus changes.
        list->selectionModel()->setCurrentIndex(window.Window.ColorTableModel()->index(3, column),
                                                QItemSelectionModel::NoUpdate);
        const QImage focused = list->viewport()->grab().toImage();
        list->clearFocus();
        const QImage unfocused = list->viewport()->grab().toImage();
        QCOMPARE(focused.size(), unfocused.size());
        // Starts empty and grows to the smallest rectangle around every pixel that differs, so one
        // stray pixel outside the row is enough to fail the test.
        QRect changed;
        for (int y = 0; y < focused.height(); ++y)
            for (int x = 0; x < focused.width(); ++x)
                if (focused.pixel(x, y) != unfocused.pixel(x, y))
                    changed |= QRect(x, y, 1, 1);
        const QRect row = list->RowRect(3);
        QCOMPARE(row.left(), 0);
        QCOMPARE(row.width(), 60 + 45 + 45 + 45 + 300);
        QVERIFY2(!changed.isEmpty(), "no focus frame drawn");
        QVERIFY2(row.contains(changed), qPrintable(QStringLiteral("frame outside the row: %1,%2 %3x%4")
                                                        .arg(changed.x()).arg(changed.y())
                                                        .arg(changed.width()).arg(changed.height())));
        // From the first column's start to the last column's end.
        QVERIFY(changed.left() <= row.left() + 1);
        QVERIFY(changed.right() >= row.right() - 1);
    }

    // The position is the length of the text before the tabs plus the tabs: "# 0 black" has 9
    // characters, so with four tabs the second part starts at 13.
    void CommentTabStops_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position"); // of the character after the tabs
        QTest::addColumn<QString>("before"); // the text before the tabs
        QTest::addColumn<int>("tabs");
        QTest::newRow("game's style: four tabs") << QStringLiteral("# 0 black\t\t\t\tblack") << 13
                                                 << QStringLiteral("# 0 black") << 4;
        QTest::newRow("leading tab") << QStringLiteral("\tx") << 1 << QString() << 1;
        QTest::newRow("two tabs") << QStringLiteral("# a\t\tb") << 5 << QStringLiteral("# a") << 2;
    }

    void CommentTabStops()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(QString, before);
        QFETCH(int, tabs);
        TMainWindow form;
        const QFont font = form.ListView()->font();
        const qreal stop = TCommentDelegate::TabStopDistance(font);
        QCOMPARE(stop, 8 * QFontMetricsF(font).averageCharWidth());
        QVERIFY(stop > 0);
        // Each tab goes on to the next stop behind the text before it.
        const qreal width = QFontMetricsF(font).horizontalAdvance(before);
        // With stops every 48 pixels and a text 50 wide, one stop is already passed, so four tabs
        // lead to (1 + 4) * 48 = 240. A text that ends exactly on a stop still moves on to the
        // next one.
        const qreal expected = (std::floor(width / stop) + tabs) * stop;
        QVERIFY2(std::abs(TCommentDelegate::TextX(text, position, font) - expected) < 1,
                 qPrintable(QStringLiteral("%1 instead of %2").arg(TCommentDelegate::TextX(text, position, font))
                                .arg(expected)));
    }

    // The room is given in the laid-out width of the text itself (of its first
    // thousand characters), in the list's font here, so the cases hold for any font.
    void CommentFitted_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("room"); // times the text's own width with its tabs
        QTest::addColumn<bool>("cut");
        const QString tabs = QStringLiteral("# 0 black\t\t\t\tblack");
        QTest::newRow("just fits, with its tabs") << tabs << 1.01 << false;
        QTest::newRow("fits with room to spare") << tabs << 1.5 << false;
        QTest::newRow("too long, cut at the end")
            << QStringLiteral("# 12 a rather long name\t\t\t\tand a long second part") << 0.6 << true;
        QTest::newRow("tabs push the rest out") << QStringLiteral("# 1\t\t\t\t\t\t\t\t\t\t\t\tx") << 0.9 << true;
        QTest::newRow("a whole huge line") << QString(1 << 20, QLatin1Char('w')) << 0.5 << true;
        // Hebrew runs from right to left inside a line that starts from the left. The end of the
        // kept text is then not its rightmost point, so a cut judged by that end alone could stick
        // out of the column.
        QTest::newRow("cut in a Hebrew name") << QStringLiteral("# 2 police car blue\t\t\t\tכחול משטרה ישראלית") << 0.9
                                              << true;
        QTest::newRow("Hebrew first") << QStringLiteral("# כחול משטרה ישראלית כחול משטרה ישראלית כחול משטרה") << 0.6 << true;
    }

    void CommentFitted()
    {
        QFETCH(QString, text);
        QFETCH(qreal, room);
        QFETCH(bool, cut);
        TMainWindow form;
        const QFont font = form.ListView()->font();
        const QString measured = text.left(1000);
        const qreal width = room * TCommentDelegate::TextWidth(measured, font);
        const QString fitted = TCommentDelegate::FittedText(text, font, width);
        // None of the sample texts ends in the mark itself, so finding it at the end means that
        // the text was cut.
        QCOMPARE(fitted.endsWith(QStringLiteral("…")), cut);
        if (!cut) {
            QCOMPARE(fitted, text);
            return;
        }
        // The start of the text, whole, then the mark; all of it in the room.
        QVERIFY(!fitted.isEmpty());
        QVERIFY(text.startsWith(fitted.chopped(1)));
        QVERIFY(TCommentDelegate::TextX(fitted, static_cast<int>(fitted.size()), font) <= width);
        // Checked besides the position of the end, because with text in both directions the whole
        // line can be wider than the place where its last character ends.
        QVERIFY(TCommentDelegate::TextWidth(fitted, font) <= width);
        // Nothing more of the text would still fit.
        const QString more = text.left(fitted.size()) + QStringLiteral("…");
        QVERIFY(TCommentDelegate::TextWidth(more, font) > width);
    }

    // The list draws a comment with its tabs at the column's stops: in a
    // column wide enough for it, the second part ends where the layout puts it.
    void CommentColumnPainted()
    {
        const QString comment = QStringLiteral("# 0 black\t\t\t\tblack");
        TWindow window;
        window.Driver.Then(TModalDriver::AcceptFile(
            File(QStringLiteral("tabs.dat"), "col\n0,0,0\t" + comment.toUtf8() + "\n")));
        window.Window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.Window));
        TListView* list = window.Window.ListView();
        QVERIFY(qobject_cast<TCommentDelegate*>(list->itemDelegateForColumn(4)));
        QCOMPARE(window.Window.ColorTableModel()->index(0, 4).data().toString(), comment);
        // A column that holds the comment with room to spare in this font.
        const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        // The distance from the cell's left edge to where the comment's last character has to end:
        // the margin plus the position the delegate calculates from the tab stops.
        const qreal end = margin + TCommentDelegate::TextX(comment, static_cast<int>(comment.size()), list->font());
        // The 20 extra pixels make sure that the comment is not shortened, and leave a strip at
        // the right that the last check expects to be empty.
        list->setColumnWidth(4, qMax(list->columnWidth(4), static_cast<int>(std::ceil(end)) + 2 * margin + 20));
        // And a window wide enough to show that column whole.
        const int needed = list->columnViewportPosition(4) + list->columnWidth(4) - list->viewport()->width();
        if (needed > 0)
            window.Window.resize(window.Window.width() + needed, window.Window.height());
        // The viewport takes its new size only when the resize has been handled, so the check is
        // repeated until then.
        QTRY_VERIFY(list->columnViewportPosition(4) + list->columnWidth(4) <= list->viewport()->width());

        const QImage image = list->viewport()->grab().toImage();
        const QRect cell = list->visualRect(window.Window.ColorTableModel()->index(0, 4));
        const QColor base = list->palette().color(QPalette::Base);
        // Becomes the rightmost pixel that differs from the background. It stays -1 if nothing was
        // drawn, and the check below then fails.
        int right = -1;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (image.pixelColor(x, y) != base)
                    right = qMax(right, x);
        // The ink of the last character lies between its start and its end.
        const qreal last = margin + TCommentDelegate::TextX(comment, static_cast<int>(comment.size()) - 1, list->font());
        QVERIFY2(right > cell.left() + last && right <= cell.left() + end + 1,
                 qPrintable(QStringLiteral("text ends at %1, not in %2..%3")
                                .arg(right).arg(cell.left() + last).arg(cell.left() + end)));
        QVERIFY(right < cell.right() - 10);
    }

    // The row with 0,255,256 has a blue value one above a byte. In the swatch number it lands
    // above the lowest 24 bits, which do not count as colour, so 0,255,0 is left and the swatch is
    // pure green.
    void Swatches_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QColor>("color"); // invalid: nothing painted
        QTest::newRow("red") << 0 << QColor(255, 0, 0);
        QTest::newRow("dark blue") << 1 << QColor(10, 20, 200);
        QTest::newRow("white is transparent") << 2 << QColor();
        QTest::newRow("high bits are no colour") << 3 << QColor(0, 255, 0);
        QTest::newRow("failed row has none") << 4 << QColor();
    }

    // Paints the list and counts pixels inside the swatch's rectangle. The last line of the file
    // is faulty on purpose, so the error box also needs an answer.
    void Swatches()
    {
        QFETCH(int, row);
        QFETCH(QColor, color);
        TWindow window;
        window.Driver
            .Then(TModalDriver::AcceptFile(File(QStringLiteral("swatches.dat"),
                                                "col\n255,0,0 # a\n10,20,200 # b\n255,255,255 # c\n"
                                                "0,255,256 # d\n0,0,x # e\n")))
            .Then(TModalDriver::ClickOk());
        window.Window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.Window));
        TListView* list = window.Window.ListView();
        // A background no swatch of this file has, so white shows as missing.
        const QColor base(30, 160, 90);
        QPalette listPalette = list->palette();
        listPalette.setColor(QPalette::Base, base);
        list->setPalette(listPalette);
        // After the failed load the offending row is current. Its highlight would cover the
        // background the test looks for, so selection and current row are removed before the
        // picture is taken.
        list->clearSelection();
        list->setCurrentIndex(QModelIndex());

        const QImage image = list->viewport()->grab().toImage();
        // Describes the cell as a view does when it paints, so that the delegate can say where the
        // swatch goes. The test then does not have to work out the position itself.
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.widget = list;
        option.rect = list->visualRect(window.Window.ColorTableModel()->index(row, 0));
        option.decorationAlignment = Qt::AlignCenter;
        option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        const QRect swatch = window.Window.SwatchDelegate()->SwatchRect(option, window.Window.ColorTableModel()->index(row, 0));
        QCOMPARE(swatch.size(), QSize(16, 16));
        // The swatch has 16 * 16 = 256 pixels. A painted one has all of them in its colour and
        // none in the background's; for white and for the failed row it is the other way round. A
        // swatch shifted or too small would give a mixed count.
        int matching = 0;
        int background = 0;
        for (int y = swatch.top(); y <= swatch.bottom(); ++y)
            for (int x = swatch.left(); x <= swatch.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                matching += color.isValid() && pixel == color;
                background += pixel == base;
            }
        QCOMPARE(matching, color.isValid() ? 256 : 0);
        QCOMPARE(background, color.isValid() ? 0 : 256);
    }

    // The tester is attached before the first show, so it also follows the change from an empty
    // model to the first six rows, and reports any signal or index that breaks Qt's rules for
    // models as a test failure.
    void ModelTester()
    {
        TWindow window;
        window.Driver.Then(TModalDriver::AcceptFile(File(QStringLiteral("model.dat"), SampleFile)));
        QAbstractItemModelTester tester(window.Window.ColorTableModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        window.Window.show();
        QCOMPARE(window.Window.ColorTableModel()->rowCount(), 6);
        // A failed load and a smaller one, each a reset the tester follows.
        File(QStringLiteral("model.dat"), "col\n1,2,3 # a\n1 # b\n");
        window.Driver.Then(TModalDriver::ClickOk());
        // LoadFile() reads again the path chosen in the dialog, whose content was replaced just
        // before. CallHandler turns the error of the faulty second line into the box that the
        // queued click closes; the failed row still counts, which makes two rows.
        CallHandler([&] { window.Window.LoadFile(); });
        QCOMPARE(window.Window.ColorTableModel()->rowCount(), 2);
        File(QStringLiteral("model.dat"), ColorLines(1));
        CallHandler([&] { window.Window.LoadFile(); });
        QCOMPARE(window.Window.ColorTableModel()->rowCount(), 1);
        // The flags must not include editing, which fits the list's own setting of no edit
        // triggers.
        QCOMPARE(window.Window.ColorTableModel()->flags(window.Window.ColorTableModel()->index(0, 0)),
                 Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren);
    }
};

// The program has its own main because SetUpApplication must have run before the first test:
// initTestCase already expects German texts. The application is created first and so destroyed
// last, after the test object. The return value is 0 only if no test failed.
int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    SetUpApplication(application);
    TMainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MainWindowTest.moc"
