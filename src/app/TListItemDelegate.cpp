// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TListItemDelegate.h"

namespace Quorvels {

// Lets the base class fill a cell's style option, then clears the focus flag and keeps the other
// states.
void TListItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->state &= ~QStyle::State_HasFocus;
}

} // namespace Quorvels
