// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractTableModel>

#include "TColorTable.h"
#include "TLineNumbers.h"

// The list's rows, read straight from the core's colour table: one model, no
// per-row objects, texts converted for display only when a row is drawn.
class TColorTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Column 0's swatch as a colour value (uint), for rows that have one.
    static constexpr int SwatchRole = Qt::UserRole;
    static constexpr int ColumnCount = 5;
    // Bytes of a text a cell hands on at most, to its painting, the style and a
    // screen reader: far more than a column can show, far less than a line of a
    // hostile file can hold (gigabytes). Longer texts end in "…".
    static constexpr std::size_t CellTextLimit = 4096;
    // The same for a row's line on the clipboard.
    static constexpr std::size_t LineTextLimit = 1024 * 1024;

    explicit TColorTableModel(const Quorvels::TColorTable& table, QObject* parent = nullptr);

    // A flat table: the view asks for every row's index when it lays out, so
    // these skip the generic checks that cost several virtual calls each.
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Bracket every change of the table, so the view never reads a half-made load.
    void BeginReset() { beginResetModel(); }
    void EndReset()
    {
        LineNumbers.Reset();
        CutRowNumber = NoRow;
        endResetModel();
    }

    // The line of the file row `row` was made from, trimmed, as the list shows
    // texts; cut after LineTextLimit bytes.
    QString LineText(int row) const;
    // "#rrggbb" of the row's swatch colour (its low 24 bits, red first); "" without a swatch.
    QString HexCode(int row) const;
    // The row's 1-based line in the file.
    std::size_t FileLine(int row) const noexcept;

private:
    int Rows() const noexcept;
    QString ToolTip(int row) const;
    QString CellText(std::size_t row, int column) const;
    // The row's texts and swatch. The view asks for one row's cells and roles
    // many times over, and cutting a line reads it whole (a line can be
    // gigabytes long): the last row cut is kept.
    const Quorvels::TColorRow& CutRow(std::size_t row) const;
    bool RowSwatch(std::size_t row, std::uint32_t& color) const;

    const Quorvels::TColorTable& Table;
    mutable Quorvels::TLineNumbers LineNumbers{Table};
    static constexpr std::size_t NoRow = static_cast<std::size_t>(-1);
    mutable std::size_t CutRowNumber = NoRow;
    mutable Quorvels::TColorRow CutRowValue;
};
