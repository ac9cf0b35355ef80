// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TReadingLabel.h"

#include "TColorTableModel.h"
#include "TGameRows.h"

namespace Quorvels {

// Shows or hides itself by the model's reading: the constructor calls Follow once for the present
// state, and each modelReset calls it again, so the text is always built anew from the model.
TReadingLabel::TReadingLabel(const TColorTableModel* model, QWidget* parent) : QLabel(parent), Model(model)
{
    setObjectName(QStringLiteral("ReadingLabel"));
    setAccessibleName(QStringLiteral("Lesart"));
    setContentsMargins(4, 2, 4, 2);
    // A long count wraps rather than widening the window.
    setWordWrap(true);
    connect(Model, &QAbstractItemModel::modelReset, this, &TReadingLabel::Follow);
    Follow();
}

void TReadingLabel::Follow()
{
    if (Model->Reading() == TColorTableModel::TReading::File) {
        hide();
        return;
    }
    QString text = QStringLiteral("Lesart: Spiel (San Andreas)");
    // Without game rows the counts are left out and the reading's name is followed directly by the
    // Strg+G hint.
    if (const TGameRows* rows = Model->GameRows()) {
        const std::size_t changed = rows->ChangedCount();
        text += QStringLiteral(" · %1 Farben, %2 vom Spiel geändert").arg(rows->Count()).arg(changed);
    }
    setText(text + QStringLiteral(" · Strg+G: Lesart der Datei"));
    show();
}

} // namespace Quorvels
