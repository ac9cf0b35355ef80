// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "TColorTable.h"
#include "TGameReading.h"
#include "TNearestColors.h"
#include "TVehicleTable.h"

namespace Quorvels {

// The list's rows as San Andreas reads the file: one a colour slot, every
// slot the game's colour lines take (also those past its room). The reading
// comes from the core, settled on the table's file, which was read whole; the
// table lends its code page to the texts. Nothing is kept per row.
class TGameRows {
public:
    static constexpr Quorvels::TGameProfile Profile = Quorvels::TGameProfile::SanAndreas;

    // `table` holds the file and must outlive the rows.
    explicit TGameRows(const Quorvels::TColorTable& table);

    const Quorvels::TGameReading& Reading() const noexcept { return GameReading; }
    std::size_t Count() const noexcept { return GameReading.Slots().size(); }

    // Column 1-3's value (empty where the game has none), column 4's comment.
    QString CellText(std::size_t row, int column, std::size_t limit) const;
    // The comment's bytes, from its "#" on.
    std::string_view Comment(std::size_t row) const noexcept { return GameReading.Comment(row); }
    // The row's colour, when the game has all three components.
    bool Swatch(std::size_t row, std::uint32_t& color) const noexcept;
    // The game's line of the row, as the list shows texts.
    QString LineText(std::size_t row, std::size_t limit) const;
    std::size_t FileLine(std::size_t row) const noexcept { return GameReading.Slots()[row].Line; }

    // Whether the game did something to the row its line does not say: kept
    // or missing components, wrapped values, a split line, no room.
    bool Changed(std::size_t row) const noexcept;
    // What it did, in short German texts joined by "; " ("" when nothing).
    QString Notes(std::size_t row) const;
    // The rows Changed() is true of.
    std::size_t ChangedCount() const noexcept;

    // The first row whose line is file line `line`, or -1.
    long long RowOfLine(std::size_t line) const noexcept;
    // The `count` rows nearest to `color`, rows without a colour left out.
    std::vector<Quorvels::TColorMatch> Nearest(std::uint32_t color, std::size_t count) const;
    // The vehicles as the game keeps them, with the slots as their colours;
    // made on first use. Throws std::bad_alloc.
    const Quorvels::TVehicleTable& Vehicles() const;

private:
    const Quorvels::TColorTable& Table;
    const Quorvels::TGameReading& GameReading;
    mutable std::unique_ptr<Quorvels::TVehicleTable> GameVehicles;
};

} // namespace Quorvels
