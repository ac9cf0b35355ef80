// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;
class TMainWindow;
class TVehicleListModel;

// "Fahrzeuge — Quorvels": the vehicles of the main window's file with their
// colour combinations, beside the main window (not modal). A filter by name
// and, while its check box is on, only the vehicles that use the colour
// selected in the main list. Double-click or Enter on a colour selects it in
// the main list. Follows every load of the main window; Escape closes it.
class TVehicleWindow : public QWidget {
    Q_OBJECT
public:
    explicit TVehicleWindow(TMainWindow* form);

    QLineEdit* FilterEdit;
    QCheckBox* SelectedColorOnly;
    QTableView* VehicleListView;
    QLabel* StatusLabel;
    TVehicleListModel* VehicleModel() const noexcept { return Model; }

    // Selects the colour of the current cell in the main list, if it holds one.
    void SelectCurrentColor();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowSelection();
    void ShowStatus();

    TMainWindow* Form;
    TVehicleListModel* Model;
};
