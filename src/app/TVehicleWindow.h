// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QModelIndex>
#include <QWidget>

#include <cstddef>

#include "TVehicleListModel.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace Quorvels {

class TColorTableModel;

// "Fahrzeuge — Quorvels": the vehicles of the colour table's file with their
// colour combinations (not modal). A filter by name and, while its check box
// is on, only the vehicles that use the colour selected in the main list.
// Double-click or Enter on a colour emits ColorChosen. Follows every load of
// the colour table; Escape closes it.
class TVehicleWindow : public QWidget {
    Q_OBJECT
public:
    // A window of its own, owned by `parent`. `commands` are the main window's, whose keys work here too.
    TVehicleWindow(TColorTableModel* colors, const QList<QAction*>& commands, QWidget* parent);

    QLineEdit* FilterEdit() const noexcept { return Filter; }
    QCheckBox* SelectedColorOnly() const noexcept { return ColorOnly; }
    QTableView* VehicleListView() const noexcept { return View; }
    QLabel* StatusLabel() const noexcept { return Status; }

    // The colour selected in the main list (-1 for none), which the list
    // follows while "Nur Fahrzeuge mit der gewählten Farbe" is on.
    void SetSelectedColor(long long number);
    // Emits ColorChosen for the current cell's colour, if it holds one.
    void ChooseCurrentColor();
    // Makes the vehicle of file line `line` current and shows it at the top,
    // showing all vehicles if the filters hide it; for a line without one the
    // status line says so.
    void ShowVehicleAtLine(std::size_t line);

signals:
    // The user chose colour `number` (Enter or double-click on its cell).
    void ColorChosen(long long number);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowSelection();
    void ShowStatus();
    void ChooseColor(const QModelIndex& cell, long long number);
    // The names' column as wide as the longest name, at most `most`.
    void FitNameColumn(int most);
    void ResizeCurrentColumn(int by);
    // After the list was rebuilt: the kept cell current again, else the top.
    void ShowRebuiltList();

    QLineEdit* Filter;
    QCheckBox* ColorOnly;
    QTableView* View;
    QLabel* Status;
    TVehicleListModel* Model;
    long long SelectedColor = -1;
    // The cell a choice keeps current while the list follows the chosen colour.
    TVehicleListModel::TCombination Kept;
    int KeptColumn = 0;
    bool NameColumnFitted = false;
};

} // namespace Quorvels
