// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QApplication>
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

// A key as the user presses it in `widget`: its window the active one (as the
// window manager makes it again after a dialog; the offscreen platform needs
// telling) and the focus in it.
inline void PressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget* window = widget->window();
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        // Not qWaitForWindowActive: a window Qt counts as active with the one it belongs to.
        QVERIFY(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
    }
    widget->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(widget, key, modifiers);
}

} // namespace Quorvels
