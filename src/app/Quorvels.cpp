// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// Quorvels: shows the colours of GTA San Andreas' quorvels.dat in a list.

#include <QApplication>

#include "ApplicationSetup.h"
#include "ErrorBox.h"
#include "TMainWindow.h"
#include "TOpenDialogProbe.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    Quorvels::SetUpApplication(application);
    Quorvels::TOpenDialogProbe::InstallIfRequested(&application);
    int result = 1;
    Quorvels::CallHandler([&] {
        Quorvels::TMainWindow window;
        window.show();
        result = QApplication::exec();
    });
    return result;
}
