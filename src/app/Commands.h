// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QKeyEvent;
class QObject;

namespace Quorvels {

// The viewer's commands. Each is a QAction made from one row of the command
// table (Commands.cpp): its object name, its text and its keys. To add a
// command, add its value here and its row there, then make its action with
// MakeAction() where it is handled, connect its triggered() signal and hand
// it to the key preview of the widgets it works in (TriggerCommand).
//
// Keys are handled in one place: each window looks at a key before the focused
// widget does (the main window's key preview) and triggers the action whose
// keys it is. The actions are never added to a widget, so Qt's shortcut map,
// which needs an active window and swallows the key, never sees them.
enum class TCommand {
    // The main window's, which the vehicle and check windows share.
    Open,
    Reload,
    Help,
    ShowVehicles,
    ShowCheck,
    // The main list's.
    ShowColor,
    CopyRow,
    CopyHexCode,
    // The main list's and its find bar's.
    Find,
    FindNext,
    FindPrevious,
    CloseFind,
    // The vehicle and check windows' own.
    ChooseItem,
    CloseWindow,
    WidenColumn,
    NarrowColumn,
};

// Every key sequence that starts `command`. Keys whose modifiers the command
// does not look at (F5 reloads with Shift or Ctrl held too) come with each
// combination of those modifiers.
QList<QKeySequence> CommandKeys(TCommand command);

// The command's text, as a menu or a tooltip shows it.
QString CommandText(TCommand command);

// A new action for `command` with its text and keys, owned by `owner`.
QAction* MakeAction(TCommand command, QObject* owner);

// Triggers the first enabled action of `actions` whose keys `event` is (the
// keypad's Enter as Enter); false when it is none of them.
bool TriggerCommand(const QKeyEvent* event, const QList<QAction*>& actions);

// The action MakeAction made for `command` among `owner`'s children and
// theirs, or null.
QAction* FindAction(const QObject* owner, TCommand command);

} // namespace Quorvels
