// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TOpenDialogProbe.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QWindow>

#include <cstdio>

void TOpenDialogProbe::InstallIfRequested(QObject* owner)
{
    if (qEnvironmentVariableIsSet("QUORVELS_TEST_LOG_DIALOG"))
        new TOpenDialogProbe(owner);
}

TOpenDialogProbe::TOpenDialogProbe(QObject* owner) : QObject(owner)
{
    // Every object's events, so the dialog's show is seen as it happens (the
    // start-up benchmark times the line); the window is looked for in turns.
    QCoreApplication::instance()->installEventFilter(this);
    connect(&Timer, &QTimer::timeout, this, &TOpenDialogProbe::Poll);
    Timer.start(50);
}

bool TOpenDialogProbe::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && !DialogSeen) {
        if (auto* dialog = qobject_cast<QFileDialog*>(watched)) {
            DialogSeen = true;
            const QString accept = dialog->labelText(QFileDialog::Accept).remove(QLatin1Char('&'));
            std::fprintf(stderr, "quorvels: open dialog \"%s\", button \"%s\"\n", qUtf8Printable(dialog->windowTitle()),
                         qUtf8Printable(accept));
            std::fflush(stderr);
            // Cancelled once its show is over, from the dialog's own loop.
            QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

void TOpenDialogProbe::Poll()
{
    if (!DialogSeen || QApplication::activeModalWidget())
        return;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QStringLiteral("QuorvelForm") && window->windowHandle()
            && window->windowHandle()->isExposed()) {
            std::fprintf(stderr, "quorvels: main window \"%s\" shown\n", qUtf8Printable(window->windowTitle()));
            QApplication::quit();
            return;
        }
    }
}
