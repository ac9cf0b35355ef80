// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// A row of a Windows-1251 file is shown and copied as Cyrillic text, with its
// colour. Relies on the code page detection (uchardet), which the other viewer
// tests do not need; a program of its own, so its failure names the cause.

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

#include "ApplicationSetup.h"
#include "TMainWindow.h"
#include "TColorTableModel.h"
#include "TListView.h"
#include "TModalDriver.h"
#include "TestFiles.h"

using namespace Quorvels;

class TCyrillicCopyTest : public QObject {
    Q_OBJECT

    TTestFolder Folder;

private slots:
    void Windows1251RowIsShownAndCopiedAsCyrillic()
    {
        QVERIFY(Folder.Valid());
        const QString path = Folder.File(QStringLiteral("ru.dat"),
                                            "col\r\n"
                                            "0,0,0 # \xF7\xE5\xF0\xED\xFB\xE9\r\n"
                                            "255,0,0 # \xEA\xF0\xE0\xF1\xED\xFB\xE9 \xEC\xE5\xF2\xE0\xEB\xEB\xE8\xEA\r\n"
                                            "0,0,255 # \xF1\xE8\xED\xE8\xE9 \xF2\xB8\xEC\xED\xFB\xE9\r\n"
                                            "end\r\n");
        TMainWindow form;
        TModalDriver driver(&form);
        driver.Then(TModalDriver::AcceptFile(path));
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));

        const TColorTableModel* model = form.ColorTableModel();
        QCOMPARE(model->index(1, 4).data().toString(), QStringLiteral("# красный металлик"));
        form.ListView()->setCurrentIndex(model->index(1, 0));
        QTest::keyClick(form.ListView(), Qt::Key_C, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("255,0,0 # красный металлик"));
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->colorData().value<QColor>(), QColor(255, 0, 0));
    }
};

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    SetUpApplication(application);
    TCyrillicCopyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "CyrillicCopyTest.moc"
