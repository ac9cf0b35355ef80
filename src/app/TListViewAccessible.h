// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QItemSelectionModel>

class QTableView;

namespace Quorvels {

// The list as assistive technology sees it: a table of the column headers and
// the cells, row by row. Qt's own table interface also lists the row headers,
// which the list hides: a screen reader would read numbers from 1 next to the
// colour numbers from 0.
class TListViewAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TListViewAccessible(QTableView* view);
    ~TListViewAccessible() override;

    // Makes this the interface of every TListView; once is enough.
    static void Install();

    // The child index of a cell (row >= 0) or a column header (row -1) in a
    // list of `columns` columns.
    static int ChildIndex(int row, int column, int columns) { return (row + 1) * columns + column; }
    QTableView* View() const;

    // QAccessibleInterface
    void* interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override;
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    void ForgetChildren();
    bool ChangeRowSelection(int row, QItemSelectionModel::SelectionFlag change);

    // The children handed out so far, by child index: Qt keeps an interface
    // by its id and expects the same one each time.
    mutable QHash<int, QAccessible::Id> Children;
};

} // namespace Quorvels
