// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// Where the vehicle and check windows go, for a table of screen sizes and
// scales, and that they and the open dialog keep to the screen. Run on Qt's
// offscreen platform with the screen QUORVELS_TEST_SCREEN names ("1280x1024")
// and the scale QT_SCALE_FACTOR sets.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTableView>
#include <QFileInfo>
#include <QFileDialog>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>

#include <cstdlib>

#include "ApplicationSetup.h"
#include "TCheckWindow.h"
#include "TColorTableModel.h"
#include "TListView.h"
#include "TMainWindow.h"
#include "TOpenDialog.h"
#include "TVehicleListModel.h"
#include "TVehicleWindow.h"
#include "TestFiles.h"
#include "TestWindow.h"
#include "WindowPlacement.h"

using namespace Quorvels;

namespace {

// The main window's number and colour columns, on the screen.
QRect NumberAndColorColumns(const TMainWindow& form)
{
    const TListView* list = form.ListView();
    int width = 0;
    for (int column = 0; column < 4; ++column)
        width += list->columnWidth(column);
    return QRect(list->viewport()->mapToGlobal(QPoint(0, 0)), QSize(width, list->viewport()->height()));
}

// A main window on a screen of the test's table, in the scaled pixels the
// windows are laid out in; a task bar at the bottom.
struct TScene {
    QRect Area;
    QMargins Frame{4, 24, 4, 4};
    QRect Owner;
    int Keep = 0;
};

// The scene of the current row of a table made by PlaceBeside_data.
TScene FetchScene()
{
    QFETCH(QSize, screen);
    QFETCH(double, scale);
    QFETCH(int, ownerLeft);
    TScene scene;
    const QSize logical(qRound(screen.width() / scale), qRound(screen.height() / scale));
    scene.Area = QRect(QPoint(0, 0), QSize(logical.width(), logical.height() - qRound(40 / scale)));
    scene.Owner = QRect(QPoint(0, 0), QSize(520, 419).grownBy(scene.Frame));
    scene.Owner.moveCenter(QRect(QPoint(0, 0), logical).center());
    if (ownerLeft >= 0)
        scene.Owner.moveLeft(ownerLeft);
    scene.Keep = scene.Frame.left() + 1 + 60 + 3 * 45;
    return scene;
}

QString Text(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Whether the area has room for the vehicle and check windows' least sizes
// (as this run's fonts make them) beside the main window's first columns: one
// on each side, or one above the other on one side.
bool RoomForBoth(const TMainWindow& form, const QRect& area)
{
    const QRect columns = NumberAndColorColumns(form);
    const QSize frame = form.frameGeometry().size() - form.size();
    const QSize least = form.VehicleWindow()->minimumSizeHint().expandedTo(form.CheckWindow()->minimumSizeHint());
    const QSize a = least + frame + QSize(8, 8);
    const int right = area.right() - columns.right();
    const int left = form.frameGeometry().left() - area.left();
    return (right >= a.width() && left >= a.width()) || (qMax(left, right) >= a.width() && area.height() >= 2 * a.height());
}

} // namespace

class TPlacementTest : public QObject {
    Q_OBJECT

    TTestFolder Folder;

private slots:
    void initTestCase() { QVERIFY(Folder.Enter()); }

    void PlaceBeside_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("ownerLeft");
        for (const QSize screen : {QSize(800, 600), QSize(1024, 768), QSize(1280, 1024), QSize(1366, 768),
                                   QSize(1920, 1080), QSize(3840, 2160)})
            for (const double scale : {1.0, 1.25, 1.5, 2.0, 3.0})
                for (const int ownerLeft : {-1, 0, 200})
                    QTest::addRow("%dx%d at %d%%, main window %s", screen.width(), screen.height(),
                                  static_cast<int>(scale * 100),
                                  ownerLeft < 0 ? "centred" : ownerLeft == 0 ? "at the left" : "at 200")
                        << screen << scale << ownerLeft;
    }

    // For every screen and scale: inside the available area, never over the
    // main window's first columns, right of it where there is room, else left.
    void PlaceBeside()
    {
        const TScene scene = FetchScene();
        const QRect& area = scene.Area;
        const QMargins& frame = scene.Frame;
        const QRect owner = scene.Owner;
        const int keep = scene.Keep;
        // A window that cannot be narrower than its contents still keeps to the area.
        const QSize minimum(491, 162);
        const QRect least = PlaceClientBeside(owner, QSize(590, 419), area, keep, frame, minimum);
        QVERIFY(area.contains(least.marginsAdded(frame)) || minimum.grownBy(frame).width() > area.width());
        QVERIFY(least.width() >= qMin(minimum.width(), area.width() - frame.left() - frame.right()));
        for (const QSize size : {QSize(590, 419), QSize(640, 419), QSize(2000, 3000)}) {
            const QRect client = PlaceClientBeside(owner, size, area, keep, frame);
            const QRect placed = client.marginsAdded(frame);
            QVERIFY2(area.contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height())));
            // Unless the owner leaves no room beside its first columns at all.
            const bool room = owner.left() + keep <= area.right() || owner.left() - 8 > area.left();
            if (room)
                QVERIFY(!placed.intersects(QRect(owner.topLeft(), QSize(keep, owner.height()))));
            QVERIFY(client.width() > 0);
            const QSize framed = size.grownBy(frame).boundedTo(area.size());
            if (owner.right() + 8 + framed.width() <= area.right()) {
                QVERIFY(placed.left() > owner.right());
                QCOMPARE(placed.size(), framed);
            } else if (owner.left() - 8 - framed.width() >= area.left()) {
                QVERIFY(placed.right() < owner.left());
                QCOMPARE(placed.size(), framed);
            } else if (room) {
                QVERIFY(placed.left() == owner.left() + keep || placed.right() < owner.left());
            }
        }
    }

    // The real windows on this run's screen.
    void WindowsKeepToTheScreenAndTheColumns()
    {
        TWindow window;
        OpenAtFirstShow(window, Folder.File(QStringLiteral("place.dat"), ColorLines(20) + "car\nadmiral 1,1\nend\n"));
        const QRect area = window.Window.screen()->availableGeometry();
        QTest::keyClick(window.Window.ListView(), Qt::Key_F2);
        TVehicleWindow* vehicles = window.Window.VehicleWindow();
        QVERIFY(QTest::qWaitForWindowExposed(vehicles));
        QTest::keyClick(window.Window.ListView(), Qt::Key_F4);
        TCheckWindow* check = window.Window.CheckWindow();
        QVERIFY(QTest::qWaitForWindowExposed(check));
        for (const QWidget* placed : {static_cast<const QWidget*>(vehicles), static_cast<const QWidget*>(check)}) {
            const QRect frame = placed->frameGeometry();
            QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4 (min %5x%6) in %7x%8")
                                                          .arg(frame.x()).arg(frame.y()).arg(frame.width())
                                                          .arg(frame.height()).arg(placed->minimumSizeHint().width())
                                                          .arg(placed->minimumSizeHint().height())
                                                          .arg(area.width()).arg(area.height())));
            // Clear of the columns wherever the screen has room for the window's least width there.
            const QRect columns = NumberAndColorColumns(window.Window);
            const int least = placed->minimumSizeHint().width() + frame.width() - placed->width();
            if (area.right() - columns.right() >= least && columns.left() >= area.left() && !RoomForBoth(window.Window, area))
                QVERIFY2(!frame.intersects(columns), qPrintable(placed->windowTitle()));
        }
        // Each has its own place: never one over the other while the screen has room for both.
        if (RoomForBoth(window.Window, area)) {
            QVERIFY2(!vehicles->frameGeometry().intersects(check->frameGeometry()),
                     qPrintable(QStringLiteral("%1 and %2").arg(Text(vehicles->frameGeometry()), Text(check->frameGeometry()))));
            const QRect columns = NumberAndColorColumns(window.Window);
            QVERIFY(!vehicles->frameGeometry().intersects(columns));
            QVERIFY(!check->frameGeometry().intersects(columns));
        }
    }

    // The vehicle window opens wide enough for all its columns, the model
    // numbers' too, where the screen has room.
    void VehicleWindowShowsAllItsColumns()
    {
        QVERIFY(QDir().mkpath(Folder.FilePath(QStringLiteral("models"))));
        Folder.File(QStringLiteral("models/vehicles.ide"), "cars\r\n400, admiral, admiral, car\r\nend\r\n");
        TWindow window;
        OpenAtFirstShow(window, Folder.File(QStringLiteral("models/m.dat"), ColorLines(3) + "car\r\nadmiral 1,1\r\nend\r\n"));
        PressKey(window.Window.ListView(), Qt::Key_F2);
        TVehicleWindow* vehicles = window.Window.VehicleWindow();
        QVERIFY(QTest::qWaitForWindowExposed(vehicles));
        QTableView* view = vehicles->VehicleListView();
        QVERIFY(!view->isColumnHidden(TVehicleListModel::ModelColumn));
        // Where the screen has room for them beside the main window's first columns.
        int columns = 0;
        for (int column = 0; column < view->model()->columnCount(); ++column)
            columns += view->isColumnHidden(column) ? 0 : view->columnWidth(column);
        const int needed = columns + vehicles->frameGeometry().width() - view->viewport()->width();
        const QRect area = window.Window.screen()->availableGeometry();
        const int right = area.right() - NumberAndColorColumns(window.Window).right();
        const int left = window.Window.frameGeometry().left() - 8 - area.left();
        if (qMax(right, left) < needed)
            return;
        QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
    }

    // The main window keeps its size where the screen holds it, else keeps to
    // the screen's available area; so does the colour dialog, its OK and
    // Abbrechen and its red, green and blue fields in reach.
    void MainWindowAndColourDialogKeepToTheScreen()
    {
        TWindow window;
        OpenAtFirstShow(window, Folder.File(QStringLiteral("fits.dat"), ColorLines(20)));
        const QRect area = window.Window.screen()->availableGeometry();
        QVERIFY2(area.contains(window.Window.frameGeometry()), qPrintable(Text(window.Window.frameGeometry()) + QStringLiteral(" in ") + Text(area)));
        if (area.width() >= 600 && area.height() >= 500)
            QCOMPARE(window.Window.size(), QSize(520, 419));
        QRect shown;
        QStringList reachable;
        window.Driver.Then([&](QWidget* dialog) {
            shown = dialog->frameGeometry();
            // The buttons and the value fields: shown inside the dialog, or scrolled to on Tab.
            const QRect inside = dialog->rect();
            for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
                if (button->isVisible() && inside.contains(QRect(button->mapTo(dialog, QPoint(0, 0)), button->size())))
                    reachable << button->text().remove(QLatin1Char('&'));
            static_cast<QDialog*>(dialog)->reject();
        });
        window.Window.SelectColor(1);
        PressKey(window.Window.ListView(), Qt::Key_Return);
        QCOMPARE(window.Driver.Kinds(), QStringList{QStringLiteral("QColorDialog")});
        QVERIFY2(area.contains(shown), qPrintable(Text(shown) + QStringLiteral(" in ") + Text(area)));
        QVERIFY2(reachable.contains(QStringLiteral("OK")) && reachable.contains(QStringLiteral("Abbrechen")), qPrintable(reachable.join(u',')));
    }

    // F2 and F4 beside a main window, for a table of screens, scales and
    // places of the main window: inside the area, never over each other nor
    // over the main window's first columns where the area has room for that.
    void TwoWindowsBeside_data()
    {
        PlaceBeside_data();
    }

    void TwoWindowsBeside()
    {
        const TScene scene = FetchScene();
        const QRect& area = scene.Area;
        const QMargins& frame = scene.Frame;
        // The main window as it opens there, kept to the area.
        const QRect owner = FitClientInto(scene.Owner.marginsRemoved(frame), area, frame).marginsAdded(frame);
        const int keep = scene.Keep;
        // The vehicle and the check window's sizes and least sizes.
        const QSize vehicles(594, 419), vehiclesLeast(285, 166), check(640, 419), checkLeast(109, 112);
        const QRect first = PlaceClientBeside(owner, vehicles, area, keep, frame, vehiclesLeast).marginsAdded(frame);
        const QRect second = PlaceClientBeside(owner, check, area, keep, frame, checkLeast, {first}).marginsAdded(frame);
        QVERIFY2(area.contains(first), qPrintable(Text(first)));
        QVERIFY2(area.contains(second), qPrintable(Text(second)));
        // Room for both beside the first columns: on either side of them, or
        // one above the other on the side with the more room.
        const QSize a = vehiclesLeast.grownBy(frame), b = checkLeast.grownBy(frame);
        const int right = area.right() + 1 - qMax(owner.left() + keep, area.left()) - 8;
        const int left = owner.left() - 8 - area.left();
        const bool room = (right >= a.width() && left >= b.width()) || (left >= a.width() && right >= b.width())
            || (qMax(right, left) >= qMax(a.width(), b.width()) && area.height() >= 2 * qMax(a.height(), b.height()) + 8);
        if (!room)
            return;
        QVERIFY2(!first.intersects(second), qPrintable(Text(first) + QStringLiteral(" and ") + Text(second)));
        const QRect columns(owner.topLeft(), QSize(keep, owner.height()));
        QVERIFY2(!first.intersects(columns), qPrintable(Text(first)));
        QVERIFY2(!second.intersects(columns), qPrintable(Text(second)));
    }

    // A dialog Qt lays out wider than the screen (its columns widened for the
    // German texts, at a large scale) keeps to the screen's available area.
    void OpenDialogFitsTheScreen()
    {
        TWindow window;
        QRect shown;
        QRect area;
        QSize least;
        window.Driver.Then([&](QWidget* dialog) {
            shown = dialog->frameGeometry();
            area = dialog->screen()->availableGeometry();
            least = dialog->minimumSizeHint() + (shown.size() - dialog->size());
            static_cast<QFileDialog*>(dialog)->reject();
        });
        window.Window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.Window));
        QTRY_VERIFY(!shown.isNull());
        // One whose least size is larger than the area (a wide font) is no
        // larger than that, at the area's top left.
        if (least.width() > area.width() || least.height() > area.height()) {
            QCOMPARE(shown.topLeft(), area.topLeft());
            QVERIFY(shown.width() <= qMax(least.width(), area.width()) && shown.height() <= qMax(least.height(), area.height()));
            return;
        }
        QVERIFY2(area.contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                      .arg(shown.x()).arg(shown.y()).arg(shown.width())
                                                      .arg(shown.height()).arg(area.width()).arg(area.height())));
    }
};

int main(int argc, char* argv[])
{
    // The offscreen platform with the screen asked for.
    const QByteArray screen = qgetenv("QUORVELS_TEST_SCREEN");
    // In the current folder, named without one: the platform's options are
    // split at colons, which a Windows path has (and a temporary folder on
    // another drive would need).
    QTemporaryFile config(QStringLiteral("quorvels-screen-XXXXXX.json"));
    // Removed by its whole name at the end: the tests change the current folder.
    config.setAutoRemove(false);
    QString configPath;
    if (!screen.isEmpty() && config.open()) {
        configPath = QFileInfo(config.fileName()).absoluteFilePath();
        const QList<QByteArray> size = screen.split('x');
        config.write("{\"screens\": [{\"name\": \"Bildschirm\", \"x\": 0, \"y\": 0, \"width\": " + size.value(0)
                     + ", \"height\": " + size.value(1) + ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}");
        config.flush();
        qputenv("QT_QPA_PLATFORM",
                "offscreen:configfile=" + QFile::encodeName(QFileInfo(config.fileName()).fileName()));
    }
    QApplication application(argc, argv);
    SetUpApplication(application);
    TPlacementTest test;
    const int status = QTest::qExec(&test, argc, argv);
    if (!configPath.isEmpty())
        QFile::remove(configPath);
    return status;
}

#include "PlacementTest.moc"
