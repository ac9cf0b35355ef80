// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QTimer>

namespace Quorvels {

// For the test of the installed package and the start-up benchmark only,
// switched on by the environment variable QUORVELS_TEST_LOG_DIALOG: the moment
// the open-file dialog is first shown it writes the dialog's title and accept
// button text to stderr and then cancels it; once the main window is up it
// says so and opens the colour dialog, which it names and cancels too, and
// ends the program. A user never sets the variable, and then nothing of this
// is made.
class TOpenDialogProbe : public QObject {
    Q_OBJECT
public:
    static void InstallIfRequested(QObject* owner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TOpenDialogProbe(QObject* owner);
    void Poll();

    QTimer Timer;
    bool DialogSeen = false;
    bool WindowSeen = false;
};

} // namespace Quorvels
