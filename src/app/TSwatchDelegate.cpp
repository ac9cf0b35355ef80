// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TSwatchDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include "ColorValue.h"
#include "TColorTableModel.h"

namespace Quorvels {

namespace {

// Draws a cell in two steps: the style paints the item around an empty decoration, then paint
// fills that decoration's rectangle with the row's colour. initStyleOption reserves the room for
// both paint and SwatchRect, so the rectangle reported is the one filled.
const QStyle* StyleOf(const QStyleOptionViewItem& option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

} // namespace

void TSwatchDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    TListItemDelegate::initStyleOption(option, index);
    // The flag and size make the style lay out the room; the empty icon leaves it unpainted, even
    // if the base class set one.
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->decorationSize = QSize(SwatchSize, SwatchSize);
    option->icon = QIcon();
}

QRect TSwatchDelegate::SwatchRect(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem itemOption = option;
    initStyleOption(&itemOption, index);
    return StyleOf(itemOption)->subElementRect(QStyle::SE_ItemViewItemDecoration, &itemOption, itemOption.widget);
}

void TSwatchDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem itemOption = option;
    initStyleOption(&itemOption, index);
    const QStyle* style = StyleOf(itemOption);
    style->drawControl(QStyle::CE_ItemViewItem, &itemOption, painter, itemOption.widget);

    const QVariant swatch = index.data(TColorTableModel::SwatchRole);
    if (!swatch.isValid())
        return;
    const auto color = swatch.value<uint>();
    if (IsMaskColor(color))
        return;
    // Must follow drawControl, whose item background would otherwise cover the swatch.
    painter->fillRect(style->subElementRect(QStyle::SE_ItemViewItemDecoration, &itemOption, itemOption.widget),
                      ColorValueToQColor(color));
}

} // namespace Quorvels
