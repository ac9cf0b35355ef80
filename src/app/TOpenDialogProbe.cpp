// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TOpenDialogProbe.h"

#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QFileDialog>
#include <QWindow>

#include <cstdio>

#include "TMainWindow.h"

namespace Quorvels {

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
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<QColorDialog*>(modal); dialog && dialog->isVisible() && WindowSeen) {
        std::fprintf(stderr, "quorvels: colour dialog \"%s\" shown\n", qUtf8Printable(dialog->windowTitle()));
        // A custom colour, as a user adding one would: Qt saves those when
        // its dialog goes, and this program must still write nothing.
        QColorDialog::setCustomColor(0, QColor(1, 2, 3));
        dialog->reject();
        QApplication::quit();
        return;
    }
    if (!DialogSeen || WindowSeen || modal)
        return;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<TMainWindow*>(window);
        if (form && form->windowHandle() && form->windowHandle()->isExposed()) {
            WindowSeen = true;
            std::fprintf(stderr, "quorvels: main window \"%s\" shown\n", qUtf8Printable(form->windowTitle()));
            // Then the colour dialog, as Enter opens it.
            QTimer::singleShot(0, form, [form] { form->ShowSelectedColor(); });
            return;
        }
    }
}

} // namespace Quorvels
