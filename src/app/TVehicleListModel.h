// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <cstdint>
#include <vector>

#include "TColorTable.h"

// The vehicle window's rows: one per colour combination of every vehicle that
// passes the filters, in file order. Columns: the vehicle's name, its section,
// the combination's number within its line, then its colours (two in "car",
// four in "car4"), each a swatch with its colour number.
class TVehicleListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The colour columns' colour number (int), for cells that hold one.
    static constexpr int ColorNumberRole = Qt::UserRole + 1;
    static constexpr int FirstColorColumn = 3;
    static constexpr int ColumnCount = FirstColorColumn + 4;

    explicit TVehicleListModel(const Quorvels::TColorTable& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Only vehicles whose name holds `text` (any case); "" shows every name.
    void SetNameFilter(const QString& text);
    // Only vehicles one of whose combinations names colour `color`; -1 for all.
    void SetColorFilter(long long color);
    // Brackets a load of the table: the rows are gone from the first call, and
    // read again from the new load by the second.
    void BeginReload();
    void EndReload();

    // The vehicles shown, and all the file has.
    int ShownVehicles() const noexcept { return Shown; }
    long long ColorFilterNumber() const noexcept { return ColorFilter; }
    int AllVehicles() const noexcept;
    bool HasSections() const;

private:
    void Rebuild();
    void FillRows();
    struct TRow {
        std::uint32_t Vehicle;
        std::uint32_t Combination; // from 0
    };
    const Quorvels::TVehicle& VehicleOf(const TRow& row) const;

    const Quorvels::TColorTable& Table;
    std::vector<TRow> Rows;
    // Each vehicle's name as shown, for the filter.
    std::vector<QString> Names;
    QString NameFilter;
    long long ColorFilter = -1;
    int Shown = 0;
};
