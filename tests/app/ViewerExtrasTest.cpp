// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// Copying a row, its tooltip and accessible description, and dropping a file.

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <memory>

#include "ApplicationSetup.h"
#include "TMainWindow.h"
#include "TColorTableModel.h"
#include "TListView.h"
#include "TModalDriver.h"
#include "TOpenDialog.h"
#include "TestFiles.h"
#include "TestWindow.h"

using namespace Quorvels;

namespace {

// Rows 0-3 have swatches; row 4 stops the load. CR-only line ends on line 5.
const QByteArray ColorFile = "# Farben\r\n"
                             "col\r\n"
                             "10,20,30 # a\r\n"
                             "\r\n"
                             "# gap\r"
                             "256,0,0 # red overflows into green\n"
                             "\t 1 , 2 , 3\t#\tx \t y\t\r\n"
                             "132,4,16 # Farbe 26\r\n"
                             "1x,2,3 # does not convert\r\n";

// The line that stops the load still becomes a row, the last one, so the file gives five rows and
// this one has no colour.
constexpr int FailedRow = 4;
// Put on the clipboard ahead of a key press; a case that expects this text back shows that the
// press copied nothing.
const QString Before = QStringLiteral("vorher");

// Selects `row`; -1 selects none, and CurrentNotSelected makes row 0 current
// without selecting it (as a Ctrl+click on the selected row leaves it).
constexpr int CurrentNotSelected = -2;

// Making an index current also selects it in the view, so the negative cases need a second
// clearing afterwards. With -1 the index is invalid and nothing is current; with
// CurrentNotSelected, qMax(-2, 0) gives row 0, which stays current while its selection goes.
void SelectRow(TMainWindow& form, int row)
{
    form.ListView()->clearSelection();
    form.ListView()->setCurrentIndex(row < 0 && row != CurrentNotSelected ? QModelIndex()
                                                                                : form.ColorTableModel()->index(qMax(row, 0), 0));
    if (row < 0)
        form.ListView()->clearSelection();
}

// The caller owns the data and has to keep it until the drag is over, since the drag events hold
// only a pointer to it.
std::unique_ptr<QMimeData> Urls(const QList<QUrl>& urls)
{
    auto mime = std::make_unique<QMimeData>();
    mime->setUrls(urls);
    return mime;
}

// Drags `mime` onto the middle of `window` and drops it there, as the window
// system does: whether the window took the drag's entry, its move and the drop.
struct TDropResult {
    bool Enter;
    bool Move;
    bool Drop;
};

// Sends all three events even if an earlier one was refused, so the caller gets a separate answer
// for each stage. The mime data is borrowed and must outlive the call, including the event loop
// run at the end.
TDropResult DragAndDrop(QWidget& window, const QMimeData* mime)
{
    const QPoint center = window.rect().center();
    QDragEnterEvent enter(center, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QDragMoveEvent move(center, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
    QDropEvent drop(center, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    // The load comes once the drop is over.
    QCoreApplication::processEvents();
    return {enter.isAccepted(), move.isAccepted(), drop.isAccepted()};
}

} // namespace

// The test functions share one folder, so each uses file names of its own. A slot ending in _data
// fills the table whose rows Qt Test feeds to the slot without that suffix.
class TViewerExtrasTest : public QObject {
    Q_OBJECT

    TTestFolder Folder;

    // Writing a name a second time replaces its content, which the reload in ToolTipAndDescription
    // relies on.
    QString File(const QString& name, const QByteArray& bytes) const { return Folder.File(name, bytes); }

private slots:
    void initTestCase() { QVERIFY(Folder.Enter()); }

    void Copy_data()
    {
        QTest::addColumn<int>("row"); // -1: none selected
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color"); // invalid: no colour data
        QTest::newRow("line") << 0 << false << QStringLiteral("10,20,30 # a") << QColor(10, 20, 30);
        // The file line starts with a tab and a space and ends with a tab; these go, the tabs
        // inside stay.
        QTest::newRow("line, trimmed, tabs kept") << 2 << false << QStringLiteral("1 , 2 , 3\t#\tx \t y")
                                                  << QColor(1, 2, 3);
        // Red 256 does not fit in eight bits: the number 256 has a low byte, red, of 0 and a next
        // byte, green, of 1.
        QTest::newRow("line with a spilling value") << 1 << false << QStringLiteral("256,0,0 # red overflows into green")
                                                    << QColor(0, 1, 0);
        QTest::newRow("failed row: the line, no colour") << FailedRow << false
                                                         << QStringLiteral("1x,2,3 # does not convert") << QColor();
        // 132, 4 and 16 are 84, 04 and 10 in hexadecimal. The code is copied as text alone, hence
        // the invalid colour.
        QTest::newRow("hex code") << 3 << true << QStringLiteral("#840410") << QColor();
        QTest::newRow("hex code: low 24 bits") << 1 << true << QStringLiteral("#000100") << QColor();
        QTest::newRow("hex code of a failed row: nothing") << FailedRow << true << Before << QColor();
        QTest::newRow("no row: nothing") << -1 << false << Before << QColor();
        QTest::newRow("no row, hex code: nothing") << -1 << true << Before << QColor();
        // Copying goes by the selection and not by the current index, which is row 0 here.
        QTest::newRow("current row not selected: nothing") << CurrentNotSelected << false << Before << QColor();
    }

    void Copy()
    {
        QFETCH(int, row);
        QFETCH(bool, shift);
        QFETCH(QString, text);
        QFETCH(QColor, color);
        TWindow window;
        OpenAtFirstShow(window, File(QStringLiteral("copy.dat"), ColorFile));
        QCOMPARE(window.Window.ColorTableModel()->rowCount(), 5);
        SelectRow(window.Window, row);
        QGuiApplication::clipboard()->setText(Before);

        const Qt::KeyboardModifiers modifiers = shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
        QTest::keyClick(window.Window.ListView(), Qt::Key_C, modifiers);
        QCoreApplication::processEvents();

        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        QVERIFY(mime != nullptr);
        QCOMPARE(mime->text(), text);
        QCOMPARE(mime->hasColor(), color.isValid());
        if (color.isValid()) {
            QVERIFY(mime->formats().contains(QStringLiteral("application/x-color")));
            QCOMPARE(qvariant_cast<QColor>(mime->colorData()), color);
        }
        // No dialog, and the row stays selected.
        QCOMPARE(window.Driver.Records().size(), 0);
        if (row >= 0)
            QCOMPARE(window.Window.ListView()->currentIndex().row(), row);
    }

    void CopyKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("text");
        const QString line = QStringLiteral("132,4,16 # Farbe 26");
        const QString hex = QStringLiteral("#840410");
        // The column holds the flags type and Qt Test checks the type of each value streamed in,
        // so a single modifier is wrapped; two modifiers joined by | already give flags.
        QTest::newRow("Ctrl+C: line") << int(Qt::Key_C) << Qt::KeyboardModifiers(Qt::ControlModifier) << line;
        QTest::newRow("Ctrl+Insert: line") << int(Qt::Key_Insert) << Qt::KeyboardModifiers(Qt::ControlModifier) << line;
        QTest::newRow("Ctrl+Shift+C: hex code")
            << int(Qt::Key_C) << (Qt::ControlModifier | Qt::ShiftModifier) << hex;
        QTest::newRow("Ctrl+Shift+Insert: hex code")
            << int(Qt::Key_Insert) << (Qt::ControlModifier | Qt::ShiftModifier) << hex;
        QTest::newRow("Insert: nothing") << int(Qt::Key_Insert) << Qt::KeyboardModifiers() << Before;
        QTest::newRow("Shift+Insert: nothing") << int(Qt::Key_Insert) << Qt::KeyboardModifiers(Qt::ShiftModifier) << Before;
        QTest::newRow("Ctrl+Alt+Insert: nothing")
            << int(Qt::Key_Insert) << (Qt::ControlModifier | Qt::AltModifier) << Before;
    }

    void CopyKeys()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, text);
        TWindow window;
        OpenAtFirstShow(window, File(QStringLiteral("keys.dat"), ColorFile));
        SelectRow(window.Window, 3);
        QGuiApplication::clipboard()->setText(Before);
        QTest::keyClick(window.Window.ListView(), static_cast<Qt::Key>(key), modifiers);
        QCoreApplication::processEvents();
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
    }

    // A hostile line of megabytes: the cells and the clipboard get its start
    // and "…", decoded by that start (here UTF-8, cut before a split letter).
    void LongTextsAreCut()
    {
        const QByteArray umlauts = QStringLiteral("ä").toUtf8().repeated(600000);
        TWindow window;
        // Row 0 has the long text in its comment, row 1 in its red value. That value is no number,
        // so the load stops there and the line becomes the last row.
        OpenAtFirstShow(window, File(QStringLiteral("long.dat"), "col\n1,2,3\t#" + umlauts + "\n" + umlauts + ",5,6#\tx\n"));
        const TColorTableModel* model = window.Window.ColorTableModel();
        QCOMPARE(model->rowCount(), 2);

        // The # takes one byte of the limit and each ä two. With a limit of 10, say, (10 - 1) / 2
        // gives 4 letters, and the tenth byte, the first half of another ä, is dropped.
        const qsizetype cellUmlauts = (TColorTableModel::CellTextLimit - 1) / 2;
        const QString comment = QLatin1Char('#') + QString(cellUmlauts, QChar(0xE4)) + QStringLiteral("…");
        QCOMPARE(model->index(0, 4).data().toString(), comment);
        QCOMPARE(model->index(0, 4).data(Qt::AccessibleTextRole).toString(), comment);
        QCOMPARE(model->index(1, 1).data().toString(), QString(TColorTableModel::CellTextLimit / 2, QChar(0xE4)) + QStringLiteral("…"));
        // The comment behind the huge value is still found, and its tab is read out as a space.
        QCOMPARE(model->index(1, 4).data(Qt::AccessibleTextRole).toString(), QStringLiteral("# x"));

        SelectRow(window.Window, 0);
        QTest::keyClick(window.Window.ListView(), Qt::Key_C, Qt::ControlModifier);
        QCoreApplication::processEvents();
        // The start of the line, 1,2,3 with the tab and the #, is seven bytes; the rest of the
        // limit goes to letters of two bytes.
        const qsizetype lineUmlauts = (TColorTableModel::LineTextLimit - 7) / 2;
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("1,2,3\t#") + QString(lineUmlauts, QChar(0xE4)) + QStringLiteral("…"));
    }

    void ToolTipAndDescription()
    {
        TWindow window;
        OpenAtFirstShow(window, File(QStringLiteral("tips.dat"), ColorFile));
        const TColorTableModel* model = window.Window.ColorTableModel();
        const struct {
            int Row;
            QString ToolTip;
            QString Description;
        } rows[] = {
            {3, QStringLiteral("#840410 · Zeile 8"), QStringLiteral("#840410")},
            {0, QStringLiteral("#0a141e · Zeile 3"), QStringLiteral("#0a141e")},
            {FailedRow, QStringLiteral("Zeile 9"), QString()},
            {1, QStringLiteral("#000100 · Zeile 6"), QStringLiteral("#000100")},
            {2, QStringLiteral("#010203 · Zeile 7"), QStringLiteral("#010203")},
        };
        for (const auto& r : rows) {
            for (int column = 0; column < TColorTableModel::ColumnCount; ++column)
                QCOMPARE(model->index(r.Row, column).data(Qt::ToolTipRole).toString(), r.ToolTip);
            // Column 0 describes the row by its colour code, empty for the failed row; the comment
            // column has no description at all.
            QCOMPARE(model->index(r.Row, 0).data(Qt::AccessibleDescriptionRole).toString(), r.Description);
            QVERIFY(!model->index(r.Row, 4).data(Qt::AccessibleDescriptionRole).isValid());
        }

        // A reload of other lines counts afresh.
        File(QStringLiteral("tips.dat"), "\n\n\ncol\n1,1,1#\n");
        // The model pointer from before the reload is used again below, so the reload has to
        // refill that model and not replace it.
        QTest::keyClick(window.Window.ListView(), Qt::Key_F5);
        QCOMPARE(model->rowCount(), 1);
        // Three blank lines and col come first, so the colour line is the fifth.
        QCOMPARE(model->index(0, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("#010101 · Zeile 5"));
    }

    void Drop_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("one file") << QStringLiteral("file") << true;
        QTest::newRow("two files") << QStringLiteral("files") << false;
        QTest::newRow("a folder") << QStringLiteral("folder") << false;
        QTest::newRow("a web address") << QStringLiteral("web") << false;
        QTest::newRow("text") << QStringLiteral("text") << false;
    }

    void Drop()
    {
        QFETCH(QString, kind);
        QFETCH(bool, accepted);
        // Two rows against three, so the row count alone tells which file is loaded.
        const QString first = File(QStringLiteral("first.dat"), ColorLines(2));
        const QString dropped = File(QStringLiteral("dropped.dat"), ColorLines(3));
        TWindow window;
        OpenAtFirstShow(window, first);
        QCOMPARE(window.Window.ColorTableModel()->rowCount(), 2);

        std::unique_ptr<QMimeData> mime;
        if (kind == QStringLiteral("file"))
            mime = Urls({QUrl::fromLocalFile(dropped)});
        else if (kind == QStringLiteral("files"))
            mime = Urls({QUrl::fromLocalFile(dropped), QUrl::fromLocalFile(first)});
        else if (kind == QStringLiteral("folder"))
            mime = Urls({QUrl::fromLocalFile(Folder.Path())});
        else if (kind == QStringLiteral("web"))
            mime = Urls({QUrl(QStringLiteral("https://example.org/quorvels.dat"))});
        else {
            // The path of a loadable file, but as plain text and not as a URL.
            mime = std::make_unique<QMimeData>();
            mime->setText(dropped);
        }

        const TDropResult result = DragAndDrop(window.Window, mime.get());
        QCOMPARE(result.Enter, accepted);
        QCOMPARE(result.Move, accepted);
        QCOMPARE(result.Drop, accepted);

        QCOMPARE(window.Window.ColorTableModel()->rowCount(), accepted ? 3 : 2);
        QCOMPARE(window.Window.OpenDialog()->selectedFile(), accepted ? dropped : first);
        QCOMPARE(window.Driver.Records().size(), 0);
    }

    // The drop itself is accepted because the load runs only after it, so a broken file shows up
    // as a message box and not as a refused drag.
    void DropOfABrokenFileShowsTheErrorBox()
    {
        const QString broken = File(QStringLiteral("broken.dat"), "col\n1,2,3#a\n4,5\n");
        TWindow window;
        OpenAtFirstShow(window, File(QStringLiteral("good.dat"), ColorLines(4)));
        // The answer has to be queued first: the box opens while DragAndDrop runs the event loop,
        // and that call returns only once the box is closed.
        window.Driver.Then(TModalDriver::ClickOk());
        const std::unique_ptr<QMimeData> mime = Urls({QUrl::fromLocalFile(broken)});
        QVERIFY(DragAndDrop(window.Window, mime.get()).Drop);
        QCOMPARE(window.Driver.Kinds(), QStringList{QStringLiteral("QMessageBox")});
        QCOMPARE(window.Driver.Records().constFirst().Text, QStringLiteral("Keine gültige quorvels.dat !"));
        QCOMPARE(window.Window.ColorTableModel()->rowCount(), 2);
        QCOMPARE(window.Window.OpenDialog()->selectedFile(), broken);
    }
};

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    SetUpApplication(application);
    TViewerExtrasTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ViewerExtrasTest.moc"
