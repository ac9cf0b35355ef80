// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "WindowPlacement.h"

#include <QScreen>
#include <QWidget>
#include <QtGlobal>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace Quorvels {

namespace {

// Room between two windows.
constexpr int Gap = 8;

// A column of the area a window may take: its left edge and width, the top it
// would rather have, the most height it takes there, and whether it lies
// beside the owner (and so must not cover it) or over its right part.
struct TColumn {
    int Left;
    int Width;
    int Top;
    int Height;
    bool Beside;
};

// The tallest stretch of `column` (at most its height, at least `minimum`)
// that none of `taken` covers, as near its wanted top as the stretch allows.
std::optional<QRect> FreeSpot(const TColumn& column, QSize minimum, const QRect& area, const QList<QRect>& taken)
{
    std::vector<std::pair<int, int>> blocked;
    for (const QRect& other : taken)
        if (other.left() < column.Left + column.Width + Gap && other.right() + 1 + Gap > column.Left)
            blocked.emplace_back(other.top() - Gap, other.bottom() + 1 + Gap);
    std::sort(blocked.begin(), blocked.end());
    std::optional<QRect> best;
    const auto consider = [&](int top, int bottom) {
        const int height = qMin(column.Height, bottom - top);
        if (height < qMax(minimum.height(), 1) || (best && best->height() >= height))
            return;
        best = QRect(column.Left, qBound(top, column.Top, bottom - height), column.Width, height);
    };
    int free = area.top();
    for (const auto& [top, bottom] : blocked) {
        consider(free, qMin(top, area.bottom() + 1));
        free = qMax(free, bottom);
    }
    consider(free, area.bottom() + 1);
    return best;
}

} // namespace

QRect PlaceBeside(const QRect& owner, QSize size, const QRect& area, int keep, QSize minimum, const QList<QRect>& placed)
{
    size = size.boundedTo(area.size());
    minimum = minimum.boundedTo(size);
    std::vector<TColumn> columns;
    const auto beside = [&](int left) {
        if (left >= area.left() && left + size.width() <= area.right() + 1)
            columns.push_back({left, size.width(), owner.top(), size.height(), true});
    };
    // Beside it, at its height, while the area has room on either side; then
    // beside the windows placed beside it (the last places come narrowed).
    beside(owner.right() + 1 + Gap);
    beside(owner.left() - Gap - size.width());
    for (const QRect& other : placed) {
        beside(other.right() + 1 + Gap);
        beside(other.left() - Gap - size.width());
    }
    // Else over the owner's right part, as wide as the area leaves right of
    // what it keeps, or narrower on its left where it leaves more room there
    // (it hangs off the area's right); at the area's top and no higher than
    // half of it (but its least), leaving room below for another. A window
    // narrower than it can be would grow past the area: it covers what it
    // must of the owner instead.
    const int keptRight = owner.left() + keep;
    const int roomRight = area.right() + 1 - qMax(keptRight, area.left());
    const int roomLeft = owner.left() - Gap - area.left();
    const int shared = qMin(size.height(), qMax(minimum.height(), (area.height() - Gap) / 2));
    TColumn right{0, qMax(qMin(size.width(), roomRight), minimum.width()), area.top(), shared, false};
    right.Left = qMin(qMax(keptRight, area.left()), area.right() + 1 - right.Width);
    TColumn left{0, qMax(qMin(size.width(), roomLeft), minimum.width()), area.top(), shared, false};
    left.Left = qMax(area.left(), owner.left() - Gap - left.Width);
    if (roomLeft > roomRight) {
        columns.push_back(left);
        if (roomRight > 0)
            columns.push_back(right);
    } else if (roomRight > 0) {
        columns.push_back(right);
        if (roomLeft > 0)
            columns.push_back(left);
    }
    // Narrowed beside a window placed beside it.
    for (const QRect& other : placed) {
        const int roomBehind = area.right() + 1 - (other.right() + 1 + Gap);
        if (roomBehind >= minimum.width() && roomBehind < size.width())
            columns.push_back({other.right() + 1 + Gap, roomBehind, owner.top(), size.height(), true});
        const int roomBefore = other.left() - Gap - area.left();
        if (roomBefore >= minimum.width() && roomBefore < size.width())
            columns.push_back({area.left(), roomBefore, owner.top(), size.height(), true});
    }
    if (columns.empty()) // no room beside what it keeps: over it after all
        columns.push_back({area.left(), size.width(), area.top(), size.height(), false});
    for (TColumn& column : columns)
        column.Top = qBound(area.top(), column.Top, area.bottom() + 1 - column.Height);

    // The first place in that order that holds the window whole (with
    // nothing placed there: the first place), else the largest free one,
    // else the first place over what is there.
    QList<QRect> besideTaken = placed;
    besideTaken.append(owner);
    std::optional<QRect> largest;
    for (const TColumn& column : columns) {
        const std::optional<QRect> spot = FreeSpot(column, minimum, area, column.Beside ? besideTaken : placed);
        if (!spot)
            continue;
        if (spot->height() == column.Height && (placed.isEmpty() || spot->size() == size))
            return *spot;
        if (!largest || spot->width() * spot->height() > largest->width() * largest->height())
            largest = spot;
    }
    if (largest)
        return *largest;
    const TColumn& first = columns.front();
    return QRect(first.Left, first.Top, first.Width, first.Height);
}

QRect PlaceClientBeside(const QRect& owner, QSize size, const QRect& area, int keep, const QMargins& frame,
                        QSize minimum, const QList<QRect>& placed)
{
    const QSize framing(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize framedMinimum = minimum.isValid() ? minimum + framing : QSize(0, 0);
    return PlaceBeside(owner, size + framing, area, keep, framedMinimum, placed).marginsRemoved(frame);
}

QRect FitClientInto(const QRect& client, const QRect& area, const QMargins& frame, QSize minimum)
{
    const QSize framing(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize room = (area.size() - framing).expandedTo(QSize(1, 1));
    QRect fitted(client.topLeft(), client.size().boundedTo(room).expandedTo(minimum.boundedTo(room)));
    QRect framed = fitted.marginsAdded(frame);
    framed.moveLeft(qBound(area.left(), framed.left(), qMax(area.left(), area.right() + 1 - framed.width())));
    framed.moveTop(qBound(area.top(), framed.top(), qMax(area.top(), area.bottom() + 1 - framed.height())));
    return framed.marginsRemoved(frame);
}

QSize DialogRoom(const QWidget* dialog)
{
    const QWidget* owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    const QScreen* shownOn = owner ? owner->screen() : dialog->screen();
    if (shownOn == nullptr)
        return {};
    const QRect area = shownOn->availableGeometry();
    QSize frame = dialog->frameGeometry().size() - dialog->geometry().size();
    if (owner)
        frame = frame.expandedTo(owner->frameGeometry().size() - owner->geometry().size());
    return (area.size() - frame).expandedTo(QSize(1, 1));
}

void FitDialogToScreen(QWidget* dialog)
{
    const QSize room = DialogRoom(dialog);
    if (room.isValid() && (dialog->width() > room.width() || dialog->height() > room.height()))
        dialog->resize(dialog->size().boundedTo(room).expandedTo(dialog->minimumSizeHint().boundedTo(room)));
}

void KeepOnScreen(QWidget* window)
{
    const QScreen* shownOn = window->screen();
    if (shownOn == nullptr)
        return;
    const QRect area = shownOn->availableGeometry();
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    if (area.contains(frame))
        return;
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    window->setGeometry(FitClientInto(client, area, margins, window->minimumSizeHint()));
}

} // namespace Quorvels
