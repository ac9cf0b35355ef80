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
    // Over the owner's right part, as wide as the area leaves right of what it keeps.
    const int left = qBound(area.left(), owner.left() + keep, area.right());
    const int right = qMin(area.right() + 1, left + size.width());
    return QRect(QPoint(left, top), QSize(right - left, size.height()));
}

QRect PlaceClientBeside(const QRect& owner, QSize size, const QRect& area, int keep, const QMargins& frame)
{
    const QSize framed(size.width() + frame.left() + frame.right(), size.height() + frame.top() + frame.bottom());
    return PlaceBeside(owner, framed, area, keep).marginsRemoved(frame);
}
