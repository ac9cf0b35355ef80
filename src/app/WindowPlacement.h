// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

namespace Quorvels {

// Where a window of frame size `size` goes beside the window whose frame is
// `owner`, inside `area` (a screen's available area, in the same coordinates
// at any scale): right of it where the area has room, else left of it, else
// over its right part, leaving its first `keep` pixels (from its left frame
// edge) uncovered, narrowed to fit (left of it, narrowed, when the owner leaves
// more room there), but never narrower than `minimum` (a window cannot be
// made smaller than its contents need): then it covers what it must of those
// pixels rather than leave the area. Never larger than the area; the frame rectangle.
QRect PlaceBeside(const QRect& owner, QSize size, const QRect& area, int keep, QSize minimum = QSize(0, 0));

// The same for a widget's client area, whose frame adds `frame`: `size` and the
// result are client rectangles, `owner` and `area` as above.
QRect PlaceClientBeside(const QRect& owner, QSize size, const QRect& area, int keep, const QMargins& frame,
                        QSize minimum = QSize());

} // namespace Quorvels
