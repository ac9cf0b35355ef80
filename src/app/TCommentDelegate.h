// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include "TListItemDelegate.h"

class QFont;

namespace Quorvels {

// Draws the comment column. The colour files align a comment's parts with
// tabs, written in editors with a stop every 8 characters; the column keeps
// them aligned (tab stops every 8 average character widths of the list's
// font) and cuts a comment that does not fit only at its end, with "…".
class TCommentDelegate : public TListItemDelegate {
    Q_OBJECT
public:
    using TListItemDelegate::TListItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static qreal TabStopDistance(const QFont& font);
    // The start of `text` that could show in `width` pixels at the most.
    static QString VisibleStart(const QString& text, qreal width);
    // `text` as the column shows it in `width` pixels of `font`: whole when it
    // fits, else the longest start that fits followed by "…".
    static QString FittedText(const QString& text, const QFont& font, qreal width);
    // The width of `text` laid out with the column's tab stops.
    static qreal TextWidth(const QString& text, const QFont& font);
    // Where the character at `position` of `text` starts, laid out with the
    // column's tab stops.
    static qreal TextX(const QString& text, int position, const QFont& font);
};

} // namespace Quorvels
