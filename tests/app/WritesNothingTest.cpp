// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// Starting, cancelling, loading, the dialogs and closing write nothing: run
// against an empty home folder (and XDG folders inside it) that must stay empty,
// until after the application object is gone.

#include <QApplication>
#include <QColorDialog>
#include <QDirIterator>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <cstdio>

#include "ApplicationSetup.h"
#include "TMainWindow.h"
#include "TColorTableModel.h"
#include "TListView.h"
#include "TModalDriver.h"
#include "TestWindow.h"
#include "TestFiles.h"

using namespace Quorvels;

namespace {

// Lists folders as well as files, so even an empty folder counts as written. Hidden entries have
// to be asked for, since names such as .config and .cache start with a dot.
QStringList EntriesBelow(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next();
    return entries;
}

// Adds the dialog's colour to the custom colours, which Qt would otherwise save, then confirms.
TModalDriver::TAction AddCustomColorAndAccept()
{
    return [](QWidget* modal) {
        // Any other modal is rejected, so a wrong dialog ends in a failed comparison in the test
        // instead of blocking the run.
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        if (!dialog) {
            TModalDriver::Reject()(modal);
            return;
        }
        dialog->setCurrentColor(QColor(1, 2, 3));
        // The button is found by its German text, so the German translation has to be in use. The
        // & that marks a shortcut letter may sit inside the word and is removed first; text()
        // returns a copy, so the button keeps its own.
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text().remove(QLatin1Char('&')).contains(QStringLiteral("benutzerdefinierten")))
                button->click();
        dialog->accept();
    };
}

} // namespace

class TWritesNothingTest : public QObject {
    Q_OBJECT
public:
    TWritesNothingTest(QString home, QString files) : Home(std::move(home)), Files(std::move(files)) {}

private:
    QString Home;
    // Lies beside Home, not in it, so the colour files the test itself writes are not counted.
    QString Files;

private slots:
    void SettingsLeadNowhere()
    {
        // Qt's dialogs keep their state under the organisation name QtProject. As main redirects
        // the configuration folder, the usual place would be inside Home, so a path elsewhere
        // shows that the settings were moved.
        const QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
        QVERIFY(!settings.fileName().startsWith(Home));
    }

    // What Qt's dialogs would save goes nowhere: a file that cannot be made,
    // and on Windows a registry key Qt may not create or write.
    void QtsOwnSettingsCannotBeSaved()
    {
        QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
        settings.setValue(QStringLiteral("Quorvels/probe"), 1);
        // setValue only changes the copy in memory; sync attempts the write, so the status is
        // telling only after it.
        settings.sync();
        QCOMPARE(settings.status(), QSettings::AccessError);
    }

    void StartCancelClose()
    {
        {
            // The inner block destroys the driver and then the window, so the check of Home covers
            // their destructors too.
            TMainWindow form;
            TModalDriver driver(&form);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            QCOMPARE(driver.Kinds(), QStringList{QStringLiteral("QFileDialog")});
            form.close();
        }
        QCOMPARE(EntriesBelow(Home), QStringList());
    }

    void LoadUseDialogsClose()
    {
        const QString path = WriteColorFile(Files + QStringLiteral("/quorvels.dat"), ColorLines(3));
        {
            TMainWindow form;
            TModalDriver driver(&form);
            driver.Then(TModalDriver::AcceptFile(path));
            form.show();
            // Key presses follow, so the window has to be active and not just exposed.
            QVERIFY(QTest::qWaitForWindowActive(&form));
            QCOMPARE(form.ColorTableModel()->rowCount(), 3);

            form.ListView()->setCurrentIndex(form.ColorTableModel()->index(1, 0));
            driver.Then(AddCustomColorAndAccept());
            PressKey(form.ListView(), Qt::Key_Return);
            // Shows that the custom colour was really added; without that, an empty Home would
            // prove nothing about saving it.
            QCOMPARE(QColorDialog::customColor(0), QColor(1, 2, 3));
            driver.Then(TModalDriver::AcceptFile(path));
            PressKey(form.ListView(), Qt::Key_O, Qt::ControlModifier);
            PressKey(form.ListView(), Qt::Key_F5);
            PressKey(form.ListView(), Qt::Key_F1);
            // Start, Return, Ctrl+O and F1 open one dialog each; F5 loads again without one.
            QCOMPARE(driver.Kinds(), QStringList({QStringLiteral("QFileDialog"), QStringLiteral("QColorDialog"),
                                                  QStringLiteral("QFileDialog"), QStringLiteral("QMessageBox")}));
            form.close();
        }
        QCOMPARE(EntriesBelow(Home), QStringList());
    }
};

int main(int argc, char* argv[])
{
    TTestFolder root;
    if (!root.Valid())
        return 2;
    const QString home = root.FilePath(QStringLiteral("home"));
    const QString files = root.FilePath(QStringLiteral("files"));
    QDir().mkpath(home);
    QDir().mkpath(files);
    // Set before QApplication exists, so Qt sees these values from the start. The XDG variables
    // are set as well because inherited ones could lead past this home folder, and files written
    // there would go unnoticed.
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home + QStringLiteral("/.cache")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/.local/share")));
    qputenv("XDG_STATE_HOME", QFile::encodeName(home + QStringLiteral("/.local/state")));

    int result = 0;
    {
        QApplication application(argc, argv);
        SetUpApplication(application);
        TWritesNothingTest test(home, files);
        result = QTest::qExec(&test, argc, argv);
    }
    // Qt writes some state only when the application object goes away.
    const QStringList written = EntriesBelow(home);
    for (const QString& entry : written)
        std::fprintf(stderr, "FAIL: written after exit: %s\n", qPrintable(entry));
    // A stray entry fails the run even when all tests passed.
    return written.isEmpty() ? result : 1;
}

#include "WritesNothingTest.moc"
