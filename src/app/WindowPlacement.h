// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace Quorvels {

// Where a window of frame size `size` goes beside the window whose frame is
// `owner`, inside `area` (a screen's available area, in the same coordinates
// at any scale), clear of the windows already placed beside it (`placed`,
// their frames): right of it where the area has room, else left of it, else
// over its right part, leaving its first `keep` pixels (from its left frame
// edge) uncovered, narrowed to fit (left of it, narrowed, when the owner leaves
// more room there), or lower to fit above or below a window placed there; but
// never narrower or lower than `minimum` (a window cannot be made smaller than
// its contents need): then it covers what it must of those pixels, or of a
// placed window, rather than leave the area. Never larger than the area; the
// frame rectangle.
QRect PlaceBeside(const QRect& owner, QSize size, const QRect& area, int keep, QSize minimum = QSize(0, 0),
                  const QList<QRect>& placed = {});

// The same for a widget's client area, whose frame adds `frame`: `size` and the
// result are client rectangles, `owner`, `area` and `placed` as above.
QRect PlaceClientBeside(const QRect& owner, QSize size, const QRect& area, int keep, const QMargins& frame,
                        QSize minimum = QSize(), const QList<QRect>& placed = {});

// The client rectangle `client` of a window framed by `frame`, made to keep
// inside `area`: no larger than the area holds with the frame (but never
// smaller than `minimum` where that is smaller), then moved in where it
// sticks out. A window that fits stays as it is.
QRect FitClientInto(const QRect& client, const QRect& area, const QMargins& frame, QSize minimum = QSize(0, 0));

// The client size the available area of the dialog's owner's screen holds, its
// frame included (before its first show the owner's frame stands in for its
// own); an invalid size where it has no screen.
QSize DialogRoom(const QWidget* dialog);

// Makes the dialog `dialog` (not yet shown) fit the available area of its
// owner's screen, the frame of its owner standing in for its own: smaller
// where it is larger than the area holds, never below its minimum size hint
// where that fits. Its position is Qt's, which keeps a dialog that fits inside.
void FitDialogToScreen(QWidget* dialog);

// Moves the shown window `window` (and shrinks it, where it must) so that its
// frame is inside the available area of its screen.
void KeepOnScreen(QWidget* window);

} // namespace Quorvels
