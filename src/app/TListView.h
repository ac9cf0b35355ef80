#pragma once

#include <QTableView>

// The report list: a flat table view that behaves like a list of rows. It keeps
// nothing per row (every row has the same fixed height), Home and End go to
// the first and last row, Left and Right scroll sideways, and Tab leaves it.
class TListView : public QTableView {
    Q_OBJECT
public:
    explicit TListView(QWidget* parent = nullptr);

    // One row's height for the current font, with room for a 16 x 16 swatch.
    int RowHeight() const;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void changeEvent(QEvent* event) override;
};
