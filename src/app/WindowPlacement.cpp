// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "WindowPlacement.h"

#include <QtGlobal>

namespace Quorvels {

namespace {

// Room between the two windows.
constexpr int Gap = 8;

} // namespace

QRect PlaceBeside(const QRect& owner, QSize size, const QRect& area, int keep, QSize minimum)
{
    size = size.boundedTo(area.size());
    minimum = minimum.boundedTo(size);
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
    // A window narrower than it can be would grow past the area: it covers
    // what it must of the owner instead.
    if (roomLeft > roomRight) {
        const int width = qMax(qMin(size.width(), roomLeft), minimum.width());
        return QRect(qMax(area.left(), owner.left() - Gap - width), top, width, size.height());
    }
    const int width = qMax(qMin(size.width(), roomRight), minimum.width());
    return QRect(qMin(qMax(keptRight, area.left()), area.right() + 1 - width), top, width, size.height());
}

QRect PlaceClientBeside(const QRect& owner, QSize size, const QRect& area, int keep, const QMargins& frame,
                        QSize minimum)
{
    const QSize framing(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize framedMinimum = minimum.isValid() ? minimum + framing : QSize(0, 0);
    return PlaceBeside(owner, size + framing, area, keep, framedMinimum).marginsRemoved(frame);
}

} // namespace Quorvels
