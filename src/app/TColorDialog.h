// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QColorDialog>

#include <cstdint>

// The colour dialog with the colour value it keeps between runs: black at
// first, then the last one set by a row or confirmed by the user.
class TColorDialog : public QColorDialog {
    Q_OBJECT
public:
    explicit TColorDialog(QWidget* parent = nullptr);

    // Runs the dialog modally, opening with Color; true when the user confirmed,
    // and then Color is the colour chosen.
    bool Execute();

    std::uint32_t Color = 0;
};
