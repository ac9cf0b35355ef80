// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessible>
#include <QTableView>

namespace Quorvels {

// The report list: a flat table view that behaves like a list of rows. It keeps
// nothing per row (every row has the same fixed height), Home and End go to
// the first and last row, Left and Right scroll sideways, and Tab leaves it.
// After every reset of its rows it starts afresh: no current row, no
// selection, scrolled to the top, and the keys act as on a freshly filled list.
// The focus frame goes around the whole current row.
class TListView : public QTableView {
    Q_OBJECT
public:
    explicit TListView(QWidget* parent = nullptr);

    // One row's height for the current font, with room for a 16 x 16 swatch.
    int RowHeight() const;
    // The whole of `row` in viewport coordinates, across every column.
    QRect RowRect(int row) const;

    void reset() override;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QModelIndex FirstMove(CursorAction cursorAction);
    void SendAccessibleEvent(QAccessible::Event type, const QModelIndex& index);
};

} // namespace Quorvels
