// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

// The program's one top-level error handler: every error that leaves a handler
// ends up here, so exceptions never cross Qt's event loop.

// The text the error box shows for the exception being handled: the message
// with the "." rule applied. Must be called inside a catch block.
QString CurrentErrorText() noexcept;

// The most characters of a message the error box shows: laying out a huge
// text would freeze the window, and no one reads that much in a box.
constexpr qsizetype MaxErrorBoxLength = 500;

// Put into long runs without a blank so that the box can wrap them; never seen.
constexpr char16_t ZeroWidthSpace = 0x200B;

// Shows `text` in a critical box owned by the active window: caption
// "Quorvels", stop icon, a single OK button. A text longer than
// MaxErrorBoxLength is cut, and the cut marked with "…".
void ShowErrorBox(const QString& text) noexcept;

// Runs `handler`; whatever it throws is shown in the error box and goes no further.
template <typename THandler>
void CallHandler(THandler&& handler) noexcept
{
    try {
        handler();
    } catch (...) {
        ShowErrorBox(CurrentErrorText());
    }
}
