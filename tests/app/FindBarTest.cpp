// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The find bar: a colour's nearest row, a colour number, comments with F3 and
// Shift+F3, Escape, the colour dialog's colour, and a new load.

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <vector>

#include "ApplicationSetup.h"
#include "ColorDifference.h"
#include "ColorLine.h"
#include "TColorTableModel.h"
#include "TFindBar.h"
#include "TListView.h"
#include "TMainWindow.h"
#include "TModalDriver.h"
#include "TestFiles.h"
#include "TestWindow.h"

using namespace Quorvels;

namespace {

struct TRgb {
    int Red, Green, Blue;
    const char* Comment;
};

// Three oranges near #ff8800, their comments in three cases.
const TRgb Colors[] = {
    {0, 0, 0, "Schwarz"},          {255, 255, 255, "Weiß"},        {200, 30, 30, "Rot"},
    {250, 130, 5, "Orange Taxi"},  {30, 30, 200, "Blau"},          {255, 140, 0, "orange zwei"},
    {10, 200, 10, "GRÜN"},         {240, 120, 20, "ORANGE drei"},
};

QByteArray FileOf(const std::vector<TRgb>& colors)
{
    QByteArray bytes = "col\n";
    for (const TRgb& c : colors)
        bytes += QByteArray::number(c.Red) + ',' + QByteArray::number(c.Green) + ',' + QByteArray::number(c.Blue)
            + " # " + c.Comment + '\n';
    return bytes + "end\n";
}

// The rows by distance from `query`, then number: what the bar must pick and name.
std::vector<std::pair<double, int>> ByDistance(const std::vector<TRgb>& colors, std::uint32_t query)
{
    std::vector<std::pair<double, int>> rows;
    for (std::size_t i = 0; i < colors.size(); ++i)
        rows.emplace_back(Quorvels::DeltaE2000(Quorvels::SrgbToLab(query),
                                               Quorvels::SrgbToLab(Quorvels::ComposeColor(
                                                   colors[i].Red, colors[i].Green, colors[i].Blue))),
                          static_cast<int>(i));
    std::sort(rows.begin(), rows.end());
    return rows;
}

QString Comma(double value)
{
    return QString::number(value, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString NearestLabel(const std::vector<std::pair<double, int>>& rows)
{
    return QStringLiteral("Nächste Farbe: %1 · ΔE %2 · dann %3 (%4), %5 (%6)")
        .arg(rows[0].second).arg(Comma(rows[0].first))
        .arg(rows[1].second).arg(Comma(rows[1].first))
        .arg(rows[2].second).arg(Comma(rows[2].first));
}

TListView* List(TMainWindow& form)
{
    return form.ListView();
}

int SelectedRow(TMainWindow& form)
{
    const QModelIndexList rows = List(form)->selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.constFirst().row() : -1;
}

// Where the label's text goes, on one line or wrapped at its words as the label shows it.
QRect ShownText(const QLabel* label)
{
    const int room = qMax(label->width(), 1);
    return label->fontMetrics().boundingRect(QRect(0, 0, room, 100 * label->height()),
                                             label->wordWrap() ? Qt::TextWordWrap : 0, label->text());
}

// Lets the window's layout and the platform's resizing run their course.
void Settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Ctrl+F on the list, then `text` typed into the bar's field (a text is looked
// for once the typing pauses).
void Type(TWindow& window, const QString& text)
{
    QTest::keyClick(List(window.Window), Qt::Key_F, Qt::ControlModifier);
    TFindBar* bar = window.Window.Finder();
    QVERIFY(bar->isVisible());
    QCOMPARE(QApplication::focusWidget(), bar->Field());
    // Beyond Latin-1 there are no keys to type: pasted.
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; })) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(bar->Field(), Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(bar->Field(), text);
    }
}

} // namespace

class TFindBarTest : public QObject {
    Q_OBJECT

    TTestFolder Folder;
    const std::vector<TRgb> Rows{std::begin(Colors), std::end(Colors)};

private slots:
    void initTestCase()
    {
        QVERIFY(Folder.Enter());
    }

    void HiddenUntilCtrlF()
    {
        TWindow window;
        OpenAtFirstShow(window, Folder.File(QStringLiteral("hidden.dat"), FileOf(Rows)));
        TFindBar* bar = window.Window.Finder();
        QVERIFY(!bar->isVisible());
        QTest::keyClick(List(window.Window), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(bar->isVisible());
        // Under the list, across the window.
        QVERIFY(bar->geometry().top() >= List(window.Window)->geometry().bottom());
        QCOMPARE(bar->width(), window.Window.width());
        QCOMPARE(QApplication::focusWidget(), bar->Field());
        QCOMPARE(bar->ColorButton()->text(), QStringLiteral("Farbe wählen …"));
        QVERIFY(bar->findChildren<QLabel*>().size() >= 2);
        QCOMPARE(bar->findChildren<QLabel*>().constFirst()->text(), QStringLiteral("Suchen:"));
    }

    void ColorSelectsTheNearestRow_data()
    {
        QTest::addColumn<QString>("text");
        for (const char* text : {"#ff8800", "ff8800", "#f80", "0xFF8800", "255,136,0", " 255 , 136 , 0 ", "255 136 0"})
            QTest::newRow(text) << QString::fromLatin1(text);
        // A code copied from a right-to-left text brings its direction marks along: blanks to the bar.
        QTest::newRow("#ff8800 between LRM and RLM") << QStringLiteral("\u200E#ff8800\u200F");
        QTest::newRow("255,136,0 in an isolate") << QStringLiteral("\u2067255,136,0\u2069");
    }

    void ColorSelectsTheNearestRow()
    {
        QFETCH(QString, text);
        TWindow window;
        OpenAtFirstShow(window, Folder.File(QStringLiteral("color.dat"), FileOf(Rows)));
        Type(window, text);
        QTest::keyClick(window.Window.Finder()->Field(), Qt::Key_Return);
        const auto expected = ByDistance(Rows, Quorvels::ComposeColor(255, 136, 0));
        QCOMPARE(SelectedRow(window.Window), expected[0].second);
        QCOMPARE(List(window.Window)->currentIndex().row(), expected[0].second);
        QCOMPARE(window.Window.Finder()->ResultLabel()->text(), NearestLabel(expected));
        // Enter stays in the bar: no colour dialog.
        QCOMPARE(window.Driver.Records().size(), 0);
        QCOMPARE(QApplication::focusWidget(), window.Window.Finder()->Field());
    }

    void NumberSelectsItsRow()
    {
        TWindow window;
        OpenAtFirstShow(window, Folder.File(QStringLiteral("number.dat"), FileOf(Rows)));
        Type(window, QStringLiteral("4"));
        QCOMPARE(SelectedRow(window.Window), 4);
        QVERIFY(window.Window.Finder()->ResultLabel()->text().isEmpty());
        // "40": no such colour; the selection stays.
        QTest::keyClick(window.Window.Finder()->Field(), Qt::Key_0);
        QCOMPARE(window.Window.Finder()->ResultLabel()->text(), QStringLiteral("Farbe 40 gibt es nicht"));
        QCOMPARE(SelectedRow(window.Window), 4);
        // Digits only are a number, even where they would read as a hex code.
        window.Window.Finder()->Field()->setText(QStringLiteral("000007"));
        QTest::keyClick(window.Window.Finder()->Field(), Qt::Key_Return);
        QCOMPARE(SelectedRow(window.Window), 7);
        window.Window.Finder()->Field()->setText(QStringLiteral("99999999999999999999999"));
        QTest::keyClick(window.Window.Finder()->Field(), Qt::Key_F3);
        QCOMPARE(window.Window.Finder()->ResultLabel()->text(),
                 QStringLiteral("Farbe 99999999999999999999999 gibt es nicht"));
    }

    void TextWalksTheCommentsBothWays()
    {
        TWindow window;
        OpenAtFirstShow(window, Folder.File(QStringLiteral("text.dat"), FileOf(Rows)));
        Type(window, QStringLiteral("oRaNgE"));
        TFindBar* bar = window.Window.Finder();
        QTRY_COMPARE(SelectedRow(window.Window), 3);
        QVERIFY(bar->ResultLabel()->text().isEmpty());
        // Enter and F3 go on, round the end; Shift+F3 goes back, round the start.
        const struct {
            Qt::Key Key;
            Qt::KeyboardModifiers Modifiers;
            int Row;
        } steps[] = {
            {Qt::Key_Return, {}, 5}, {Qt::Key_F3, {}, 7}, {Qt::Key_F3, {}, 3}, {Qt::Key_F3, Qt::ShiftModifier, 7},
            {Qt::Key_F3, Qt::ShiftModifier, 5}, {Qt::Key_F3, Qt::ShiftModifier, 3},
        };
        for (const auto& step : steps) {
            QTest::keyClick(bar->Field(), step.Key, step.Modifiers);
            QCOMPARE(SelectedRow(window.Window), step.Row);
        }
        // F3 from the list goes on as well.
        List(window.Window)->setFocus();
        QTest::keyClick(List(window.Window), Qt::Key_F3);
        QCOMPARE(SelectedRow(window.Window), 5);
        QTest::keyClick(List(window.Window), Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(SelectedRow(window.Window), 3);

        // Case is ignored beyond ASCII too.
        bar->Field()->setText(QStringLiteral("grün"));
        QTest::keyClick(bar->Field(), Qt::Key_Return);
        QCOMPARE(SelectedRow(window.Window), 6);
        bar->Field()->setText(QStringLiteral("lila"));
        QTest::keyClick(bar->Field(), Qt::Key_Return);
        QCOMPARE(bar->ResultLabel()->text(), QStringLiteral("Nicht gefunden"));
        QCOMPARE(SelectedRow(window.Window), 6);
    }

    void TextAcrossTheDecodedPiecesOfALongComment()
    {
        // The comment's text is decoded in pieces of 16 KiB; "Grün" lies across
        // the first boundary, its "ü" split by it.
        const QByteArray comment = "# " + QByteArray(16379, 'x') + "Grün und Nadel" + QByteArray(40000, 'y');
        QByteArray bytes = "col\n1,2,3 # eins\n4,5,6 " + comment + "\n7,8,9 # drei\n";
        TWindow window;
        OpenAtFirstShow(window, Folder.File(QStringLiteral("long.dat"), bytes));
        Type(window, QStringLiteral("GRÜN UND"));
        QTRY_COMPARE(SelectedRow(window.Window), 1);
        window.Window.Finder()->Field()->setText(QStringLiteral("yyyyz"));
        QTest::keyClick(window.Window.Finder()->Field(), Qt::Key_Return);
        QCOMPARE(window.Window.Finder()->ResultLabel()->text(), QStringLiteral("Nicht gefunden"));
    }

    void EscapeAndCloseGiveTheListItsFocus()
    {
        TWindow window;
        OpenAtFirstShow(window, Folder.File(QStringLiteral("escape.dat"), FileOf(Rows)));
        TFindBar* bar = window.Window.Finder();
        Type(window, QStringLiteral("blau"));
        QTRY_COMPARE(SelectedRow(window.Window), 4);
        QTest::keyClick(bar->Field(), Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
        QCOMPARE(QApplication::focusWidget(), List(window.Window));
        // The row found stays selected; Ctrl+F again shows the text, selected.
        QCOMPARE(SelectedRow(window.Window), 4);
        QTest::keyClick(List(window.Window), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(bar->Field()->selectedText(), QStringLiteral("blau"));
        QTest::mouseClick(bar->CloseButton(), Qt::LeftButton);
        QVERIFY(!bar->isVisible());
        QCOMPARE(QApplication::focusWidget(), List(window.Window));
        // Escape on the list hides a bar that is open.
        QTest::keyClick(List(window.Window), Qt::Key_F, Qt::ControlModifier);
        List(window.Window)->setFocus();
        QTest::keyClick(List(window.Window), Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
    }

    void ChosenColorIsLookedForAsIfTyped()
    {
        TWindow window;
        OpenAtFirstShow(window, Folder.File(QStringLiteral("dialog.dat"), FileOf(Rows)));
        Type(window, QStringLiteral("x"));
        window.Driver.Then(TModalDriver::AcceptColor(QColor(20, 40, 190)));
        QTest::mouseClick(window.Window.Finder()->ColorButton(), Qt::LeftButton);
        QCOMPARE(window.Driver.Kinds(), QStringList{QStringLiteral("QColorDialog")});
        QCOMPARE(window.Window.Finder()->Field()->text(), QStringLiteral("#1428be"));
        const auto expected = ByDistance(Rows, Quorvels::ComposeColor(20, 40, 190));
        QCOMPARE(SelectedRow(window.Window), expected[0].second);
        QCOMPARE(window.Window.Finder()->ResultLabel()->text(), NearestLabel(expected));
        // A cancelled dialog changes nothing.
        window.Driver.Then(TModalDriver::RejectColor(QColor(255, 255, 255)));
        QTest::mouseClick(window.Window.Finder()->ColorButton(), Qt::LeftButton);
        QCOMPARE(window.Window.Finder()->Field()->text(), QStringLiteral("#1428be"));
        QCOMPARE(SelectedRow(window.Window), expected[0].second);
    }

    void NewLoadIsSearchedAgain()
    {
        const QString path = Folder.File(QStringLiteral("reload.dat"), FileOf(Rows));
        TWindow window;
        OpenAtFirstShow(window, path);
        Type(window, QStringLiteral("#ff8800"));
        const auto before = ByDistance(Rows, Quorvels::ComposeColor(255, 136, 0));
        QCOMPARE(SelectedRow(window.Window), before[0].second);

        // The same colours behind two more rows: everything moves down by two.
        std::vector<TRgb> moved = Rows;
        moved.insert(moved.begin(), {{1, 1, 1, "neu"}, {2, 2, 2, "neu"}});
        Folder.File(QStringLiteral("reload.dat"), FileOf(moved));
        QTest::keyClick(List(window.Window), Qt::Key_F5);
        const auto after = ByDistance(moved, Quorvels::ComposeColor(255, 136, 0));
        QCOMPARE(after[0].second, before[0].second + 2);
        QCOMPARE(SelectedRow(window.Window), after[0].second);
        QCOMPARE(window.Window.Finder()->ResultLabel()->text(), NearestLabel(after));

        // A comment search starts again at the top of the new rows. (From the
        // orange row, Enter goes round the end to the first match, then on.)
        window.Window.Finder()->Field()->setText(QStringLiteral("neu"));
        QTest::keyClick(window.Window.Finder()->Field(), Qt::Key_Return);
        QCOMPARE(SelectedRow(window.Window), 0);
        QTest::keyClick(window.Window.Finder()->Field(), Qt::Key_Return);
        QCOMPARE(SelectedRow(window.Window), 1);
        // F5 typed in the field reloads as well.
        QTest::keyClick(window.Window.Finder()->Field(), Qt::Key_F5);
        QCOMPARE(SelectedRow(window.Window), 0);
        QCOMPARE(QApplication::focusWidget(), window.Window.Finder()->Field());
    }

    // A pasted number of any length, or a result line in a window the user
    // narrowed, never makes the window wider; the label cuts its text.
    void TypedTextsNeverWidenTheWindow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("narrowed");
        QTest::newRow("10,000 digits") << QString(10000, QLatin1Char('9')) << false;
        QTest::newRow("80 digits") << QString(80, QLatin1Char('9')) << false;
        QTest::newRow("10,000 digits, narrowed window") << QString(10000, QLatin1Char('9')) << true;
        QTest::newRow("a colour's result line, narrowed window") << QStringLiteral("#ff8800") << true;
        QTest::newRow("a long text, narrowed window") << QString(3000, QLatin1Char('q')) << true;
    }

    void TypedTextsNeverWidenTheWindow()
    {
        QFETCH(QString, text);
        QFETCH(bool, narrowed);
        TWindow window;
        OpenAtFirstShow(window, Folder.File(QStringLiteral("wide.dat"), FileOf(Rows)));
        if (narrowed) {
            // As narrow as the user can make it.
            const int narrow = window.Window.minimumWidth();
            window.Window.resize(narrow, window.Window.height());
            QTRY_COMPARE(window.Window.width(), narrow);
        }
        QTest::keyClick(List(window.Window), Qt::Key_F, Qt::ControlModifier);
        QCoreApplication::processEvents();
        const int width = window.Window.width();
        const int screenWidth = window.Window.screen()->availableGeometry().width();
        TFindBar* bar = window.Window.Finder();
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(bar->Field(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(bar->Field(), Qt::Key_Return);
        Settle();
        QCOMPARE(window.Window.width(), width);
        QVERIFY(window.Window.width() <= screenWidth);
        QVERIFY(!bar->ResultLabel()->text().isEmpty());
        // Cut to what the label shows, on its one line or its two.
        const QLabel* label = bar->ResultLabel();
        const QRect shown = ShownText(label);
        QVERIFY(shown.width() <= qMax(label->width(), 1));
        QVERIFY(shown.height() <= label->height());
        // A line that two lines of the label's width hold is never cut: it goes on onto the second.
        const QFontMetrics metrics = label->fontMetrics();
        const QRect whole = metrics.boundingRect(QRect(0, 0, qMax(label->width(), 1), 100 * label->height()),
                                                 Qt::TextWordWrap, bar->ResultText());
        if (whole.width() <= label->width() && whole.height() <= metrics.height() + metrics.lineSpacing())
            QCOMPARE(label->text(), bar->ResultText());
        // Cleared and closed, the window is as it was.
        QTest::keyClick(bar->Field(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(bar->Field(), Qt::Key_Delete);
        QTest::keyClick(bar->Field(), Qt::Key_Escape);
        Settle();
        QCOMPARE(window.Window.width(), width);
    }

    // Values past 255 are no colour, and the label says why.
    void ValuesPast255SayWhy()
    {
        TWindow window;
        OpenAtFirstShow(window, Folder.File(QStringLiteral("range.dat"), FileOf(Rows)));
        for (const QString& text : {QStringLiteral("256,0,0"), QStringLiteral("0 0 1000")}) {
            window.Window.Finder()->Field()->clear();
            Type(window, text);
            QTest::keyClick(window.Window.Finder()->Field(), Qt::Key_Return);
            QCOMPARE(window.Window.Finder()->ResultLabel()->text(),
                     text + QStringLiteral(" ist keine Farbe: Rot, Grün und Blau gehen von 0 bis 255"));
        }
    }

    // A text is looked for once the typing pauses, not on every key (a file's
    // comments can be megabytes long); Enter looks at once.
    void TextIsLookedForOnceTheTypingPauses()
    {
        TWindow window;
        OpenAtFirstShow(window, Folder.File(QStringLiteral("pause.dat"), FileOf(Rows)));
        Type(window, QStringLiteral("oRaNgE"));
        QCOMPARE(SelectedRow(window.Window), -1);
        QTRY_COMPARE(SelectedRow(window.Window), 3);
        // Typed on and confirmed at once: looked for from the row found, as if the pause had come.
        QTest::keyClicks(window.Window.Finder()->Field(), QStringLiteral(" zwei"));
        QCOMPARE(SelectedRow(window.Window), 3);
        QTest::keyClick(window.Window.Finder()->Field(), Qt::Key_Return);
        QCOMPARE(SelectedRow(window.Window), 5);
        // And no later search moves it.
        QTest::qWait(600);
        QCOMPARE(SelectedRow(window.Window), 5);
        // Numbers and colours are looked for at once.
        window.Window.Finder()->Field()->clear();
        QTest::keyClicks(window.Window.Finder()->Field(), QStringLiteral("6"));
        QCOMPARE(SelectedRow(window.Window), 6);
    }

    // With the find bar's text in a load that fails, the label does not name a
    // row other than the one selected.
    void FailedLoadLeavesNoContradictingLabel()
    {
        const QString path = Folder.File(QStringLiteral("fails.dat"), FileOf(Rows));
        TWindow window;
        OpenAtFirstShow(window, path);
        Type(window, QStringLiteral("#ff8800"));
        QVERIFY(window.Window.Finder()->ResultLabel()->text().startsWith(QStringLiteral("Nächste Farbe: 5 ")));
        Folder.File(QStringLiteral("fails.dat"), FileOf(Rows).replace("200,30,30", "200,3x,30"));
        window.Driver.Then(TModalDriver::ClickOk());
        PressKey(List(window.Window), Qt::Key_F5);
        QCOMPARE(window.Driver.Kinds(), QStringList{QStringLiteral("QMessageBox")});
        // The load stopped at row 2, which is selected.
        QCOMPARE(window.Window.ColorTableModel()->rowCount(), 3);
        const int selected = SelectedRow(window.Window);
        QCOMPARE(selected, 2);
        const QString label = window.Window.Finder()->ResultLabel()->text();
        QVERIFY2(!label.contains(QStringLiteral("Nächste Farbe")) || label.startsWith(QStringLiteral("Nächste Farbe: %1 ").arg(selected)),
                 qPrintable(label));
        QCOMPARE(label, QStringLiteral("Gewählt ist die Zeile des Fehlers · F3 sucht erneut"));
        // F3 looks again, and its row wins.
        PressKey(window.Window.Finder()->Field(), Qt::Key_F3);
        QVERIFY(window.Window.Finder()->ResultLabel()->text().startsWith(QStringLiteral("Nächste Farbe: %1 ").arg(SelectedRow(window.Window))));
    }

    // Every command of the main window works wherever the focus is in it:
    // the list, the find field, the colour button, the bar's close button.
    void CommandsWorkWhereverTheFocusIs_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        const struct {
            const char* Name;
            Qt::Key Key;
            Qt::KeyboardModifiers Modifiers;
        } keys[] = {
            {"F1", Qt::Key_F1, {}},         {"F2", Qt::Key_F2, {}},
            {"F4", Qt::Key_F4, {}},         {"F5", Qt::Key_F5, {}},
            {"Ctrl+O", Qt::Key_O, Qt::ControlModifier}, {"Ctrl+F", Qt::Key_F, Qt::ControlModifier},
            {"F3", Qt::Key_F3, {}},         {"Shift+F3", Qt::Key_F3, Qt::ShiftModifier},
            {"Escape", Qt::Key_Escape, {}}, {"Ctrl+C", Qt::Key_C, Qt::ControlModifier},
            {"Ctrl+Shift+C", Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier},
        };
        for (const char* focus : {"list", "field", "colour button", "close button"})
            for (const auto& key : keys)
                // The field copies its own text.
                if (QByteArray(focus) != "field" || QByteArray(key.Name) != "Ctrl+C")
                    QTest::addRow("%s, %s", focus, key.Name) << QString::fromLatin1(focus) << int(key.Key) << key.Modifiers;
    }

    void CommandsWorkWhereverTheFocusIs()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        const QString path = Folder.File(QStringLiteral("focus.dat"), FileOf(Rows));
        TWindow window;
        OpenAtFirstShow(window, path);
        TFindBar* bar = window.Window.Finder();
        // "orange" in the bar, its first row selected.
        QTest::keyClick(List(window.Window), Qt::Key_F, Qt::ControlModifier);
        bar->Field()->setText(QStringLiteral("orange"));
        window.Window.SelectColor(3);
        QWidget* target = focus == QLatin1String("list")    ? static_cast<QWidget*>(List(window.Window))
            : focus == QLatin1String("field")               ? static_cast<QWidget*>(bar->Field())
            : focus == QLatin1String("colour button")       ? static_cast<QWidget*>(bar->ColorButton())
                                                            : static_cast<QWidget*>(bar->CloseButton());
        target->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), target);
        std::vector<TRgb> more = Rows;
        more.push_back({1, 2, 3, "neu"});
        Folder.File(QStringLiteral("focus.dat"), FileOf(more));
        QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));

        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
        const QStringList dialogs = window.Driver.Kinds();
        if (key == Qt::Key_F1)
            QCOMPARE(dialogs, QStringList{QStringLiteral("QMessageBox")});
        else if (key == Qt::Key_O)
            QCOMPARE(dialogs, QStringList{QStringLiteral("QFileDialog")});
        else
            QCOMPARE(dialogs, QStringList());
        switch (key) {
        case Qt::Key_F2: QVERIFY(window.Window.VehicleWindow() != nullptr); break;
        case Qt::Key_F4: QVERIFY(window.Window.CheckWindow() != nullptr); break;
        case Qt::Key_F5: QCOMPARE(window.Window.ColorTableModel()->rowCount(), 9); break;
        case Qt::Key_F: QCOMPARE(QApplication::focusWidget(), bar->Field()); break;
        case Qt::Key_F3: QCOMPARE(SelectedRow(window.Window), modifiers == Qt::NoModifier ? 5 : 7); break;
        case Qt::Key_Escape: QVERIFY(!bar->isVisible()); break;
        case Qt::Key_C:
            QCOMPARE(QGuiApplication::clipboard()->text(),
                     modifiers & Qt::ShiftModifier ? QStringLiteral("#fa8205") : QStringLiteral("250,130,5 # Orange Taxi"));
            break;
        default: break;
        }
    }

    // "Farbe wählen …" by Tab and Space, then OK: the focus is back in the
    // field, and the keys work on.
    void AfterTheColourDialogTheFocusIsInTheField()
    {
        TWindow window;
        OpenAtFirstShow(window, Folder.File(QStringLiteral("after.dat"), FileOf(Rows)));
        Type(window, QStringLiteral("x"));
        TFindBar* bar = window.Window.Finder();
        QTest::keyClick(bar->Field(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), bar->ColorButton());
        window.Driver.Then(TModalDriver::AcceptColor(QColor(20, 40, 190)));
        QTest::keyClick(bar->ColorButton(), Qt::Key_Space);
        QCOMPARE(window.Driver.Kinds(), QStringList{QStringLiteral("QColorDialog")});
        // The window manager makes the window active again; the offscreen platform needs telling.
        window.Window.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &window.Window);
        QCOMPARE(QApplication::focusWidget(), bar->Field());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QCOMPARE(window.Driver.Kinds(), QStringList({QStringLiteral("QColorDialog"), QStringLiteral("QMessageBox")}));
    }

    void NearestRowsHexCodeIsCopied()
    {
        TWindow window;
        OpenAtFirstShow(window, Folder.File(QStringLiteral("copy.dat"), FileOf(Rows)));
        Type(window, QStringLiteral("#ff8800"));
        QTest::keyClick(window.Window.Finder()->Field(), Qt::Key_Escape);
        QTest::keyClick(List(window.Window), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        const auto expected = ByDistance(Rows, Quorvels::ComposeColor(255, 136, 0));
        const TRgb& nearest = Rows[static_cast<std::size_t>(expected[0].second)];
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("#%1%2%3")
                     .arg(nearest.Red, 2, 16, QLatin1Char('0'))
                     .arg(nearest.Green, 2, 16, QLatin1Char('0'))
                     .arg(nearest.Blue, 2, 16, QLatin1Char('0')));
    }
};

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    SetUpApplication(application);
    TFindBarTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FindBarTest.moc"
