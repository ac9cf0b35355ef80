// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace Quorvels {

// The program's one top-level error handler: every error that leaves a handler
// ends up here, so exceptions never cross Qt's event loop.

// What the error box shows for an error.
struct TErrorBoxTexts {
    // The message with the "." rule applied.
    QString Text;
    // Where the fault is, under the message: "quorvels.dat, Zeile 127" (the
    // file's name, and the line when a line is at fault); empty for an error
    // that is about no file.
    QString Where;
};

// The most characters of a message the error box shows: laying out a huge
// text would freeze the window, and no one reads that much in a box. A value
// quoted in a message is cut in its middle so the message keeps its words.
constexpr qsizetype MaxErrorBoxLength = 500;

// The error box's texts for the exception being handled. Must be called
// inside a catch block.
TErrorBoxTexts CurrentErrorTexts() noexcept;

// Put into long runs without a blank so that the box can wrap them; never seen.
constexpr char16_t ZeroWidthSpace = 0x200B;

// Shows `texts` in a critical box owned by the active window: title
// "Quorvels", stop icon, a single OK button, the place of the fault as its
// informative text. A text longer than MaxErrorBoxLength is cut, and the cut
// marked with "…".
void ShowErrorBox(const TErrorBoxTexts& texts) noexcept;

// Runs `handler`; whatever it throws is shown in the error box and goes no further.
template <typename THandler>
void CallHandler(THandler&& handler) noexcept
{
    try {
        handler();
    } catch (...) {
        ShowErrorBox(CurrentErrorTexts());
    }
}

} // namespace Quorvels
