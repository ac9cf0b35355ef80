// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TOpenDialogProbe.h"

#include <QApplication>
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
    connect(&Timer, &QTimer::timeout, this, &TOpenDialogProbe::Poll);
    Timer.start(50);
}

void TOpenDialogProbe::Poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && dialog->isVisible() && !DialogSeen) {
        DialogSeen = true;
        const QString accept = dialog->labelText(QFileDialog::Accept).remove(QLatin1Char('&'));
        std::fprintf(stderr, "quorvels: open dialog \"%s\", button \"%s\"\n", qUtf8Printable(dialog->windowTitle()),
                     qUtf8Printable(accept));
        dialog->reject();
        return;
    }
    if (!DialogSeen || modal)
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
