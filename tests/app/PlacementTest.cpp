// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// Where the vehicle and check windows go, for a table of screen sizes and
// scales, and that they and the open dialog keep to the screen. Run on Qt's
// offscreen platform with the screen QUORVELS_TEST_SCREEN names ("1280x1024")
// and the scale QT_SCALE_FACTOR sets.

#include <QApplication>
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
        QFETCH(QSize, screen);
        QFETCH(double, scale);
        QFETCH(int, ownerLeft);
        // In the scaled pixels the windows are laid out in; a task bar at the bottom.
        const QSize logical(qRound(screen.width() / scale), qRound(screen.height() / scale));
        const QRect area(QPoint(0, 0), QSize(logical.width(), logical.height() - qRound(40 / scale)));
        const QMargins frame(4, 24, 4, 4);
        QRect owner(QPoint(0, 0), QSize(520, 419).grownBy(frame));
        owner.moveCenter(QRect(QPoint(0, 0), logical).center());
        if (ownerLeft >= 0)
            owner.moveLeft(ownerLeft);
        const int keep = frame.left() + 1 + 60 + 3 * 45;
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
            if (area.right() - columns.right() >= least && columns.left() >= area.left())
                QVERIFY2(!frame.intersects(columns), qPrintable(placed->windowTitle()));
        }
    }

    // A dialog Qt lays out wider than the screen (its columns widened for the
    // German texts, at a large scale) keeps to the screen's available area.
    void OpenDialogFitsTheScreen()
    {
        TWindow window;
        QRect shown;
        QRect area;
        window.Driver.Then([&](QWidget* dialog) {
            shown = dialog->frameGeometry();
            area = dialog->screen()->availableGeometry();
            static_cast<QFileDialog*>(dialog)->reject();
        });
        window.Window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.Window));
        QTRY_VERIFY(!shown.isNull());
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
