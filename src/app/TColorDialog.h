// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

#include <cstdint>

class QColorDialog;
class QWidget;

namespace Quorvels {

// The colour dialog with the colour value it keeps between runs: black at
// first, then the last one set by a row or confirmed by the user. Qt's dialog
// itself is built on its first run, so that the start of the program does not
// wait for a dialog it may never show; the colour is kept here from the start.
class TColorDialog : public QObject {
    Q_OBJECT
public:
    explicit TColorDialog(QWidget* parent = nullptr);

    // Runs the dialog modally, opening with currentColor(); QDialog::Accepted
    // when the user confirmed, and then currentColor() is the colour chosen.
    int exec();

    // Qt's dialog, built on the first call.
    QColorDialog* Dialog();
    bool IsBuilt() const noexcept { return Built != nullptr; }

    std::uint32_t currentColor() const noexcept { return Current; }
    void setCurrentColor(std::uint32_t color) noexcept { Current = color; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::uint32_t Current = 0;
    QWidget* Parent;
    QColorDialog* Built = nullptr;
};

} // namespace Quorvels
