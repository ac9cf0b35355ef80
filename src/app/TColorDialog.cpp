// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TColorDialog.h"

#include "ColorValue.h"

TColorDialog::TColorDialog(QWidget* parent) : QColorDialog(parent)
{
    setObjectName(QStringLiteral("QuorvelColorDialog"));
    // Qt's own dialog always shows its full form, the colour field and the red,
    // green and blue values included; native ones keep custom colours of their own.
    setOptions(QColorDialog::DontUseNativeDialog);
}

bool TColorDialog::Execute()
{
    setCurrentColor(ColorValueToQColor(Color));
    if (exec() != QDialog::Accepted)
        return false;
    Color = QColorToColorValue(selectedColor());
    return true;
}
