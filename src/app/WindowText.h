// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "TColorTable.h"

namespace Quorvels {

// Bytes of a text a cell hands on at most, to its painting, the style and a
// screen reader: far more than a column can show, far less than a line of a
// hostile file can hold (gigabytes). Longer texts end in "…".
constexpr std::size_t CellTextLimit = 4096;

// A text of the file (a comment, a line, a vehicle's name) as the window shows
// it: decoded in the code page the table's texts are in, at most `limit` bytes
// of it, with "…" for the cut (a hostile file's text can be gigabytes long).
QString FileText(std::string_view bytes, const Quorvels::TColorTable& table, std::size_t limit);

// `text` cut in the middle to at most `limit` characters, "…" for the cut:
// a typed text the window repeats (a pasted number can be 32,767 digits).
QString CutMiddle(const QString& text, qsizetype limit);

// Characters a tooltip's line holds at most before it wraps.
constexpr qsizetype ToolTipColumns = 80;

// `text` as a tooltip shows it: each line longer than ToolTipColumns broken
// at its last blank before the limit, or at the limit where it has none (a
// name of hundreds of characters would run off the screen on one line).
QString WrapToolTip(const QString& text);

// A count as the window writes it, the German way: "100.000".
QString CountText(long long count);

// "#rrggbb" of a colour value (its low 24 bits, red first).
QString HexCodeText(std::uint32_t color);

// The most vehicle names a colour's tooltip lists; the rest are counted.
constexpr int MaxToolTipVehicles = 10;

// The vehicles a colour's tooltip names: the first MaxToolTipVehicles names
// among its users, in file order, each once (ASCII case ignored), and how many
// users stand behind them, counted as the table counts them (a name among
// those may repeat one shown).
struct TToolTipVehicles {
    std::vector<std::string_view> Names;
    std::size_t More = 0;
};

// One pass over the users that ends at the first name beyond the listed ones,
// with at most MaxToolTipVehicles calls of same(kept, name) a user: a colour of
// a million users costs what one of a dozen does.
template <class TSameName>
TToolTipVehicles ToolTipVehicles(const Quorvels::TVehicleTable& vehicles, std::size_t color, TSameName&& same)
{
    TToolTipVehicles shown;
    const std::span<const std::uint32_t> users = vehicles.Users(color);
    for (std::size_t at = 0; at < users.size(); ++at) {
        const std::string_view name = vehicles.Vehicles()[users[at]].Name;
        bool known = false;
        for (const std::string_view kept : shown.Names) {
            if (same(kept, name)) {
                known = true;
                break;
            }
        }
        if (known)
            continue;
        if (shown.Names.size() == static_cast<std::size_t>(MaxToolTipVehicles)) {
            shown.More = users.size() - at;
            break;
        }
        shown.Names.push_back(name);
    }
    return shown;
}

// The tooltip's line naming the vehicles that use colour `color`
// (ToolTipVehicles): "Fahrzeuge: admiral, alpha", then " und 12 weitere" for
// the users behind the names, "Keine Fahrzeuge" when none does, and "" when
// the file has no vehicle section.
QString VehicleToolTipLine(const Quorvels::TColorTable& table, std::size_t color);

} // namespace Quorvels
