// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QTest>

#include "TMainWindow.h"
#include "TModalDriver.h"

namespace Quorvels {

// The window under test and the driver of its dialogs.
struct TWindow {
    TMainWindow Window;
    TModalDriver Driver{&Window};
};

// Shows the window and confirms `path` at first show; a load error's box is closed.
inline void OpenAtFirstShow(TWindow& window, const QString& path)
{
    window.Driver.Then(TModalDriver::AcceptFile(path)).Then(TModalDriver::ClickOk());
    window.Window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window.Window));
    window.Driver.Clear();
}

} // namespace Quorvels
