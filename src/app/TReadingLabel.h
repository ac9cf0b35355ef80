// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QLabel>

namespace Quorvels {

class TColorTableModel;

// The line under the list that says whose reading it shows while it is the
// game's: "Lesart: Spiel (San Andreas) · 127 Farben, 1 vom Spiel geändert".
// Hidden in the file's reading, the list's usual one. Follows every load.
class TReadingLabel : public QLabel {
    Q_OBJECT
public:
    TReadingLabel(const TColorTableModel* model, QWidget* parent);

private:
    void Follow();

    const TColorTableModel* Model;
};

} // namespace Quorvels
