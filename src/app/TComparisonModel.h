// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "TFileComparison.h"
#include "TLoadedFile.h"

namespace Quorvels {

// The comparison window's rows: what changes from one colour file to another
// as San Andreas reads both (the core's TFileComparison), the changed, added
// and removed colours by number, then the vehicles by name. Columns: the kind
// of change, the colour's number or the vehicle's name, the old and the new
// value (a colour as its swatch and "#rrggbb", a vehicle as its combinations),
// the ΔE between two colours, and the colour line's comment.
class TComparisonModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr Quorvels::TGameProfile Profile = Quorvels::TGameProfile::SanAndreas;
    // The colour changes listed at most: far more than a game has room for
    // (San Andreas 128), far fewer than a hostile file can make; the summary
    // counts them all.
    static constexpr std::size_t MaxColorRows = 100000;
    enum TColumn { KindColumn, WhatColumn, OldColumn, NewColumn, DeltaEColumn, CommentColumn, ColumnCount };

    explicit TComparisonModel(QObject* parent = nullptr);
    ~TComparisonModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Reads both files whole and compares them, inside one model reset. A file
    // that cannot be read throws TError; the rows are then empty. A name that
    // is no regular file throws as one that cannot be opened.
    void Compare(const std::filesystem::path& oldName, const std::filesystem::path& newName);
    const std::filesystem::path& OldName() const noexcept { return OldPath; }
    const std::filesystem::path& NewName() const noexcept { return NewPath; }

    // "alt.dat → neu.dat, wie San Andreas sie liest: 3 Farben geändert, …", or
    // "…: keine Unterschiede"; "" before any comparison.
    QString Summary() const;
    // Row `row`'s change as the dump tool's --diff writes it.
    QString ChangeText(int row) const;
    // The colour number of a colour row, or -1 for a vehicle row.
    long long ColorNumber(int row) const noexcept;
    // A vehicle row's change, or null for a colour row.
    const Quorvels::TVehicleChange* VehicleChange(int row) const noexcept;
    // The colour rows come first; this many of them.
    int ColorRows() const noexcept;

private:
    QString ColorData(const Quorvels::TColorChange& change, int column, int role) const;
    QString VehicleData(const Quorvels::TVehicleChange& change, int column) const;
    void Clear() noexcept;

    std::filesystem::path OldPath;
    std::filesystem::path NewPath;
    // Held apart so the comparison's pointers into them stay valid.
    std::unique_ptr<Quorvels::TLoadedFile> OldFile;
    std::unique_ptr<Quorvels::TLoadedFile> NewFile;
    std::unique_ptr<Quorvels::TFileComparison> Comparison;
    std::vector<Quorvels::TColorChange> Colors;
    Quorvels::TComparisonCounts Counts;
};

} // namespace Quorvels
