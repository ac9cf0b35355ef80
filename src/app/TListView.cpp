// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TListView.h"

#include <QEvent>
#include <QKeyEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>

#include "TListItemDelegate.h"
#include "TListViewAccessible.h"
#include "TSwatchDelegate.h"

namespace Quorvels {

TListView::TListView(QWidget* parent) : QTableView(parent)
{
    TListViewAccessible::Install();
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // The cells draw no focus frame of their own; paintEvent draws the row's.
    setItemDelegate(new TListItemDelegate(this));

    // No row headers; a fixed height lets the header skip measuring rows.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(RowHeight());

    QHeaderView* header = horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
}

int TListView::RowHeight() const
{
    return qMax(fontMetrics().height(), TSwatchDelegate::SwatchSize) + 2;
}

QRect TListView::RowRect(int row) const
{
    if (!model() || row < 0 || row >= model()->rowCount(rootIndex()))
        return {};
    const int lastColumn = model()->columnCount(rootIndex()) - 1;
    return visualRect(model()->index(row, 0, rootIndex()))
        .united(visualRect(model()->index(row, lastColumn, rootIndex())));
}

void TListView::reset()
{
    // The rows were replaced: nothing of the old position is meaningful.
    QTableView::reset();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

QModelIndex TListView::FirstMove(CursorAction cursorAction)
{
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    if (rows == 0)
        return {};
    int row = 0;
    switch (cursorAction) {
    case MoveEnd:
        row = rows - 1;
        break;
    case MovePageDown: {
        // Exactly as from a current first row; quietly, so nothing repaints
        // or scrolls for the moment it is current.
        QItemSelectionModel* selection = selectionModel();
        const QSignalBlocker blocker(selection);
        selection->setCurrentIndex(model()->index(0, 0, rootIndex()), QItemSelectionModel::NoUpdate);
        const QModelIndex target = QTableView::moveCursor(MovePageDown, Qt::NoModifier);
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return target;
    }
    case MoveNext:
    case MovePrevious:
        // Asked by Qt when the list gets the focus: it would make the first row
        // current, and Home or Down would then not select it.
        return {};
    default:
        break;
    }
    return model()->index(row, 0, rootIndex());
}

QModelIndex TListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // Qt starts every key from the first row when there is no current one;
    // a fresh list does what the key says instead.
    if (!currentIndex().isValid() && cursorAction != MoveLeft && cursorAction != MoveRight)
        return FirstMove(cursorAction);
    switch (cursorAction) {
    case MoveHome:
    case MoveEnd:
        // Rows, not the cells of the current row.
        return QTableView::moveCursor(cursorAction, modifiers | Qt::ControlModifier);
    case MoveLeft:
    case MoveRight:
        horizontalScrollBar()->triggerAction(cursorAction == MoveLeft ? QAbstractSlider::SliderSingleStepSub
                                                                      : QAbstractSlider::SliderSingleStepAdd);
        return currentIndex();
    default:
        return QTableView::moveCursor(cursorAction, modifiers);
    }
}

void TListView::SendAccessibleEvent(QAccessible::Event type, const QModelIndex& index)
{
    if (!QAccessible::isActive() || !index.isValid())
        return;
    // The table view numbers the children with its hidden row headers among
    // them; the list's accessible table has none (TListViewAccessible).
    QAccessibleEvent event(this, type);
    event.setChild(TListViewAccessible::ChildIndex(index.row(), index.column(), model()->columnCount(rootIndex())));
    QAccessible::updateAccessibility(&event);
}

void TListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Past the table view, which would announce the focus with its own numbering.
    SendAccessibleEvent(QAccessible::Focus, current);
    QAbstractItemView::currentChanged(current, previous);
    // Qt repaints only the two cells; the frame spans their rows.
    if (previous.isValid())
        viewport()->update(RowRect(previous.row()));
    if (current.isValid())
        viewport()->update(RowRect(current.row()));
}

void TListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    SendAccessibleEvent(QAccessible::SelectionAdd, selected.indexes().value(0));
    SendAccessibleEvent(QAccessible::SelectionRemove, deselected.indexes().value(0));
    QAbstractItemView::selectionChanged(selected, deselected);
}

void TListView::keyPressEvent(QKeyEvent* event)
{
    // The window copies the selected row itself; the view's own copy would put
    // the current cell's text on the clipboard even when no row is selected.
    if (event->matches(QKeySequence::Copy)) {
        event->ignore();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TListView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !(hasFocus() || viewport()->hasFocus()))
        return;
    const QRect rowRect = RowRect(current.row());
    if (!rowRect.intersects(event->rect()))
        return;
    // As the style frames a focused item, only around the row.
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.rect = rowRect;
    frame.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item | QStyle::State_HasFocus;
    const bool selected = selectionModel() && selectionModel()->isRowSelected(current.row(), rootIndex());
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Normal : QPalette::Disabled;
    frame.backgroundColor = palette().color(group, selected ? QPalette::Highlight : QPalette::Window);
    QPainter painter(viewport());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
}

void TListView::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        verticalHeader()->setDefaultSectionSize(RowHeight());
}

} // namespace Quorvels
