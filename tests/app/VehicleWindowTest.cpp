// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The vehicles in the window: a colour row's tooltip names them, and F2's
// vehicle window lists, filters, follows the selection and the loads, and
// selects a colour in the main list.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include "ApplicationSetup.h"
#include "ColorLoader.h"
#include "TMainWindow.h"
#include "TColorTableModel.h"
#include "TListView.h"
#include "TVehicleListModel.h"
#include "TVehicleWindow.h"
#include "TError.h"
#include "TFileBuffer.h"
#include "WindowText.h"
#include "TestFiles.h"
#include "TestWindow.h"

using namespace Quorvels;

namespace {

// Colours 0-3; colour 4 would be the fifth. Colour 2 is white.
const QByteArray VehicleFile = "col\r\n"
                               "100,100,100 # 0\r\n" // line 2
                               "10,20,30 # 1\r\n"
                               "255,255,255 # 2 white\r\n"
                               "1,2,3 # 3\r\n"
                               "end\r\n"
                               "car\r\n"
                               "admiral, 0,0, 1,2\r\n"     // line 8
                               "alpha 1,1\r\n"             // 9
                               "bad 1,x\r\n"               // 10: does not fit
                               "banshee 3,0 # Kommentar\r\n" // 11
                               "moonbeam 227,0\r\n"        // 12
                               "end\r\n"
                               "car4\r\n"
                               "camper, 1,31,1,0\r\n"      // 15
                               "ADMIRAL 3,3,3,3\r\n"       // 16
                               "end\r\n";

// Names of the vehicles the list shows, one per combination row.
QStringList ListedRows(const TVehicleWindow& window)
{
    QStringList rows;
    const QAbstractItemModel* model = window.VehicleListView()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->index(row, 0).data(Qt::AccessibleTextRole).toString() + QLatin1Char('/')
                + model->index(row, 1).data().toString() + QLatin1Char('/') + model->index(row, 2).data().toString();
    return rows;
}

void SelectColorRow(TMainWindow& form, int row)
{
    form.ListView()->setCurrentIndex(form.ColorTableModel()->index(row, 0));
    form.ListView()->selectionModel()->select(form.ColorTableModel()->index(row, 0),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int SelectedColorRow(const TMainWindow& form)
{
    const QModelIndexList rows = form.ListView()->selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.constFirst().row() : -1;
}

TVehicleWindow* OpenVehicleWindow(TWindow& window)
{
    PressKey(window.Window.ListView(), Qt::Key_F2);
    QCoreApplication::processEvents();
    return window.Window.VehicleWindow();
}

// A colour section of `colors` lines, then one "car" line per name, each
// using colour 0.
QByteArray ManyUsers(int colors, const QStringList& names)
{
    QByteArray bytes = ColorLines(colors) + "car\r\n";
    for (const QString& name : names)
        bytes += name.toLatin1() + " 0,0\r\n";
    return bytes + "end\r\n";
}

QStringList Names(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("v%1").arg(i, 2, 10, QLatin1Char('0'));
    return names;
}

} // namespace

class TVehicleWindowTest : public QObject {
    Q_OBJECT

    TTestFolder Folder;

    QString File(const QString& name, const QByteArray& bytes) const { return Folder.File(name, bytes); }

private slots:
    void initTestCase() { QVERIFY(Folder.Enter()); }

    void ToolTipNamesTheVehicles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("tip");
        QTest::newRow("names in file order, once each, across car and car4")
            << VehicleFile << 3 << QStringLiteral("#010203 · Zeile 5\nFahrzeuge: banshee, ADMIRAL");
        QTest::newRow("a combination counts for each of its colours")
            << VehicleFile << 1 << QStringLiteral("#0a141e · Zeile 3\nFahrzeuge: admiral, alpha, camper");
        QTest::newRow("a line that does not fit counts for nothing")
            << VehicleFile << 0 << QStringLiteral("#646464 · Zeile 2\nFahrzeuge: admiral, banshee, moonbeam, camper");
        QTest::newRow("none") << ManyUsers(2, {QStringLiteral("a")}) << 1
                              << QStringLiteral("#010203 · Zeile 3\nKeine Fahrzeuge");
        QTest::newRow("ten") << ManyUsers(1, Names(10)) << 0
                             << QStringLiteral("#000000 · Zeile 2\nFahrzeuge: v00, v01, v02, v03, v04, v05, v06, v07, "
                                               "v08, v09");
        QTest::newRow("eleven") << ManyUsers(1, Names(11)) << 0
                                << QStringLiteral("#000000 · Zeile 2\nFahrzeuge: v00, v01, v02, v03, v04, v05, v06, "
                                                  "v07, v08, v09 und 1 weiteres");
        QTest::newRow("twenty-two") << ManyUsers(1, Names(22)) << 0
                                    << QStringLiteral("#000000 · Zeile 2\nFahrzeuge: v00, v01, v02, v03, v04, v05, "
                                                      "v06, v07, v08, v09 und 12 weitere");
        QTest::newRow("no vehicle section: one line") << ColorLines(2) << 1 << QStringLiteral("#010203 · Zeile 3");
        QTest::newRow("a broken vehicle line changes nothing of the colours")
            << QByteArray("col\n1,2,3#a\nend\ncar\n,,\nx\n") << 0 << QStringLiteral("#010203 · Zeile 2\nKeine Fahrzeuge");
    }

    void ToolTipNamesTheVehicles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, row);
        QFETCH(QString, tip);
        TWindow window;
        OpenAtFirstShow(window, File(QStringLiteral("tip.dat"), bytes));
        QCOMPARE(window.Driver.Records().size(), 0); // no error box
        QCOMPARE(window.Window.ColorTableModel()->index(row, 4).data(Qt::ToolTipRole).toString(), tip);
    }

    // The tooltip's names cost one pass that ends behind the names it lists,
    // however many vehicles use the colour: counted in comparisons of names.
    void ToolTipStopsBehindTheNamesItLists_data()
    {
        QTest::addColumn<int>("users");
        QTest::addColumn<int>("distinctNames");
        QTest::newRow("eleven names") << 11 << 11;
        QTest::newRow("a million names") << 1000000 << 1000000;
        QTest::newRow("a million users of one name") << 1000000 << 1;
        QTest::newRow("a million users of ten names") << 1000000 << 10;
    }

    void ToolTipStopsBehindTheNamesItLists()
    {
        QFETCH(int, users);
        QFETCH(int, distinctNames);
        std::string text = "col\n1,2,3 # a\nend\ncar\n";
        for (int user = 0; user < users; ++user)
            text += (user % 2 ? "V" : "v") + std::to_string(user % distinctNames) + " 0,0\n";
        Quorvels::TFileBuffer lines;
        lines.SetText(text);
        const Quorvels::TVehicleTable vehicles = Quorvels::TVehicleTable::Read(lines.Text());
        QCOMPARE(vehicles.Users(0).size(), static_cast<std::size_t>(users));

        std::size_t comparisons = 0;
        const TToolTipVehicles shown = ToolTipVehicles(vehicles, 0, [&](std::string_view kept, std::string_view name) {
            ++comparisons;
            return Quorvels::SameVehicleName(kept, name);
        });
        const auto listed = static_cast<std::size_t>(std::min(distinctNames, MaxToolTipVehicles));
        QCOMPARE(shown.Names.size(), listed);
        for (std::size_t i = 0; i < listed; ++i)
            QVERIFY(Quorvels::SameVehicleName(shown.Names[i], "v" + std::to_string(i)));
        if (distinctNames > MaxToolTipVehicles) {
            // Stopped at the first name beyond the ten: the comparisons of eleven users.
            QCOMPARE(shown.More, static_cast<std::size_t>(users - MaxToolTipVehicles));
            QCOMPARE(comparisons, listed * (listed + 1) / 2);
        } else {
            // Every user looked at, once each, against at most the names kept.
            QCOMPARE(shown.More, std::size_t{0});
            QVERIFY(comparisons >= static_cast<std::size_t>(users) - listed);
            QVERIFY(comparisons <= static_cast<std::size_t>(users) * listed);
        }
    }

    void NamesAreDecodedInTheCodePageOfTheWholeFile()
    {
        // Windows-1251, ASCII up to the line the load stops at, Cyrillic behind it.
        const QString path = File(QStringLiteral("zhuk.dat"),
                                  "col\r\n1,2,3 # ok\r\nx,0,0\r\n"
                                  "4,5,6 # \xD7\xE5\xF0\xED\xFB\xE9 \xE1\xE5\xEB\xFB\xE9 \xEA\xF0\xE0\xF1\xED\xFB\xE9\r\n"
                                  "7,8,9 # \xF1\xE8\xED\xE8\xE9 \xF2\xE5\xEC\xED\xEE-\xEA\xF0\xE0\xF1\xED\xFB\xE9\r\n"
                                  "end\r\ncar\r\n\xC6\xF3\xEA, 1,2\r\n\xC6\xF3\xEA, 1,2\r\nend\r\n");
        Quorvels::TColorTable table;
        QVERIFY_THROWS_EXCEPTION(Quorvels::TError, (void)Quorvels::LoadColorFile(path.toStdString(), table));
        QCOMPARE(table.RowCount(), std::size_t{2});
        QCOMPARE(table.Codec().Name(), "windows-1251");
        const TVehicleListModel model(table);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.index(0, 0).data().toString(), QString::fromUtf8("Жук"));
        QCOMPARE(model.index(1, 0).data(Qt::AccessibleTextRole).toString(), QString::fromUtf8("Жук"));
    }

    // The model reads the rows from the table: what it holds of its own stays
    // within 16 bytes a combination on a table of many one-combination vehicles
    // and a vehicle of a million, whichever filter is on, and each row shows
    // the vehicle and combination the table has there.
    void ModelHoldsLittleBeyondTheTable()
    {
        constexpr int Small = 200000;
        constexpr int LongCombinations = 1000000;
        std::string text = "col\n1,2,3 # a\n4,5,6 # b\nend\ncar\n";
        for (int i = 0; i < Small / 2; ++i)
            text += "v" + std::to_string(i) + " " + std::to_string(i % 2) + ",0\n";
        text += "long";
        for (int i = 0; i < LongCombinations; ++i)
            text += " 1,1";
        text += "\n";
        for (int i = Small / 2; i < Small; ++i)
            text += "v" + std::to_string(i) + " " + std::to_string(i % 2) + ",0\n";
        text += "end\n";
        Quorvels::TFileBuffer lines;
        lines.SetText(text);
        Quorvels::TColorTable table;
        Quorvels::LoadColorLines(lines, table);
        TVehicleListModel model(table);
        const std::size_t combinations = Small + LongCombinations;

        const auto check = [&](const char* label, int vehicles, int rows) {
            QCOMPARE(model.ShownVehicles(), vehicles);
            QCOMPARE(model.rowCount(), rows);
            QVERIFY2(model.ByteCount() <= 16 * combinations, label);
            // Nothing a combination: the long line costs what a short one does.
            QVERIFY2(model.ByteCount() <= 8 * (Small + 2), label);
            QVERIFY2(model.ByteCount() > 0, label);
        };
        check("all", Small + 1, static_cast<int>(combinations));
        // The long line's rows, and the first row behind them.
        const int longFirst = Small / 2;
        QCOMPARE(model.index(longFirst - 1, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("v99999"));
        QCOMPARE(model.index(longFirst, 0).data().toString(), QStringLiteral("long"));
        QCOMPARE(model.index(longFirst + LongCombinations - 1, 2).data().toString(),
                 QString::number(LongCombinations));
        QCOMPARE(model.index(longFirst + LongCombinations - 1, 0).data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("long"));
        QCOMPARE(model.index(longFirst + LongCombinations, 0).data().toString(), QStringLiteral("v100000"));
        QCOMPARE(model.index(longFirst + LongCombinations, 2).data().toString(), QStringLiteral("1"));

        model.SetColorFilter(1);
        check("colour 1", Small / 2 + 1, Small / 2 + LongCombinations);
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("v1"));
        model.SetNameFilter(QStringLiteral("LO"));
        check("colour 1 and a name", 1, LongCombinations);
        model.SetColorFilter(-1);
        model.SetNameFilter(QStringLiteral("V19999"));
        // v19999 and v199990 to v199999.
        check("a name", 11, 11);
        QCOMPARE(model.index(10, 0).data().toString(), QStringLiteral("v199999"));
    }

    // The name filter matches the names as the cells show them, any case,
    // whether a name is plain ASCII, decoded from the file's code page, or cut.
    void NameFilterMatchesTheShownNames_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("names");
        const QByteArray utf8 = "col\n1,2,3 # gr\xC3\xBCn\nend\ncar\nK\xC3\xA4" "fer 0,0\nKAEFER 0,0\nkelvin 0,0\n";
        const QByteArray cp1252 = "col\n1,2,3 # gr\xFCn\nend\ncar\nK\xE4" "fer 0,0\nKAEFER 0,0\n";
        const QByteArray cut = "col\n1,2,3 # a\nend\ncar\n" + QByteArray(5000, 'x') + " 0,0\nxy 0,0\n";
        const QString kaefer = QStringLiteral("Käfer");
        QTest::newRow("ascii, any case") << utf8 << QStringLiteral("Fer") << QStringList{kaefer, QStringLiteral("KAEFER")};
        QTest::newRow("umlaut, any case") << utf8 << QStringLiteral("KÄ") << QStringList{kaefer};
        QTest::newRow("Kelvin sign folds to k")
            << utf8 << QStringLiteral("\u212A") << QStringList{kaefer, QStringLiteral("KAEFER"), QStringLiteral("kelvin")};
        QTest::newRow("Windows-1252") << cp1252 << QStringLiteral("äf") << QStringList{kaefer};
        QTest::newRow("a cut name holds its cell's text")
            << cut << QStringLiteral("xx") << QStringList{QString(4096, QLatin1Char('x')) + QStringLiteral("…")};
        QTest::newRow("and its mark") << cut << QStringLiteral("x…") << QStringList{QString(4096, QLatin1Char('x')) + QStringLiteral("…")};
        QTest::newRow("nothing") << utf8 << QStringLiteral("q") << QStringList{};
    }

    void NameFilterMatchesTheShownNames()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, filter);
        QFETCH(QStringList, names);
        Quorvels::TFileBuffer lines;
        lines.SetText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        Quorvels::TColorTable table;
        Quorvels::LoadColorLines(lines, table);
        TVehicleListModel model(table);
        model.SetNameFilter(filter);
        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row)
            shown << model.index(row, 0).data().toString();
        QCOMPARE(shown, names);
    }

    // Counts in the German form: "1.200 Fahrzeuge".
    void CountsHaveTheThousandsSeparator()
    {
        QByteArray bytes = ColorLines(2) + "car\r\n";
        for (int i = 0; i < 1200; ++i)
            bytes += "v" + QByteArray::number(i) + (i % 2 == 0 ? " 0,0\r\n" : " 1,1\r\n");
        bytes += "end\r\n";
        TWindow window;
        OpenAtFirstShow(window, File(QStringLiteral("thousands.dat"), bytes));
        TVehicleWindow* vehicles = OpenVehicleWindow(window);
        QVERIFY(vehicles != nullptr);
        vehicles->SelectedColorOnly()->setChecked(false);
        QCOMPARE(vehicles->StatusLabel()->text(), QStringLiteral("1.200 Fahrzeuge"));
        SelectColorRow(window.Window, 1);
        vehicles->SelectedColorOnly()->setChecked(true);
        QCOMPARE(vehicles->StatusLabel()->text(), QStringLiteral("600 von 1.200 Fahrzeugen · Farbe 1"));
    }

    void F2OpensOneWindowThatEscapeCloses()
    {
        TWindow window;
        OpenAtFirstShow(window, File(QStringLiteral("f2.dat"), VehicleFile));
        QVERIFY(window.Window.VehicleWindow() == nullptr);
        TVehicleWindow* vehicles = OpenVehicleWindow(window);
        QVERIFY(vehicles != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(vehicles));
        QCOMPARE(vehicles->windowTitle(), QStringLiteral("Fahrzeuge — Quorvels"));
        QVERIFY(!vehicles->isModal());
        QCOMPARE(window.Driver.Records().size(), 0);
        QVERIFY(!vehicles->FilterEdit()->accessibleName().isEmpty());
        QVERIFY(!vehicles->FilterEdit()->toolTip().isEmpty());
        QCOMPARE(vehicles->SelectedColorOnly()->text(), QStringLiteral("Nur Fahrzeuge mit der gewählten Farbe"));
        QVERIFY(vehicles->SelectedColorOnly()->isChecked());
        QVERIFY(!vehicles->VehicleListView()->accessibleName().isEmpty());

        // F2 again: the same window.
        QCOMPARE(OpenVehicleWindow(window), vehicles);
        QPointer<TVehicleWindow> watch(vehicles);
        PressKey(vehicles->VehicleListView(), Qt::Key_Escape);
        QTRY_VERIFY(watch.isNull());

        // Closed with the main window.
        watch = OpenVehicleWindow(window);
        QVERIFY(!watch.isNull());
        window.Window.close();
        QTRY_VERIFY(watch.isNull());
    }

    // A vehicles.ide beside the file (any case) gives the model column, which
    // the filter reads too; without one it is hidden. In a folder of its own,
    // so the other files here have none.
    void ModelColumnFromTheIdeBeside()
    {
        QVERIFY(QDir().mkpath(Folder.FilePath(QStringLiteral("models"))));
        File(QStringLiteral("models/Vehicles.IDE"),
             "# vehicles.ide\r\ncars\r\n# id, modelname\r\n400,\tAdmiral, admiral, car\r\n 401 banshee\r\nx, bad\r\nend\r\n");
        TWindow window;
        OpenAtFirstShow(window, File(QStringLiteral("models/m.dat"), VehicleFile));
        TVehicleWindow* vehicles = OpenVehicleWindow(window);
        QVERIFY(vehicles != nullptr);
        const QTableView* view = vehicles->VehicleListView();
        const QAbstractItemModel* model = view->model();
        const int column = TVehicleListModel::ModelColumn;
        QVERIFY(!view->isColumnHidden(column));
        QCOMPARE(model->headerData(column, Qt::Horizontal).toString(), QStringLiteral("Modell"));
        const auto models = [&] {
            QStringList shown;
            for (int row = 0; row < model->rowCount(); ++row)
                shown << model->index(row, column).data().toString();
            return shown;
        };
        // The model numbers' header whole (the window's width on the screens
        // users have: PlacementTest).
        QVERIFY(view->columnWidth(column) >= view->horizontalHeader()->sectionSizeHint(column));
        // The filter says it finds model numbers too.
        QVERIFY(vehicles->FilterEdit()->placeholderText().contains(QStringLiteral("Modellnummer")));
        QVERIFY(vehicles->FilterEdit()->toolTip().contains(QStringLiteral("Modellnummer")));
        // admiral (two rows), alpha, banshee, moonbeam, camper, ADMIRAL.
        QCOMPARE(models(), (QStringList{QStringLiteral("400"), QStringLiteral("400"), QString(), QStringLiteral("401"), QString(),
                                        QString(), QStringLiteral("400")}));
        vehicles->FilterEdit()->setText(QStringLiteral("401"));
        QCOMPARE(ListedRows(*vehicles), QStringList{QStringLiteral("banshee/car/1")});
        vehicles->FilterEdit()->setText(QStringLiteral("40"));
        QCOMPARE(ListedRows(*vehicles), (QStringList{QStringLiteral("admiral/car/1"), QStringLiteral("admiral//2"),
                                                     QStringLiteral("banshee/car/1"), QStringLiteral("ADMIRAL/car4/1")}));

        QVERIFY(QFile::remove(Folder.FilePath(QStringLiteral("models/Vehicles.IDE"))));
        QTest::keyClick(window.Window.ListView(), Qt::Key_F5);
        QTRY_VERIFY(view->isColumnHidden(column));
        QCOMPARE(ListedRows(*vehicles), QStringList());
        vehicles->FilterEdit()->clear();
        QCOMPARE(models(), QStringList(7, QString()));
    }

    void ListsFiltersAndFollowsTheSelection()
    {
        TWindow window;
        OpenAtFirstShow(window, File(QStringLiteral("list.dat"), VehicleFile));
        TVehicleWindow* vehicles = OpenVehicleWindow(window);
        QVERIFY(vehicles != nullptr);
        // No colour selected: every vehicle line that fits, one row per combination.
        const QStringList all = {QStringLiteral("admiral/car/1"),  QStringLiteral("admiral//2"),
                                 QStringLiteral("alpha/car/1"),    QStringLiteral("banshee/car/1"),
                                 QStringLiteral("moonbeam/car/1"), QStringLiteral("camper/car4/1"),
                                 QStringLiteral("ADMIRAL/car4/1")};
        QCOMPARE(ListedRows(*vehicles), all);
        QCOMPARE(vehicles->StatusLabel()->text(), QStringLiteral("6 Fahrzeuge"));

        // The colour cells: swatch (none for white, an unknown colour, or a
        // car line's third and fourth), number and tooltip.
        const QAbstractItemModel* model = vehicles->VehicleListView()->model();
        const int color1 = TVehicleListModel::FirstColorColumn;
        QCOMPARE(model->index(1, color1 + 1).data().toString(), QStringLiteral("2"));
        QCOMPARE(model->index(0, color1).data(TColorTableModel::SwatchRole).toUInt(), 0x646464u);
        QCOMPARE(model->index(1, color1 + 1).data(TColorTableModel::SwatchRole).toUInt(), 0xFFFFFFu);
        QCOMPARE(model->index(1, color1 + 1).data(Qt::ToolTipRole).toString(), QStringLiteral("Farbe 2 · #ffffff"));
        QVERIFY(!model->index(4, color1).data(TColorTableModel::SwatchRole).isValid());
        QCOMPARE(model->index(4, color1).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Farbe 227 fehlt: die Tabelle hat die Farben 0–3"));
        QVERIFY(!model->index(0, color1 + 2).data().isValid());
        QCOMPARE(model->index(5, color1 + 3).data().toString(), QStringLiteral("0"));
        QCOMPARE(model->index(0, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Zeile 8"));

        // The filter by name, any case, as typed.
        QTest::keyClicks(vehicles->FilterEdit(), QStringLiteral("Adm"));
        QCOMPARE(ListedRows(*vehicles), (QStringList{QStringLiteral("admiral/car/1"), QStringLiteral("admiral//2"),
                                                     QStringLiteral("ADMIRAL/car4/1")}));
        QCOMPARE(vehicles->StatusLabel()->text(), QStringLiteral("2 von 6 Fahrzeugen"));
        vehicles->FilterEdit()->clear();

        // Following the main list's selection.
        SelectColorRow(window.Window, 3);
        QCOMPARE(ListedRows(*vehicles), (QStringList{QStringLiteral("banshee/car/1"), QStringLiteral("ADMIRAL/car4/1")}));
        QCOMPARE(vehicles->StatusLabel()->text(), QStringLiteral("2 von 6 Fahrzeugen · Farbe 3"));
        SelectColorRow(window.Window, 2);
        QCOMPARE(ListedRows(*vehicles), (QStringList{QStringLiteral("admiral/car/1"), QStringLiteral("admiral//2")}));
        QTest::keyClicks(vehicles->FilterEdit(), QStringLiteral("x"));
        QCOMPARE(ListedRows(*vehicles), QStringList{});
        vehicles->FilterEdit()->clear();
        // The check box off: every vehicle again, whatever is selected.
        vehicles->SelectedColorOnly()->setChecked(false);
        QCOMPARE(ListedRows(*vehicles), all);
        vehicles->SelectedColorOnly()->setChecked(true);
        window.Window.ListView()->clearSelection();
        QCOMPARE(ListedRows(*vehicles), all);
    }

    void DoubleClickAndEnterSelectTheColour()
    {
        TWindow window;
        OpenAtFirstShow(window, File(QStringLiteral("select.dat"), VehicleFile));
        TVehicleWindow* vehicles = OpenVehicleWindow(window);
        QVERIFY(vehicles != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(vehicles));
        QTableView* list = vehicles->VehicleListView();
        const int color1 = TVehicleListModel::FirstColorColumn;

        // admiral's second combination, its second colour: 2.
        const QRect cell = list->visualRect(list->model()->index(1, color1 + 1));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTRY_COMPARE(SelectedColorRow(window.Window), 2);
        QCOMPARE(window.Window.ListView()->currentIndex().row(), 2);
        // The list now shows the vehicles with colour 2.
        QCOMPARE(ListedRows(*vehicles), QStringList({QStringLiteral("admiral/car/1"), QStringLiteral("admiral//2")}));

        // Enter on a cell: camper's second colour, 31, is not in the table: nothing.
        // The keys go to the list, which has the focus however the platform
        // handed it on the click (Wine's offscreen one leaves it in the filter).
        vehicles->SelectedColorOnly()->setChecked(false);
        list->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), list);
        list->setCurrentIndex(list->model()->index(5, color1 + 1));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(SelectedColorRow(window.Window), 2);
        list->setCurrentIndex(list->model()->index(5, color1));
        QTest::keyClick(list, Qt::Key_Enter);
        QCOMPARE(SelectedColorRow(window.Window), 1);
        // A name cell holds no colour.
        list->setCurrentIndex(list->model()->index(0, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(SelectedColorRow(window.Window), 1);
        // Neither a colour dialog nor an error box came up.
        QCOMPARE(window.Driver.Records().size(), 0);
    }

    void FollowsEveryLoad()
    {
        const QString path = File(QStringLiteral("reload.dat"), VehicleFile);
        TWindow window;
        OpenAtFirstShow(window, path);
        TVehicleWindow* vehicles = OpenVehicleWindow(window);
        QVERIFY(vehicles != nullptr);
        QCOMPARE(vehicles->VehicleListView()->model()->rowCount(), 7);

        // F5 after the file changed: the list of the new file.
        File(QStringLiteral("reload.dat"), "col\n1,2,3#a\nend\ncar\nzebra 0,0\n");
        QTest::keyClick(window.Window.ListView(), Qt::Key_F5);
        QCOMPARE(ListedRows(*vehicles), QStringList{QStringLiteral("zebra/car/1")});

        // Ctrl+O: another file, without vehicle sections.
        const QString other = File(QStringLiteral("other.dat"), ColorLines(3));
        window.Driver.Then(TModalDriver::AcceptFile(other));
        QTest::keyClick(window.Window.ListView(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(window.Window.ColorTableModel()->rowCount(), 3);
        QCOMPARE(ListedRows(*vehicles), QStringList{});
        QCOMPARE(vehicles->StatusLabel()->text(), QStringLiteral("Die Datei hat keine Fahrzeugabschnitte (car, car4)."));

        // A load that stops on a colour line: the vehicles behind it still
        // count. (The offending row is selected, and x does not use it.)
        vehicles->SelectedColorOnly()->setChecked(false);
        File(QStringLiteral("other.dat"), "col\n1,2,3#a\n4,5\n6,7,8#c\nend\ncar\nx 2,2\n");
        window.Driver.Clear();
        window.Driver.Then(TModalDriver::ClickOk());
        // F5 pressed in the vehicle window reloads as well.
        vehicles->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(vehicles));
        QTest::keyClick(vehicles->FilterEdit(), Qt::Key_F5);
        QCOMPARE(window.Driver.Kinds(), QStringList{QStringLiteral("QMessageBox")});
        QCOMPARE(ListedRows(*vehicles), QStringList{QStringLiteral("x/car/1")});
        QCOMPARE(vehicles->VehicleListView()->model()->index(0, TVehicleListModel::FirstColorColumn)
                     .data(TColorTableModel::SwatchRole)
                     .toUInt(),
                 0x080706u);
    }
};

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    SetUpApplication(application);
    TVehicleWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "VehicleWindowTest.moc"
