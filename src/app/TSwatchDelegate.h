// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include "TListItemDelegate.h"

namespace Quorvels {

// The list's swatch list: paints each row's 16 x 16 swatch in front of its
// colour number straight from the row's colour value, so no image is kept per
// row. Every row gets the swatch's room, as an image list gives it; white is
// the mask colour and lets the list's background show through.
class TSwatchDelegate : public TListItemDelegate {
    Q_OBJECT
public:
    static constexpr int SwatchSize = 16;

    using TListItemDelegate::TListItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the swatch of `index` goes inside `option.rect`.
    QRect SwatchRect(const QStyleOptionViewItem& option, const QModelIndex& index) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace Quorvels
