// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "TColorTable.h"
#include "TModelNumbers.h"

namespace Quorvels {

class TColorTableModel;

// The vehicle window's rows: one per colour combination of every vehicle that
// passes the filters, in file order. Columns: the vehicle's name, its section,
// the combination's number within its line, its colours (two in "car", four in
// "car4"), each a swatch with its colour number, and its model number (from
// the game's vehicles.ide beside the file, when there is one).
//
// The rows are read from the vehicle table in place: the model keeps only the
// vehicles shown and where each one's rows begin (8 bytes a vehicle, and a
// vehicle has at least one combination); a cell's text is made when asked for.
// The filters look at the table's names and its lookup by colour.
class TVehicleListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The colour columns' colour number (int), for cells that hold one.
    static constexpr int ColorNumberRole = Qt::UserRole + 1;
    static constexpr int FirstColorColumn = 3;
    static constexpr int ModelColumn = FirstColorColumn + 4;
    static constexpr int ColumnCount = ModelColumn + 1;

    explicit TVehicleListModel(const Quorvels::TColorTable& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The load of the table, whose vehicles.ide (if any) gives the model
    // numbers, asked for them again at each load.
    void SetModelNumbers(const TColorTableModel* colors);
    // Whether a vehicles.ide gave them.
    bool HasModelNumbers() const noexcept { return Models != nullptr; }

    // Only vehicles whose name or model number holds `text` (any case); "" shows every one.
    void SetNameFilter(const QString& text);
    // Only vehicles one of whose combinations names colour `color`; -1 for all.
    void SetColorFilter(long long color);
    // Brackets a load of the table: the rows are gone from the first call, and
    // read again from the new load by the second.
    void BeginReload();
    void EndReload();

    // A row's vehicle and combination, found again after the list is rebuilt.
    struct TCombination {
        std::uint32_t Vehicle = 0;
        std::uint32_t Combination = 0;
        bool Valid = false;
    };
    TCombination CombinationAt(int row) const;
    // The row of `combination`, or -1 when it is not listed.
    int RowOf(const TCombination& combination) const;
    // The first row of the vehicle of file line `line`, or -1 when it is not listed.
    int FirstRowOfLine(std::size_t line) const;
    // The name of the file's vehicle `vehicle` (< AllVehicles()), listed or not.
    QString VehicleName(int vehicle) const;
    // Whether the file has a vehicle at `line`, listed or not.
    bool HasVehicleAtLine(std::size_t line) const;

    // The vehicles shown, and all the file has.
    int ShownVehicles() const noexcept { return static_cast<int>(ShownList.size()); }
    long long ColorFilterNumber() const noexcept { return ColorFilter; }
    int AllVehicles() const noexcept;
    bool HasSections() const;
    // The bytes the model holds beyond the table: its list of the rows.
    std::size_t ByteCount() const noexcept;

private:
    // For a colour after the line a load stopped at: "Farbe 112: Zeile 118 steht
    // nach dem Fehler in Zeile 100 und ist nicht geladen"; else "".
    QString NotLoadedText(std::uint64_t color) const;
    void Rebuild();
    void FillRows();
    bool NameMatches(std::uint32_t index) const;
    void ReadModels();
    struct TRow {
        std::uint32_t Vehicle;
        std::uint32_t Combination; // from 0
    };
    // The vehicle and combination of row `row` (< rowCount()).
    TRow RowAt(int row) const noexcept;
    const Quorvels::TVehicle& VehicleOf(const TRow& row) const;

    const Quorvels::TColorTable& Table;
    // Set once a load's vehicles are read; the table is not looked at before.
    bool Loaded = false;
    // The vehicles shown (indices into the table's), and the first row of each;
    // RowStarts has one more entry, the row count.
    std::vector<std::uint32_t> ShownList;
    std::vector<std::uint32_t> RowStarts;
    QString NameFilter;
    // The filter's text folded, when it is all ASCII: matched against ASCII
    // names byte by byte, with no name decoded.
    std::string AsciiFilter;
    bool FilterIsAscii = true;
    long long ColorFilter = -1;
    const TColorTableModel* Colors = nullptr;
    // The load's model numbers (TColorTableModel::ModelNumbers), null without them.
    const Quorvels::TModelNumbers* Models = nullptr;
};

} // namespace Quorvels
