// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QObject;
class QWidget;

namespace Quorvels {

// The viewer's commands. Each is a QAction made from one row of the command
// table (Commands.cpp): its object name, its text and its keys. To add a
// command, add its value here and its row there, then make its action with
// MakeAction() on the window (or the list) it works in and connect its
// triggered() signal.
//
// Keys are handled in one place, Qt's shortcut map: an action added to a window
// answers its keys wherever the focus is in that window (a button, the find
// field, the list), and one added to a list only while the list has the focus.
// A window that shares another's commands adds their actions to itself too.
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

// A new action for `command` with its text and keys, owned by `owner` and added
// to it: its keys work in the whole of `owner`'s window, or, with
// Qt::WidgetShortcut, while `owner` has the focus.
QAction* MakeAction(TCommand command, QWidget* owner, Qt::ShortcutContext context = Qt::WindowShortcut);

// The action MakeAction made for `command` among `owner`'s children and
// theirs, or null.
QAction* FindAction(const QObject* owner, TCommand command);

} // namespace Quorvels
