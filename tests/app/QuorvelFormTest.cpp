// The main window and its start-up: settings, first show, rows and swatches,
// the error box.

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <new>
#include <stdexcept>

#include "ApplicationSetup.h"
#include "ErrorBox.h"
#include "Exception.h"
#include "QuorvelUnit.h"
#include "TColorDialog.h"
#include "TColorTableModel.h"
#include "TListView.h"
#include "TModalDriver.h"
#include "TOpenDialog.h"
#include "TSwatchDelegate.h"
#include "TestFiles.h"

namespace {

// The window under test with the driver for its dialogs.
struct TWindow {
    // Form has to be declared before Driver, because the driver's initializer takes its address.
    // Members go in reverse order, so the driver and its polling timer are gone before the window
    // is.
    TQuorvelForm Form;
    TModalDriver Driver{&Form};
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

QString Cell(const TQuorvelForm& form, int row, int column)
{
    return form.ColorTableModel()->index(row, column).data().toString();
}

// Returns the bare QVariant and not a number, so a caller can tell a row without a swatch (an
// invalid variant) from a black one, whose value is 0.
QVariant Swatch(const TQuorvelForm& form, int row)
{
    return form.ColorTableModel()->index(row, 0).data(TColorTableModel::SwatchRole);
}

} // namespace

// QTest runs the private slots as tests, and a slot with the suffix _data fills the table whose
// rows the slot of the plain name is then run on. Each test builds its own form, so what the tests
// share is the temporary folder and the current directory. Most of them queue the answers to the
// dialogs first, then show the form and compare the list and the driver's records.
class TQuorvelFormTest : public QObject {
    Q_OBJECT

    QTemporaryDir Folder;

    // An existing file of the same name is truncated and written anew. ModelTester relies on this
    // to change the content behind a path the form has already loaded.
    QString File(const QString& name, const QByteArray& bytes) { return WriteColorFile(Folder.filePath(name), bytes); }

private slots:
    // Runs once before the first test. A failed QVERIFY in here makes QTest skip the tests, so
    // none of them has to check the folder again.
    void initTestCase()
    {
        QVERIFY(Folder.isValid());
        // The tests start in a folder without a quorvels.dat of its own.
        QVERIFY(QDir::setCurrent(Folder.path()));
    }

    // The form is not shown here, so what is checked must be in place after construction alone.
    // This also keeps the file dialog of the first show away, which is why the test needs no
    // driver.
    void WindowSettings()
    {
        TQuorvelForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Quorvels"));
        QCOMPARE(form.size(), QSize(520, 419));
        // Centred on the screen, up to the rounding of an odd height.
        QVERIFY((form.geometry().center() - form.screen()->geometry().center()).manhattanLength() <= 1);
        QCOMPARE(form.font().family(), QStringLiteral("Tahoma"));
        // pixelSize() is -1 for a font set in points, so this also checks that the size is given
        // in pixels and does not follow the screen's resolution.
        QCOMPARE(form.font().pixelSize(), 11);
        QCOMPARE(form.palette().color(QPalette::Window), form.palette().color(QPalette::Button));
        QVERIFY(form.autoFillBackground());

        TListView* list = form.QuorvelListView;
        QCOMPARE(list->objectName(), QStringLiteral("QuorvelListView"));
        QCOMPARE(list->model(), form.ColorTableModel());
        QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!list->isSortingEnabled());
        QVERIFY(!list->isSortingEnabled());
        QVERIFY(!list->showGrid());
        QVERIFY(list->verticalHeader()->isHidden());
        // Uniform row heights, tall enough for the swatch.
        QCOMPARE(list->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        // 16 is the edge of the swatch that Swatches measures, so a lower row would cut it off.
        QVERIFY(list->verticalHeader()->defaultSectionSize() >= 16);
        // With the list as focus proxy, focus given to the form ends up in the list, and its keys
        // work without a click.
        QCOMPARE(form.focusProxy(), list);
        // The swatch delegate does not exist yet at this point. FirstShow checks that it is there
        // once the form has been shown.
        QCOMPARE(form.SwatchList(), nullptr);

        TOpenDialog* open = form.QuorvelOpenDialog;
        // A bare name, relative to the current directory, until the user confirms a file. After
        // that the field holds the full path, as FirstShow checks.
        QCOMPARE(open->FileName, QStringLiteral("quorvels.dat"));
        QCOMPARE(open->fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(open->acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(open->nameFilters(),
                 QStringList({QStringLiteral("quorvels.dat (quorvels.dat)"), QStringLiteral("Alle Dateien (*)")}));
        // The combo box shows the labels only; the first one is chosen.
        QCOMPARE(open->selectedNameFilter(), QStringLiteral("quorvels.dat"));
        QVERIFY(open->testOption(QFileDialog::HideNameFilterDetails));
        // The driver finds dialogs through QApplication::activeModalWidget() and types into their
        // child widgets. A native dialog offers neither, so the tests that load a file depend on
        // this option.
        QVERIFY(open->testOption(QFileDialog::DontUseNativeDialog));
        // No title of our own: the toolkit names it after its purpose, in German.
        QCOMPARE(open->windowTitle(), QStringLiteral("Öffnen"));

        TColorDialog* color = form.QuorvelColorDialog;
        // Colours are held as one number with red in the lowest byte, so 0 is black.
        QCOMPARE(color->Color, 0u);
        QVERIFY(color->testOption(QColorDialog::DontUseNativeDialog));
        QVERIFY(!color->testOption(QColorDialog::NoButtons));
        QVERIFY(!color->testOption(QColorDialog::ShowAlphaChannel));
    }

    // The widths add up to 60 + 3 * 45 + 300 = 495 pixels, which is less than the 520 of the
    // window.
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
        TQuorvelForm form;
        // Checking the count along with the five data rows ensures that no column is left
        // untested.
        QCOMPARE(form.QuorvelListView->horizontalHeader()->count(), 5);
        QCOMPARE(form.ColorTableModel()->headerData(column, Qt::Horizontal).toString(), header);
        QCOMPARE(form.QuorvelListView->columnWidth(column), width);
    }

    // SampleFile gives six rows: the blank line and the line with only a remark add none, and the
    // line after "end" is no longer read. Cancelling leaves the list empty.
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
        // Queued before show(), because the dialog comes up while the form is being shown. With an
        // empty queue the driver would reject it.
        window.Driver.Then(confirm ? TModalDriver::AcceptFile(path) : TModalDriver::Reject());
        window.Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.Form));

        // Comparing the whole list of kinds also rules out an error box after the load, on
        // confirming as well as on cancelling.
        QCOMPARE(window.Driver.Kinds(), QStringList{QStringLiteral("QFileDialog")});
        const TModalRecord& dialog = window.Driver.Records().constFirst();
        // The user is asked for the file before the main window appears.
        QVERIFY(!dialog.MainWindowVisible);
        QCOMPARE(dialog.FileName, QStringLiteral("quorvels.dat"));
        QVERIFY(dialog.ButtonTexts.contains(QStringLiteral("Öffnen")));
        QVERIFY(dialog.ButtonTexts.contains(QStringLiteral("Abbrechen")));
        // The delegate is made in both cases, so a cancelled dialog still leaves a list that can
        // paint swatches later.
        QVERIFY(window.Form.SwatchList() != nullptr);
        QCOMPARE(window.Form.QuorvelListView->itemDelegateForColumn(0), window.Form.SwatchList());
        QCOMPARE(window.Form.ColorTableModel()->rowCount(), rows);
        // Only a confirmed dialog changes the name. Cancelling keeps the default, so the next
        // attempt would start from it again.
        QCOMPARE(window.Form.QuorvelOpenDialog->FileName, confirm ? path : QStringLiteral("quorvels.dat"));
    }

    void NoSecondDialog()
    {
        TWindow window;
        int shows = 0;
        // Counts the Show events the form receives. It is declared after the window and therefore
        // destroyed first, and QObject removes a destroyed filter from the object it watches.
        struct TShowCounter : QObject {
            int& Count;
            explicit TShowCounter(int& count) : Count(count) {}
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::Show)
                    ++Count;
                // False passes the event on to the form. True would swallow it, and the form would
                // not react to being shown.
                return false;
            }
        } counter(shows);
        window.Form.installEventFilter(&counter);
        window.Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.Form));
        // No action was queued, so the driver recorded the dialog and rejected it. This is the
        // count that must not grow below.
        QCOMPARE(window.Driver.Records().size(), 1);

        window.Form.hide();
        window.Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.Form));
        window.Form.showMinimized();
        QCoreApplication::processEvents();
        window.Form.showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(&window.Form));
        // Without a second Show event the last comparison would prove nothing, so the test first
        // makes sure that the form was really shown again.
        QVERIFY(shows >= 2);
        QCOMPARE(window.Driver.Records().size(), 1);
    }

    // The swatch number is blue, green, red from the high byte to the low one. For 12,34,56, which
    // is 0C, 22, 38 in hex, that gives 0x38220C.
    void Rows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<uint>("swatch");
        QTest::newRow("black") << 0 << QStringList{"0", "0", "0", "0", "# schwarz"} << 0x000000u;
        // Blanks and tabs around the numbers go, and so does the blank at the end of the comment.
        // The comma in the comment stays, as it separates no number.
        QTest::newRow("blanks and tabs trimmed")
            << 1 << QStringList{"1", "255", "0", "0", "# rot, hell"} << 0x0000FFu;
        // This comment and the next one come from the same file in different encodings, so the
        // encoding cannot be chosen once for the whole file: one of the two would come out wrong.
        QTest::newRow("Windows-1252 comment") << 2 << QStringList{"2", "255", "255", "255", "# weiß"} << 0xFFFFFFu;
        QTest::newRow("UTF-8 comment") << 3 << QStringList{"3", "12", "34", "56", "# grün in UTF-8"} << 0x38220Cu;
        // The cells keep the text as written, while the swatch uses the value. The prefixes $, x
        // and 0X all mean hex, so the bytes are 10, 20, 30 and the swatch is 0x302010.
        QTest::newRow("texts as in the file") << 4 << QStringList{"4", "$10", "x20", "0X30", "# hex"} << 0x302010u;
        QTest::newRow("comment keeps its #") << 5 << QStringList{"5", "0", "0", "0", "#x"} << 0x000000u;
    }

    void Rows()
    {
        QFETCH(int, row);
        QFETCH(QStringList, texts);
        QFETCH(uint, swatch);
        TWindow window;
        window.Driver.Then(TModalDriver::AcceptFile(File(QStringLiteral("rows.dat"), SampleFile)));
        window.Form.show();
        // Compared right after show() without waiting: the dialog and the load are both finished
        // by the time show() returns.
        QCOMPARE(window.Form.ColorTableModel()->rowCount(), 6);
        for (int column = 0; column < 5; ++column)
            QCOMPARE(Cell(window.Form, row, column), texts[column]);
        QCOMPARE(Swatch(window.Form, row).value<uint>(), swatch);
        // One record means the file dialog alone, so none of these spellings led to an error box.
        QVERIFY(window.Driver.Records().size() == 1);
    }

    // Nothing in the file names its code page, and Rows expects Windows-1252 in the same process,
    // so the reader has to decide by the bytes themselves. Under Windows-1252 the first letter of
    // the first comment would come out as a multiplication sign.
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
        window.Form.show();
        QCOMPARE(window.Form.ColorTableModel()->rowCount(), 4);
        const QStringList comments{QStringLiteral("# Черный"), QStringLiteral("# Белый"),
                                   QStringLiteral("# Голубой полицейский"), QStringLiteral("# Темно-красный")};
        for (int row = 0; row < comments.size(); ++row)
            QCOMPARE(Cell(window.Form, row, 4), comments[row]);
    }

    // lastRow holds the five cells of the row the load stopped at, and rows counts that row too.
    // Messages that end in an exclamation mark are shown unchanged, others get a dot.
    void ErrorBox_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lastRow");
        QTest::addColumn<int>("rows");
        QTest::newRow("no col line, no dot added")
            << QByteArray("1,2,3 # x\r\n") << QStringLiteral("Keine gültige quorvels.dat !") << QStringList() << 0;
        // The third line has no comma, so it lacks texts: 7 lands in red and the comment in green.
        // It still counts as row 2, and the line after it is not read, which makes three rows.
        QTest::newRow("too few texts keeps the rows before")
            << QByteArray("col\n1,2,3 # a\n4,5,6 # b\n7 # c\n8,9,10 # d\n")
            << QStringLiteral("Keine gültige quorvels.dat !") << QStringList{"2", "7", "# c", "", ""} << 3;
        // The line splits into all its texts, so the row is complete. The load fails only at
        // turning 1x into a number.
        QTest::newRow("conversion error gets a dot")
            << QByteArray("col\n1,2,3 # a\n1x,2,3 # b\n")
            << QStringLiteral("'1x' ist kein gültiger Integerwert.") << QStringList{"1", "1x", "2", "3", "# b"} << 2;
        // With a single comma the second text runs on to "1,2" and the comment moves one column to
        // the left, leaving the last cell empty. Red converts, so the message names the green
        // text.
        QTest::newRow("one comma: blue holds it")
            << QByteArray("col\n1,2 # a\n") << QStringLiteral("'1,2' ist kein gültiger Integerwert.")
            << QStringList{"0", "1", "1,2", "# a", ""} << 1;
    }

    void ErrorBox()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(QStringList, lastRow);
        QFETCH(int, rows);
        TWindow window;
        // Each dialog takes one action from the front of the queue, so the order has to be that of
        // the dialogs: first the file, then the error box.
        window.Driver.Then(TModalDriver::AcceptFile(File(QStringLiteral("bad.dat"), bytes)))
            .Then(TModalDriver::ClickOk());
        window.Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.Form));

        QCOMPARE(window.Driver.Kinds(), QStringList({QStringLiteral("QFileDialog"), QStringLiteral("QMessageBox")}));
        const TModalRecord& box = window.Driver.Records().at(1);
        QCOMPARE(box.Title, QStringLiteral("Quorvels"));
        QCOMPARE(box.Icon, QMessageBox::Critical);
        QCOMPARE(box.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box.ButtonTexts, QStringList{QStringLiteral("OK")});
        QCOMPARE(box.Text, text);
        // The box comes up during the first show, ahead of the main window. The window must still
        // appear once the box is closed, which is checked two lines on.
        QVERIFY(!box.MainWindowVisible);
        // The wait cursor has to be taken back before the box opens, or the user would face a
        // question with a busy pointer.
        QVERIFY(!box.WaitCursor);
        QVERIFY(window.Form.isVisible());

        // The rows read before the error stay, the offending one last and current.
        TColorTableModel* model = window.Form.ColorTableModel();
        QCOMPARE(model->rowCount(), rows);
        // A file without the "col" line gives no row at all, so there is no last row to look at.
        if (rows > 0) {
            for (int column = 0; column < 5; ++column)
                QCOMPARE(Cell(window.Form, rows - 1, column), lastRow[column]);
            // The row that failed has texts but no colour, while the rows before it keep theirs.
            QVERIFY(!Swatch(window.Form, rows - 1).isValid());
            for (int row = 0; row < rows - 1; ++row)
                QVERIFY(Swatch(window.Form, row).isValid());
            QCOMPARE(window.Form.QuorvelListView->currentIndex().row(), rows - 1);
        }
    }

    void OffendingRowScrolledIntoView()
    {
        TWindow window;
        QByteArray bytes = ColorLines(300);
        // The closing "end" line is cut off so that the bad line still belongs to the colours.
        // Behind "end" it would not be read and no error would come.
        bytes.chop(QByteArray("end\r\n").size());
        bytes += "bad # line\r\n";
        window.Driver.Then(TModalDriver::AcceptFile(File(QStringLiteral("long.dat"), bytes)))
            .Then(TModalDriver::ClickOk());
        window.Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.Form));
        TListView* list = window.Form.QuorvelListView;
        // The good lines are rows 0 to 299, so the bad one is row 300. Values above 255, such as 3
        // * 299 = 897, do not stop the load.
        QCOMPARE(list->currentIndex().row(), 300);
        QVERIFY(list->viewport()->rect().contains(list->visualRect(list->currentIndex())));
    }

    // The number selects the branch of the switch in ExceptionKinds that throws. The text is what
    // the box must show, after the dot has been added or left out.
    void ExceptionKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("own message ending in !") << 0 << QStringLiteral("Schluss!");
        QTest::newRow("own message gets a dot") << 1 << QStringLiteral("Datei fehlt.");
        QTest::newRow("empty message stays empty") << 2 << QString();
        // The text of what() for std::bad_alloc differs between standard libraries, so the box has
        // to bring its own German message.
        QTest::newRow("out of memory") << 3 << QStringLiteral("Zu wenig Arbeitsspeicher.");
        QTest::newRow("other standard error") << 4 << QStringLiteral("kaputt.");
    }

    void ExceptionKinds()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        TWindow window;
        window.Form.show();
        // The box takes the active window as its owner, so the form must be active before anything
        // is thrown.
        QVERIFY(QTest::qWaitForWindowActive(&window.Form));
        // Drops the record of the file dialog from the first show, so the first record below is
        // the error box.
        window.Driver.Clear();
        window.Driver.Then(TModalDriver::ClickOk());
        // The exception must not leave CallHandler: it ends up in the box, and the call returns
        // when the driver has clicked OK.
        CallHandler([&] {
            switch (kind) {
            case 0: throw Quorvels::Exception("Schluss!");
            case 1: throw Quorvels::Exception("Datei fehlt");
            case 2: throw Quorvels::Exception("");
            case 3: throw std::bad_alloc();
            default: throw std::runtime_error("kaputt");
            }
        });
        QCOMPARE(window.Driver.Kinds(), QStringList{QStringLiteral("QMessageBox")});
        const TModalRecord& box = window.Driver.Records().constFirst();
        QCOMPARE(box.Text, text);
        QCOMPARE(box.Title, QStringLiteral("Quorvels"));
        QCOMPARE(box.Icon, QMessageBox::Critical);
        QCOMPARE(box.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // Owned by the window that was active.
        QCOMPARE(box.Owner, &window.Form);
    }

    void Swatches_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QColor>("color"); // invalid: nothing painted
        QTest::newRow("red") << 0 << QColor(255, 0, 0);
        QTest::newRow("dark blue") << 1 << QColor(10, 20, 200);
        QTest::newRow("white is transparent") << 2 << QColor();
        // 256 in the blue place sets bit 24, above the three colour bytes. What is left is red 0,
        // green 255, blue 0, so the swatch is plain green.
        QTest::newRow("high bits are no colour") << 3 << QColor(0, 255, 0);
        QTest::newRow("failed row has none") << 4 << QColor();
    }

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
        window.Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.Form));
        TListView* list = window.Form.QuorvelListView;
        // A background no swatch of this file has, so white shows as missing.
        const QColor base(30, 160, 90);
        QPalette listPalette = list->palette();
        listPalette.setColor(QPalette::Base, base);
        list->setPalette(listPalette);
        list->clearSelection();
        // After the failed load the last row is current. Its highlight and focus frame would cover
        // the base colour, so both selection and current index are dropped before the picture is
        // taken.
        list->setCurrentIndex(QModelIndex());

        const QImage image = list->viewport()->grab().toImage();
        QStyleOptionViewItem option;
        // initFrom() fills in the rectangle of the whole viewport, so the cell's own rectangle has
        // to be set after it.
        option.initFrom(list->viewport());
        option.widget = list;
        option.rect = list->visualRect(window.Form.ColorTableModel()->index(row, 0));
        option.decorationAlignment = Qt::AlignCenter;
        option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        const QRect swatch = window.Form.SwatchList()->SwatchRect(option, window.Form.ColorTableModel()->index(row, 0));
        // 16 times 16 gives the 256 pixels the two counts below are compared with.
        QCOMPARE(swatch.size(), QSize(16, 16));
        int matching = 0;
        int background = 0;
        // bottom() and right() of a QRect are the last pixels inside it, hence the comparison with
        // <=.
        for (int y = swatch.top(); y <= swatch.bottom(); ++y)
            for (int x = swatch.left(); x <= swatch.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                matching += color.isValid() && pixel == color;
                background += pixel == base;
            }
        // Both counts are checked, so a swatch must be filled to its edge with exactly its colour,
        // and a missing one must leave every pixel of the background.
        QCOMPARE(matching, color.isValid() ? 256 : 0);
        QCOMPARE(background, color.isValid() ? 0 : 256);
    }

    void ModelTester()
    {
        TWindow window;
        window.Driver.Then(TModalDriver::AcceptFile(File(QStringLiteral("model.dat"), SampleFile)));
        // Attached before the first show, so the tester already follows the first load. In this
        // mode a broken model rule fails the running test.
        QAbstractItemModelTester tester(window.Form.ColorTableModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        window.Form.show();
        QCOMPARE(window.Form.ColorTableModel()->rowCount(), 6);
        // A failed load and a smaller one, each a reset the tester follows.
        File(QStringLiteral("model.dat"), "col\n1,2,3 # a\n1 # b\n");
        // Only the error box needs an answer: UpdateListView reads the chosen file again without
        // asking for it. The second line lacks texts, so the load stops with two rows.
        window.Driver.Then(TModalDriver::ClickOk());
        CallHandler([&] { window.Form.UpdateListView(); });
        QCOMPARE(window.Form.ColorTableModel()->rowCount(), 2);
        File(QStringLiteral("model.dat"), ColorLines(1));
        CallHandler([&] { window.Form.UpdateListView(); });
        // One row, not three: a load replaces the earlier rows instead of adding to them.
        QCOMPARE(window.Form.ColorTableModel()->rowCount(), 1);
        // No editable flag, so cells cannot be changed in place. A table has no child rows, which
        // the last flag tells the views.
        QCOMPARE(window.Form.ColorTableModel()->flags(window.Form.ColorTableModel()->index(0, 0)),
                 Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren);
    }
};

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Comes after the QApplication, which it works on, and before the first form is built.
    SetUpApplication(application);
    TQuorvelFormTest test;
    // qExec returns the number of failed tests, so the process ends with 0 only when all have
    // passed.
    return QTest::qExec(&test, argc, argv);
}

#include "QuorvelFormTest.moc"
