// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

class QTableView;

namespace Quorvels {

// Sets up `view` as the viewer's lists read: no grid, no wrapping, no
// editing, no corner button, Tab leaving the list, no row header, rows
// `rowHeight` pixels high, column headers left-aligned and never highlighted.
// The selection is the caller's to choose.
void SetUpReportView(QTableView* view, int rowHeight);

} // namespace Quorvels
