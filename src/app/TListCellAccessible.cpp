// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TListCellAccessible.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QWindow>

namespace Quorvels {

// Describes one table cell, or a column header when Row is negative, to assistive technology by
// asking the view and its model on each call. No text, position or state is stored, so the answers
// follow the model as it changes. Row and column stay fixed, and isValid() tells whether they
// still fit; text(), rect() and state() ask it first and return empty results when they do not.
// The view is held by a guarded pointer, so this object may outlive it.
TListCellAccessible::TListCellAccessible(QTableView* view, int row, int column) : View(view), Row(row), Column(column)
{
}

QModelIndex TListCellAccessible::Index() const
{
    // A header has no model index, so a negative row gives an invalid one.
    if (!View || !View->model() || Row < 0)
        return {};
    return View->model()->index(Row, Column, View->rootIndex());
}

bool TListCellAccessible::isValid() const
{
    if (!View || !View->model())
        return false;
    const QAbstractItemModel* model = View->model();
    // The model can shrink after this object was made: Row 5 stops being valid once only 5 rows
    // are left, while a header depends on its column alone.
    return Column >= 0 && Column < model->columnCount(View->rootIndex())
        && (Row < 0 || Row < model->rowCount(View->rootIndex()));
}

QWindow* TListCellAccessible::window() const
{
    // The handle is also null while the top-level widget has no native window yet.
    return View ? View->window()->windowHandle() : nullptr;
}

QAccessibleInterface* TListCellAccessible::parent() const
{
    return View ? QAccessible::queryAccessibleInterface(View.data()) : nullptr;
}

QString TListCellAccessible::text(QAccessible::Text type) const
{
    if (!isValid())
        return {};
    if (Row < 0)
        return type == QAccessible::Name ? View->model()->headerData(Column, Qt::Horizontal).toString() : QString();
    const QModelIndex index = Index();
    switch (type) {
    case QAccessible::Name: {
        const QString name = index.data(Qt::AccessibleTextRole).toString();
        // The displayed text stands in where the model has no accessible text.
        return name.isEmpty() ? index.data(Qt::DisplayRole).toString() : name;
    }
    case QAccessible::Description:
        return index.data(Qt::AccessibleDescriptionRole).toString();
    default:
        return {};
    }
}

QRect TListCellAccessible::rect() const
{
    if (!isValid())
        return {};
    if (Row < 0) {
        const QHeaderView* header = View->horizontalHeader();
        const QPoint origin = header->mapToGlobal(QPoint(0, 0));
        // The section position already includes horizontal scrolling: a header origin at 100 and a
        // position of -20 put the left edge at 80.
        return QRect(origin.x() + header->sectionViewportPosition(Column), origin.y(), header->sectionSize(Column),
                     header->height());
    }
    const QRect cell = View->visualRect(Index());
    // visualRect() counts from the viewport's corner, not the view's, so the viewport has to do
    // the mapping; the view's own origin would leave out the header's height.
    return cell.translated(View->viewport()->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role TListCellAccessible::role() const
{
    return Row < 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
}

QAccessible::State TListCellAccessible::state() const
{
    QAccessible::State state;
    if (!isValid())
        return state;
    const QRect shown = View->viewport()->rect();
    if (Row < 0) {
        state.invisible = View->horizontalHeader()->isHidden();
        return state;
    }
    const QModelIndex index = Index();
    // A cell scrolled out of the viewport is reported as invisible but stays selectable and
    // focusable.
    state.invisible = !shown.intersects(View->visualRect(index));
    state.selectable = true;
    state.focusable = true;
    state.selected = isSelected();
    state.focused = View->currentIndex() == index;
    return state;
}

void* TListCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface && Row >= 0)
        return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

bool TListCellAccessible::isSelected() const
{
    return isValid() && Row >= 0 && View->selectionModel() && View->selectionModel()->isSelected(Index());
}

QList<QAccessibleInterface*> TListCellAccessible::columnHeaderCells() const
{
    QAccessibleInterface* list = parent();
    QAccessibleTableInterface* table = list ? list->tableInterface() : nullptr;
    if (table == nullptr || Row < 0)
        return {};
    // Relies on the list numbering its column headers first, from 0, so that a column's number is
    // also its header's child number.
    QAccessibleInterface* header = list->child(Column);
    return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
}

} // namespace Quorvels
