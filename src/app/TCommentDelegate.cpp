// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TCommentDelegate.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include "DecodedText.h"

namespace Quorvels {

namespace {

// One line of `layout`'s text, never wrapped, with the column's tab stops.
QTextLine LayOutLine(QTextLayout& layout)
{
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTabStopDistance(TCommentDelegate::TabStopDistance(layout.font()));
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setNumColumns(static_cast<int>(layout.text().size()));
    layout.endLayout();
    return line;
}

bool HasRightToLeft(const QString& text)
{
    for (const QChar c : text) {
        const QChar::Direction direction = c.direction();
        if (direction == QChar::DirR || direction == QChar::DirAL || direction == QChar::DirRLE
            || direction == QChar::DirRLO || direction == QChar::DirRLI)
            return true;
    }
    return false;
}

} // namespace

qreal TCommentDelegate::TabStopDistance(const QFont& font)
{
    return 8 * QFontMetricsF(font).averageCharWidth();
}

QString TCommentDelegate::VisibleStart(const QString& text, qreal width)
{
    // A comment can be a whole huge line of the file, and only its start can
    // ever be seen: no character is narrower than a quarter pixel in practice.
    const qsizetype limit = qMax<qsizetype>(64, static_cast<qsizetype>(width) * 4);
    if (text.size() <= limit)
        return text;
    QString start = text.left(limit);
    if (start.back().isHighSurrogate())
        start.chop(1);
    return start;
}

QString TCommentDelegate::FittedText(const QString& text, const QFont& font, qreal width)
{
    const QString shown = VisibleStart(text, width);
    const bool tooLong = shown.size() < text.size();

    QTextLayout layout(shown, font);
    const QTextLine line = LayOutLine(layout);
    if (!line.isValid() || (!tooLong && line.naturalTextWidth() <= width))
        return shown;
    // The character under the cut and all behind it make room for the "…";
    // a tab under the cut goes too, so the "…" follows the text before it.
    const QString ellipsis = QString::fromUtf8(Quorvels::Ellipsis.data(), Quorvels::Ellipsis.size());
    const qreal room = width - QFontMetricsF(font).horizontalAdvance(ellipsis);
    int cut = room <= 0 ? 0 : line.xToCursor(room, QTextLine::CursorOnCharacter);
    // In right-to-left text (Hebrew, Arabic) the characters before a cursor
    // are not those left of it: the cut is then only a first guess, and the
    // longest start that fits is searched around it.
    const auto start = [&](qsizetype length) {
        return shown.left(length > 0 && shown.at(length - 1).isHighSurrogate() ? length - 1 : length) + ellipsis;
    };
    const auto fits = [&](qsizetype length) { return TextWidth(start(length), font) <= width; };
    qsizetype fitting = 0;            // the longest start known to fit
    qsizetype tooWide = shown.size(); // the shortest start known not to
    if (fits(cut)) {
        // Where the room ends exactly at a character's end, that one fits too.
        if (cut + 1 >= tooWide || !fits(cut + 1))
            return start(cut);
        if (!HasRightToLeft(shown))
            return start(cut + 1);
        fitting = cut + 1;
    } else {
        tooWide = cut;
    }
    while (tooWide - fitting > 1) {
        const qsizetype middle = (fitting + tooWide) / 2;
        (fits(middle) ? fitting : tooWide) = middle;
    }
    return start(fitting);
}

qreal TCommentDelegate::TextWidth(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    const QTextLine line = LayOutLine(layout);
    return line.isValid() ? line.naturalTextWidth() : 0;
}

qreal TCommentDelegate::TextX(const QString& text, int position, const QFont& font)
{
    QTextLayout layout(text, font);
    const QTextLine line = LayOutLine(layout);
    return line.isValid() ? line.cursorToX(position) : 0;
}

void TCommentDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem itemOption = option;
    initStyleOption(&itemOption, index);
    // The style lays out the text it is handed to find the text's room.
    itemOption.text = VisibleStart(itemOption.text, itemOption.rect.width());
    const QWidget* widget = itemOption.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // The text's room as the style gives it, with the margin it keeps inside.
    QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &itemOption, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    textRect.adjust(margin, 0, -margin, 0);
    const QString text = itemOption.text;
    // Background and selection by the style; the text by the column's rules.
    itemOption.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &itemOption, painter, widget);
    if (text.isEmpty() || textRect.width() <= 0)
        return;

    QTextLayout layout(FittedText(text, itemOption.font, textRect.width()), itemOption.font);
    const QTextLine line = LayOutLine(layout);
    if (!line.isValid())
        return;
    const QPalette::ColorGroup group = !(itemOption.state & QStyle::State_Enabled) ? QPalette::Disabled
        : (itemOption.state & QStyle::State_Active)                               ? QPalette::Normal
                                                                                  : QPalette::Inactive;
    const QPalette::ColorRole role
        = (itemOption.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    painter->setPen(itemOption.palette.color(group, role));
    painter->setClipRect(itemOption.rect, Qt::IntersectClip);
    layout.draw(painter, QPointF(textRect.left(), textRect.top() + (textRect.height() - line.height()) / 2));
    painter->restore();
}

} // namespace Quorvels
