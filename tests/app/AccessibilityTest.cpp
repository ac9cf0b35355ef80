// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The list as a screen reader meets it, through Qt's accessibility interfaces:
// its name and its cells' texts.

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include "ApplicationSetup.h"
#include "QuorvelUnit.h"
#include "TColorTableModel.h"
#include "TListView.h"
#include "TestFiles.h"
#include "TestWindow.h"

class TAccessibilityTest : public QObject {
    Q_OBJECT

    TTestFolder Folder;

private slots:
    void initTestCase() { QVERIFY(Folder.Enter()); }

    void TheListIsANamedTableOfColours()
    {
        TWindow window;
        OpenAtFirstShow(window, Folder.File(QStringLiteral("a11y.dat"), "col\r\n"
                                                                        "10,20,30\t# 0 black\t\tSchwarz\r\n"
                                                                        "132,4,16 # Farbe 26\r\n"
                                                                        "end\r\n"));
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(window.Form.QuorvelListView);
        QVERIFY(list != nullptr);
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Farben"));
        QAccessibleTableInterface* table = list->tableInterface();
        QVERIFY(table != nullptr);
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->columnCount(), 5);

        const struct {
            int Row;
            int Column;
            QString Name;
        } cells[] = {
            {0, 0, QStringLiteral("0")},
            {0, 1, QStringLiteral("10")},
            {0, 3, QStringLiteral("30")},
            {0, 4, QStringLiteral("# 0 black  Schwarz")},
            {1, 0, QStringLiteral("1")},
            {1, 4, QStringLiteral("# Farbe 26")},
        };
        for (const auto& c : cells) {
            QAccessibleInterface* cell = table->cellAt(c.Row, c.Column);
            QVERIFY(cell != nullptr);
            QCOMPARE(cell->text(QAccessible::Name), c.Name);
        }
        // The list itself keeps the file's tabs.
        QCOMPARE(window.Form.ColorTableModel()->index(0, 4).data().toString(), QStringLiteral("# 0 black\t\tSchwarz"));
    }
};

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    SetUpApplication(application);
    TAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "AccessibilityTest.moc"
