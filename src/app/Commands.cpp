// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "Commands.h"

#include <QAction>
#include <QWidget>

#include <array>
#include <initializer_list>

namespace Quorvels {

namespace {

// A key and the modifiers it needs; `Any` are the modifiers it does not look at.
struct TKeys {
    QKeyCombination Keys;
    Qt::KeyboardModifiers Any = {};
};

constexpr Qt::KeyboardModifiers AllModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

struct TCommandRow {
    TCommand Command;
    const char* Name;
    const char* Text;
    std::initializer_list<TKeys> Keys;
};

// The one table of the commands and their keys.
const std::array<TCommandRow, 16> CommandTable{{
    {TCommand::Open, "OpenAction", "Öffnen …",
     {{Qt::CTRL | Qt::Key_O, Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier}}},
    {TCommand::Reload, "ReloadAction", "Neu laden", {{Qt::Key_F5, AllModifiers}}},
    {TCommand::Help, "HelpAction", "Hilfe", {{Qt::Key_F1, AllModifiers}}},
    {TCommand::ShowVehicles, "VehiclesAction", "Fahrzeuge", {{Qt::Key_F2, AllModifiers}}},
    // Alt+F4 is the desktop's close key, never this command's.
    {TCommand::ShowCheck, "CheckAction", "Prüfung", {{Qt::Key_F4, Qt::ShiftModifier | Qt::ControlModifier}}},
    {TCommand::ShowColor, "ShowColorAction", "Farbe anzeigen",
     {{Qt::Key_Return, AllModifiers}, {Qt::Key_Enter, AllModifiers}}},
    // Ctrl+Insert is the older copy key, and copies alike.
    {TCommand::CopyRow, "CopyRowAction", "Zeile kopieren",
     {{Qt::CTRL | Qt::Key_C, Qt::MetaModifier}, {Qt::CTRL | Qt::Key_Insert, Qt::MetaModifier}}},
    {TCommand::CopyHexCode, "CopyHexCodeAction", "Hex-Code kopieren",
     {{Qt::CTRL | Qt::SHIFT | Qt::Key_C, Qt::MetaModifier}, {Qt::CTRL | Qt::SHIFT | Qt::Key_Insert, Qt::MetaModifier}}},
    {TCommand::Find, "FindAction", "Suchen …", {{Qt::CTRL | Qt::Key_F, Qt::ShiftModifier | Qt::MetaModifier}}},
    // Shift+F3 goes back, so F3 does not take Shift.
    {TCommand::FindNext, "FindNextAction", "Weitersuchen",
     {{Qt::Key_F3, Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier}}},
    {TCommand::FindPrevious, "FindPreviousAction", "Rückwärts suchen",
     {{Qt::SHIFT | Qt::Key_F3, Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier}}},
    {TCommand::CloseFind, "CloseFindAction", "Suche schließen", {{Qt::Key_Escape}}},
    {TCommand::ChooseItem, "ChooseAction", "Auswählen",
     {{Qt::Key_Return, AllModifiers}, {Qt::Key_Enter, AllModifiers}}},
    {TCommand::CloseWindow, "CloseAction", "Schließen", {{Qt::Key_Escape}}},
    // Ctrl and the keypad's plus and minus too; Shift, which some layouts need for "+", is not looked at.
    {TCommand::WidenColumn, "WidenColumnAction", "Spalte verbreitern",
     {{Qt::CTRL | Qt::Key_Plus, Qt::ShiftModifier}, {Qt::CTRL | Qt::Key_Equal, Qt::ShiftModifier}}},
    {TCommand::NarrowColumn, "NarrowColumnAction", "Spalte verschmälern", {{Qt::CTRL | Qt::Key_Minus, Qt::ShiftModifier}}},
}};

const TCommandRow& Row(TCommand command)
{
    for (const TCommandRow& row : CommandTable)
        if (row.Command == command)
            return row;
    Q_UNREACHABLE();
}

} // namespace

QList<QKeySequence> CommandKeys(TCommand command)
{
    QList<QKeySequence> sequences;
    for (const TKeys& keys : Row(command).Keys) {
        // Every subset of the modifiers not looked at, the plain key first.
        const auto any = static_cast<unsigned>(keys.Any.toInt());
        for (unsigned subset = any;; subset = (subset - 1) & any) {
            const unsigned combined = any & ~subset;
            const Qt::KeyboardModifiers modifiers = keys.Keys.keyboardModifiers() | Qt::KeyboardModifiers::fromInt(static_cast<int>(combined));
            sequences.append(QKeySequence(QKeyCombination(modifiers, keys.Keys.key())));
            if (subset == 0)
                break;
        }
    }
    return sequences;
}

QString CommandText(TCommand command)
{
    return QString::fromUtf8(Row(command).Text);
}

QAction* MakeAction(TCommand command, QWidget* owner, Qt::ShortcutContext context)
{
    auto* action = new QAction(CommandText(command), owner);
    action->setObjectName(QString::fromLatin1(Row(command).Name));
    action->setShortcuts(CommandKeys(command));
    action->setShortcutContext(context);
    owner->addAction(action);
    return action;
}

QAction* FindAction(const QObject* owner, TCommand command)
{
    return owner->findChild<QAction*>(QString::fromLatin1(Row(command).Name));
}

} // namespace Quorvels
