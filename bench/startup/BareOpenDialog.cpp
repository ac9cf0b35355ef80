// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The yardstick of the start-up benchmark: a Qt program that does nothing but
// show a QFileDialog. The viewer's own dialog probe reports the dialog's show
// the same way as the viewer's, cancels it, and the program ends.

#include <QApplication>
#include <QFileDialog>

#include "TOpenDialogProbe.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    TOpenDialogProbe::InstallIfRequested(&application);
    QFileDialog dialog;
    dialog.exec();
    return 0;
}
