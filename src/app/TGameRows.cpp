// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TGameRows.h"

#include <QStringList>

#include <algorithm>
#include <span>
#include <string>

#include "GameCheck.h"
#include "WindowText.h"

namespace Quorvels {

// Answers the list's questions about a row from the slots of the game reading that the colour
// table supplies; a row number is an index into those slots. The table and the reading are held by
// reference, so the table has to outlive this object. Row numbers are not checked before indexing,
// so callers must keep them below Count(). Answers are worked out anew on each call, except for
// the vehicle table, which is built once and kept.
TGameRows::TGameRows(const Quorvels::TColorTable& table)
    : Table(table), GameReading(table.File().Game(Profile))
{
}

QString TGameRows::CellText(std::size_t row, int column, std::size_t limit) const
{
    if (column == 4)
        return FileText(Comment(row), Table, limit);
    // Columns 1 to 3 become components 0 to 2; column 0 and columns above 4 give an empty text.
    const int component = column - 1;
    if (component < 0 || component > 2)
        return {};
    const Quorvels::TGameSlot& slot = GameReading.Slots()[row];
    // Bit n of Known stands for component n: with Known 5 (binary 101) components 0 and 2 show
    // their numbers and component 1 stays empty.
    return (slot.Known >> component & 1u) != 0 ? QString::number(slot.Value[component]) : QString();
}

bool TGameRows::Swatch(std::size_t row, std::uint32_t& color) const noexcept
{
    const Quorvels::TGameSlot& slot = GameReading.Slots()[row];
    // `color` is left untouched here, so callers must look at the result before using it.
    if (!slot.HasColor())
        return false;
    color = slot.Color();
    return true;
}

QString TGameRows::LineText(std::size_t row, std::size_t limit) const
{
    return FileText(GameReading.LineText(row), Table, limit);
}

bool TGameRows::Changed(std::size_t row) const noexcept
{
    // What GameSlotNotes has a note for, without making the texts.
    const Quorvels::TGameSlot& slot = GameReading.Slots()[row];
    return slot.Read != 7 || slot.Wrapped != 0 || slot.Continued || GameReading.PastRoom(row);
}

QString TGameRows::Notes(std::size_t row) const
{
    QStringList notes;
    for (const std::string& note : Quorvels::GameSlotNotes(GameReading, row))
        notes << QString::fromStdString(note);
    return notes.join(QStringLiteral("; "));
}

std::size_t TGameRows::ChangedCount() const noexcept
{
    std::size_t changed = 0;
    for (std::size_t row = 0; row < Count(); ++row)
        changed += Changed(row) ? 1 : 0;
    return changed;
}

long long TGameRows::RowOfLine(std::size_t line) const noexcept
{
    // The slots come in line order.
    const std::span<const Quorvels::TGameSlot> all = GameReading.Slots();
    const auto found = std::lower_bound(all.begin(), all.end(), line,
                                        [](const Quorvels::TGameSlot& slot, std::size_t at) { return slot.Line < at; });
    return found != all.end() && found->Line == line ? static_cast<long long>(found - all.begin()) : -1;
}

std::vector<Quorvels::TColorMatch> TGameRows::Nearest(std::uint32_t color, std::size_t count) const
{
    Quorvels::TNearestColors nearest(color, count);
    for (std::size_t row = 0; row < Count(); ++row)
        if (std::uint32_t value = 0; Swatch(row, value))
            nearest.Offer(row, value);
    return nearest.Matches();
}

const Quorvels::TVehicleTable& TGameRows::Vehicles() const
{
    // If building throws, the pointer stays empty and the next call tries again.
    if (!GameVehicles)
        GameVehicles = std::make_unique<Quorvels::TVehicleTable>(Quorvels::TVehicleTable::FromGame(GameReading, Quorvels::TVehicleTable::TLookup::ByColor));
    return *GameVehicles;
}

} // namespace Quorvels
