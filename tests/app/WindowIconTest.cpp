// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The window icon: every drawn size as drawn, the scalable picture for the rest.

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include "ApplicationSetup.h"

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

    // Larger than the largest drawn size: only the SVG gives these pixels.
    void ScalesBeyondTheDrawnSizes()
    {
        QVERIFY2(WindowIcon().pixmap(QSize(512, 512)).size() == QSize(512, 512),
                 "only 256 pixels: Qt's SVG image plugin is missing (on Debian: libqt6svg6)");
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
