// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractTableModel>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "TColorTable.h"
#include "TLineNumbers.h"
#include "TModelNumbers.h"
#include "WindowText.h"

namespace Quorvels {

// The list's rows: the model owns the core's colour table they are read from,
// loads it, and tells the view before and after each load. One model, no
// per-row objects, texts converted for display only when a row is drawn.
class TColorTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Column 0's swatch as a colour value (uint), for rows that have one.
    static constexpr int SwatchRole = Qt::UserRole;
    static constexpr int ColumnCount = 5;
    // Bytes of a cell's text at most (WindowText.h).
    static constexpr std::size_t CellTextLimit = Quorvels::CellTextLimit;
    // The same for a row's line on the clipboard.
    static constexpr std::size_t LineTextLimit = 1024 * 1024;

    explicit TColorTableModel(QObject* parent = nullptr);

    // A flat table: the view asks for every row's index when it lays out, so
    // these skip the generic checks that cost several virtual calls each.
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Loads the colour file `name` into the table as LoadColorFile does (and
    // throws as it does), inside one model reset, so the view never reads a
    // half-made load. False when there was no regular file to load.
    [[nodiscard]] bool Load(const std::filesystem::path& name);
    const Quorvels::TColorTable& Table() const noexcept { return ColorTable; }
    // The file the last load read (or tried to), empty before the first.
    const std::filesystem::path& FilePath() const noexcept { return LoadedPath; }
    // The model numbers of the vehicles.ide beside that file, read once per
    // load on first use, for every window that shows them; null without one
    // or when it cannot be read. Throws std::bad_alloc.
    const Quorvels::TModelNumbers* ModelNumbers() const;
    // The names those were read for: the vehicles', then the vehicle lines'
    // that do not fit, which a game reads all the same (GameCheck.h).
    const std::vector<std::string_view>& ModelNames() const noexcept { return ModelNameList; }
    // While a check window is open, the loads keep what its check reads (TColorTable::KeepCheckedText).
    void KeepCheckedText(bool keep) noexcept { ColorTable.KeepCheckedText(keep); }

    // The colour value of the row's swatch: its red, green and blue converted
    // and composed; none for a row without a swatch (a failed load's last row).
    std::optional<std::uint32_t> ColorValue(int row) const;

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

    Quorvels::TColorTable ColorTable;
    std::filesystem::path LoadedPath;
    mutable std::optional<Quorvels::TModelNumbers> Models;
    mutable std::vector<std::string_view> ModelNameList;
    mutable bool ModelsRead = false;
    mutable Quorvels::TLineNumbers LineNumbers{ColorTable};
    static constexpr std::size_t NoRow = static_cast<std::size_t>(-1);
    mutable std::size_t CutRowNumber = NoRow;
    mutable Quorvels::TColorRow CutRowValue;
};

} // namespace Quorvels
