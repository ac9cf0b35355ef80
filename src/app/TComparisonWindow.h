// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QWidget>

#include <cstddef>
#include <filesystem>

class QAction;
class QLabel;
class QTableView;

namespace Quorvels {

class TComparisonModel;

// "Vergleich — Quorvels": what changes from one colour file (the main list's)
// to a second one as San Andreas reads both (not modal): the changed colours with their
// old and new swatches side by side, the added and removed ones marked, then
// the vehicles, under a line that counts them. Enter on a colour emits
// ColorChosen, on a vehicle of the list's file VehicleChosen; Ctrl+C copies
// the selected changes as the dump tool's --diff writes them; F5 compares
// again; Escape closes it.
class TComparisonWindow : public QWidget {
    Q_OBJECT
public:
    // A window of its own, owned by `parent`. `commands` are the main window's, whose keys work here too.
    TComparisonWindow(const QList<QAction*>& commands, QWidget* parent);

    QLabel* SummaryLabel() const noexcept { return Summary; }
    QTableView* ComparisonListView() const noexcept { return View; }
    TComparisonModel* ComparisonModel() const noexcept { return Model; }

    // Compares file `old` (the main list's) with `other`. Throws TError when
    // either cannot be read (the list is then empty).
    void Compare(const std::filesystem::path& old, const std::filesystem::path& other);
    // Reads the same two files again and compares them anew.
    void CompareAgain();
    // Emits ColorChosen or VehicleChosen for the current row's change.
    void ChooseCurrentChange();
    // The selected changes as --diff lines, one a line, onto the clipboard.
    void CopySelectedChanges() const;

signals:
    void ColorChosen(long long number);
    // A vehicle of the list's file, by its file line there.
    void VehicleChosen(std::size_t line);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* Summary;
    QTableView* View;
    TComparisonModel* Model;
};

} // namespace Quorvels
