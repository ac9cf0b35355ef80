// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessible>
#include <QModelIndex>
#include <QPointer>

// Joins the general accessibility interface and the table cell interface in one object that stands
// for a cell or a column header. It is a leaf without children, so questions about its inner
// structure have constant answers, while the others are worked out from the view, row and column
// given at construction. Clients reach the list through parent() and the cell interface through
// interface_cast(), which refuses it for headers.
class QTableView;

namespace Quorvels {

// One cell of the list, or with row -1 one of its column headers, for
// assistive technology. A cell's text is the model's accessible text.
class TListCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    TListCellAccessible(QTableView* view, int row, int column);

    // QAccessibleInterface
    bool isValid() const override;
    // There is no QObject per cell, so window() takes the window from the view.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text type) const override;
    // Requests to change a text are dropped.
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableCellInterface
    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return Column; }
    int rowIndex() const override { return Row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    // The list is both parent and table; null once the view is gone.
    QAccessibleInterface* table() const override { return parent(); }

private:
    QModelIndex Index() const;

    // Not owned; turns null by itself when the view is destroyed.
    QPointer<QTableView> View;
    // Any negative value is treated as a header.
    int Row;
    int Column;
};

} // namespace Quorvels
