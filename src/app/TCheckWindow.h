// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QWidget>

#include "ColorCheck.h"

class QAction;
class QLabel;
class QTableView;

namespace Quorvels {

class TCheckListModel;
class TColorTableModel;

// "Prüfung — Quorvels": every finding of the check of the colour table's file,
// as the dump tool's --check reports them, under a line that counts them (not
// modal). Enter or a double-click on a finding emits FindingChosen; Ctrl+C
// copies the selected findings as --check lines (with the file's path). Checks again after every load
// of the colour table; Escape closes it.
class TCheckWindow : public QWidget {
    Q_OBJECT
public:
    // A window of its own, owned by `parent`. `commands` are the main window's, whose keys work here too.
    TCheckWindow(TColorTableModel* colors, const QList<QAction*>& commands, QWidget* parent);

    QLabel* SummaryLabel() const noexcept { return Summary; }
    QTableView* CheckListView() const noexcept { return View; }
    TCheckListModel* CheckModel() const noexcept { return Model; }

    // Emits FindingChosen for the current finding, if there is one.
    void ChooseCurrentFinding();
    // The selected findings as --check lines, one a line, onto the clipboard.
    void CopySelectedFindings() const;

signals:
    // The user chose `report` (Enter or double-click on it).
    void FindingChosen(const Quorvels::TCheckReport& report);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Check();

    TColorTableModel* Colors;
    QLabel* Summary;
    QTableView* View;
    TCheckListModel* Model;
};

} // namespace Quorvels
