// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TColorDialog.h"

#include <QColorDialog>

#include "ColorValue.h"

namespace Quorvels {

TColorDialog::TColorDialog(QWidget* parent) : QObject(parent), Parent(parent)
{
    setObjectName(QStringLiteral("QuorvelColorDialog"));
}

QColorDialog* TColorDialog::Dialog()
{
    if (Built == nullptr) {
        // Owned by the window, as the other dialog is.
        Built = new QColorDialog(Parent);
        Built->setObjectName(QStringLiteral("QuorvelColorDialog"));
        // Qt's own dialog always shows its full form, the colour field and the
        // red, green and blue values included; native ones keep custom colours
        // of their own.
        Built->setOptions(QColorDialog::DontUseNativeDialog);
    }
    return Built;
}

int TColorDialog::exec()
{
    QColorDialog* dialog = Dialog();
    dialog->setCurrentColor(ColorValueToQColor(Current));
    if (dialog->exec() != QDialog::Accepted)
        return QDialog::Rejected;
    Current = QColorToColorValue(dialog->selectedColor());
    return QDialog::Accepted;
}

} // namespace Quorvels
