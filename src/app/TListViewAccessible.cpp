// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TListViewAccessible.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

#include "TListCellAccessible.h"

namespace Quorvels {

namespace {

// Qt calls this with the class name of an object that needs an interface. Null means "not mine"
// and leaves the object to the other factories.
QAccessibleInterface* ListViewFactory(const QString& className, QObject* object)
{
    // The name has to match the meta-object's, namespace included. Renaming the class or its
    // namespace without changing this string would bring back Qt's own table interface.
    if (className == QLatin1String("Quorvels::TListView"))
        if (auto* view = qobject_cast<QTableView*>(object))
            return new TListViewAccessible(view);
    return nullptr;
}

} // namespace

TListViewAccessible::TListViewAccessible(QTableView* view) : QAccessibleWidget(view, QAccessible::Table)
{
}

TListViewAccessible::~TListViewAccessible()
{
    // The children are registered with Qt, which would otherwise keep them after their parent has
    // gone.
    ForgetChildren();
}

void TListViewAccessible::Install()
{
    QAccessible::installFactory(ListViewFactory);
}

QTableView* TListViewAccessible::View() const
{
    // The cast holds because the constructor takes nothing but a QTableView.
    return static_cast<QTableView*>(widget());
}

void* TListViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast to the second base comes first because it can shift the address, which the caller
    // cannot correct from a void pointer.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

int TListViewAccessible::childCount() const
{
    // The extra row is the column headers: 3 rows of 5 columns make 20 children. Without a model
    // there are none.
    return (rowCount() + 1) * columnCount();
}

QAccessibleInterface* TListViewAccessible::child(int index) const
{
    const int columns = columnCount();
    if (index < 0 || columns == 0 || index >= childCount())
        return nullptr;
    // Qt's registry owns the interfaces and only their ids are kept here, so a known child is
    // looked up again rather than made twice.
    if (const auto known = Children.constFind(index); known != Children.constEnd())
        return QAccessible::accessibleInterface(known.value());
    // The reverse of ChildIndex: with 5 columns, child 3 is the header of column 3 (row -1) and
    // child 7 is row 0, column 2.
    auto* cell = new TListCellAccessible(View(), index / columns - 1, index % columns);
    Children.insert(index, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

int TListViewAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* cell = dynamic_cast<const TListCellAccessible*>(child);
    if (cell == nullptr || !cell->isValid())
        return -1;
    return ChildIndex(cell->rowIndex(), cell->columnIndex(), columnCount());
}

QAccessibleInterface* TListViewAccessible::childAt(int x, int y) const
{
    const QTableView* view = View();
    const QPoint global(x, y);
    const QHeaderView* header = view->horizontalHeader();
    // The header is a widget of its own beside the viewport, so it is tested first and in its own
    // coordinates. Its children come first, so a column number is also its header's child index.
    if (const QPoint onHeader = header->mapFromGlobal(global); header->isVisible() && header->rect().contains(onHeader)) {
        const int column = header->logicalIndexAt(onHeader.x());
        return column < 0 ? nullptr : child(column);
    }
    const QModelIndex index = view->indexAt(view->viewport()->mapFromGlobal(global));
    return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
}

QAccessibleInterface* TListViewAccessible::focusChild() const
{
    const QModelIndex current = View()->currentIndex();
    return current.isValid() ? cellAt(current.row(), current.column()) : nullptr;
}

QAccessibleInterface* TListViewAccessible::cellAt(int row, int column) const
{
    // Without the column check, row 0, column 5 of 5 would give child 10, which is row 1, column
    // 0. Row -1 would give a header.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    return child(ChildIndex(row, column, columnCount()));
}

int TListViewAccessible::selectedCellCount() const
{
    const QItemSelectionModel* selection = View()->selectionModel();
    // Counts cells, not rows: one selected row of 5 columns gives 5.
    return selection ? static_cast<int>(selection->selectedIndexes().size()) : 0;
}

QList<QAccessibleInterface*> TListViewAccessible::selectedCells() const
{
    QList<QAccessibleInterface*> cells;
    if (const QItemSelectionModel* selection = View()->selectionModel())
        for (const QModelIndex& index : selection->selectedIndexes())
            if (QAccessibleInterface* cell = cellAt(index.row(), index.column()))
                cells << cell;
    return cells;
}

QString TListViewAccessible::columnDescription(int column) const
{
    const QAbstractItemModel* model = View()->model();
    return model ? model->headerData(column, Qt::Horizontal).toString() : QString();
}

QString TListViewAccessible::rowDescription(int) const
{
    return {};
}

int TListViewAccessible::selectedRowCount() const
{
    return static_cast<int>(selectedRows().size());
}

int TListViewAccessible::columnCount() const
{
    const QAbstractItemModel* model = View()->model();
    return model ? model->columnCount(View()->rootIndex()) : 0;
}

int TListViewAccessible::rowCount() const
{
    const QAbstractItemModel* model = View()->model();
    return model ? model->rowCount(View()->rootIndex()) : 0;
}

QList<int> TListViewAccessible::selectedRows() const
{
    QList<int> rows;
    // Qt reports a row here only when all of its columns are selected, so a partly selected row is
    // left out.
    if (const QItemSelectionModel* selection = View()->selectionModel())
        for (const QModelIndex& index : selection->selectedRows())
            rows << index.row();
    return rows;
}

bool TListViewAccessible::isRowSelected(int row) const
{
    const QItemSelectionModel* selection = View()->selectionModel();
    return selection && selection->isRowSelected(row, View()->rootIndex());
}

bool TListViewAccessible::selectRow(int row)
{
    return ChangeRowSelection(row, QItemSelectionModel::ClearAndSelect);
}

bool TListViewAccessible::unselectRow(int row)
{
    return ChangeRowSelection(row, QItemSelectionModel::Deselect);
}

// True means the row exists, not that its selection changed. The current row stays where it is.
bool TListViewAccessible::ChangeRowSelection(int row, QItemSelectionModel::SelectionFlag change)
{
    QItemSelectionModel* selection = View()->selectionModel();
    if (selection == nullptr || row < 0 || row >= rowCount())
        return false;
    // The Rows flag widens column 0 to the whole row. ClearAndSelect drops every other selected
    // row, while Deselect leaves the others alone.
    selection->select(View()->model()->index(row, 0, View()->rootIndex()), change | QItemSelectionModel::Rows);
    return true;
}

void TListViewAccessible::modelChange(QAccessibleTableModelChangeEvent*)
{
    // The rows only ever change all at once, with a new load.
    ForgetChildren();
}

void TListViewAccessible::ForgetChildren()
{
    for (const QAccessible::Id id : std::as_const(Children))
        QAccessible::deleteAccessibleInterface(id);
    // Cleared along with the interfaces, so that child() makes new ones instead of looking up ids
    // that no longer exist.
    Children.clear();
}

} // namespace Quorvels
