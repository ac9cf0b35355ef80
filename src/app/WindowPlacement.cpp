// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "WindowPlacement.h"

#include <QtGlobal>

namespace {

// Room between the two windows.
constexpr int Gap = 8;

} // namespace

QRect PlaceBeside(const QRect& owner, QSize size, const QRect& area, int keep)
{
    size = size.boundedTo(area.size());
    const int top = qBound(area.top(), owner.top(), area.bottom() + 1 - size.height());
    if (owner.right() + 1 + Gap + size.width() <= area.right() + 1)
        return QRect(QPoint(owner.right() + 1 + Gap, top), size);
    if (owner.left() - Gap - size.width() >= area.left())
        return QRect(QPoint(owner.left() - Gap - size.width(), top), size);
    // Over the owner's right part, as wide as the area leaves right of what it
    // keeps; where the owner leaves more room on its left (it hangs off the
    // area's right), narrower beside it there.
    const int keptRight = owner.left() + keep;
    const int roomRight = area.right() + 1 - qMax(keptRight, area.left());
    const int roomLeft = owner.left() - Gap - area.left();
    if (roomRight <= 0 && roomLeft <= 0) // no room beside what it keeps: over it after all
        return QRect(area.topLeft().x(), top, size.width(), size.height());
    if (roomLeft > roomRight) {
        const int width = qMin(size.width(), roomLeft);
        return QRect(owner.left() - Gap - width, top, width, size.height());
    }
    const int left = qMax(keptRight, area.left());
    return QRect(left, top, qMin(size.width(), roomRight), size.height());
}

QRect PlaceClientBeside(const QRect& owner, QSize size, const QRect& area, int keep, const QMargins& frame)
{
    const QSize framed(size.width() + frame.left() + frame.right(), size.height() + frame.top() + frame.bottom());
    return PlaceBeside(owner, framed, area, keep).marginsRemoved(frame);
}
