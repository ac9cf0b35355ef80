// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The window icon: every drawn size as drawn, and nothing else.

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include "ApplicationSetup.h"

using namespace Quorvels;

class TWindowIconTest : public QObject {
    Q_OBJECT

private slots:
    void DrawnSizes_data()
    {
        QTest::addColumn<int>("size");
        for (const int size : {16, 32, 48, 256})
            QTest::newRow(qPrintable(QString::number(size))) << size;
    }

    // Each size comes from its own file, not scaled from another one.
    void DrawnSizes()
    {
        QFETCH(int, size);
        const QImage drawn(QStringLiteral(":/icons/quorvels-%1.png").arg(size));
        QCOMPARE(drawn.size(), QSize(size, size));
        const QImage shown = WindowIcon().pixmap(QSize(size, size)).toImage();
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32), drawn.convertToFormat(QImage::Format_ARGB32));
    }

    // The PNG files are the icon: no picture rendered at start-up beside them,
    // and no size asked for grows beyond the largest drawn one.
    void OnlyTheDrawnSizes()
    {
        const QList<QSize> drawn{QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(256, 256)};
        QCOMPARE(WindowIcon().availableSizes(), drawn);
        QCOMPARE(WindowIcon().pixmap(QSize(512, 512)).size(), QSize(256, 256));
        QCOMPARE(WindowIcon().pixmap(QSize(24, 24)).size(), QSize(24, 24));
    }

    void IsTheApplicationsIcon()
    {
        QVERIFY(!QApplication::windowIcon().isNull());
        QCOMPARE(QApplication::windowIcon().pixmap(QSize(32, 32)).toImage(),
                 WindowIcon().pixmap(QSize(32, 32)).toImage());
    }
};

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    SetUpApplication(application);
    TWindowIconTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WindowIconTest.moc"
