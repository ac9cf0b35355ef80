// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// Quorvels: shows the colours of GTA San Andreas' quorvels.dat in a list.

#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "ApplicationSetup.h"
#include "ErrorBox.h"
#include "QuorvelUnit.h"
#include "TOpenDialogProbe.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    SetUpApplication(application);
    TOpenDialogProbe::InstallIfRequested(&application);
    int result = 1;
    CallHandler([&] {
        TQuorvelForm QuorvelForm;
        QuorvelForm.show();
        result = QApplication::exec();
#ifdef _WIN32
        // Qt's own file and colour dialogs save their state through QSettings
        // when they are destroyed, and on Windows that is the registry
        // (HKCU\Software\QtProject), which no path redirects. The program
        // keeps no settings, so the process ends here, with the window and
        // its dialogs alive; Windows releases what they hold.
        std::fflush(nullptr);
        std::_Exit(result);
#endif
    });
    return result;
}
