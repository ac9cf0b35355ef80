// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <functional>

class QEvent;
class QLabel;
class QObject;
class QTableView;
class QWidget;

namespace Quorvels {

// Sets up `view` as the viewer's lists read: no grid, no wrapping, no
// editing, no corner button, Tab leaving the list, no row header, rows
// `rowHeight` pixels high, column headers left-aligned and never highlighted.
// The selection is the caller's to choose.
void SetUpReportView(QTableView* view, int rowHeight);

// Puts the lines of `view`'s selected rows onto the clipboard, in row order,
// each `line(row)` and a line break; nothing without a selection.
void CopySelectedRows(const QTableView* view, const std::function<QString(int)>& line);

// After `view`'s rows were filled anew: its first row current, at the top.
void ShowFirstRow(QTableView* view);

// A report window's look at `event` for `watched` before the list does: a
// left double-click on a row of `view`'s viewport calls `choose(row)` once the
// click is over, as choosing may rebuild lists under the view.
void ChooseOnDoubleClick(QTableView* view, const QObject* watched, const QEvent* event,
                         const std::function<void(int)>& choose);

// A window of its own beside the main one: its object name and title, gone
// when closed, and the program's end left to the main window.
void SetUpSideWindow(QWidget* window, const QString& name, const QString& title);
// `summary` over `view`, a list whose rows are chosen whole, any number of
// them, laid out in `window` with the list taking the room.
void LayOutSummaryList(QWidget* window, QLabel* summary, QTableView* view);

} // namespace Quorvels
