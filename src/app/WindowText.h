// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "TColorTable.h"

// Bytes of a text a cell hands on at most, to its painting, the style and a
// screen reader: far more than a column can show, far less than a line of a
// hostile file can hold (gigabytes). Longer texts end in "…".
constexpr std::size_t CellTextLimit = 4096;

// A text of the file (a comment, a line, a vehicle's name) as the window shows
// it: decoded in the code page the table's texts are in, at most `limit` bytes
// of it, with "…" for the cut (a hostile file's text can be gigabytes long).
QString FileText(std::string_view bytes, const Quorvels::TColorTable& table, std::size_t limit);

// "#rrggbb" of a colour value (its low 24 bits, red first).
QString HexCodeText(std::uint32_t color);

// The most vehicle names a colour's tooltip lists; the rest are counted.
constexpr int MaxToolTipVehicles = 10;

// The tooltip's line naming the vehicles that use colour `color`, in file
// order, each name once: "Fahrzeuge: admiral, alpha" (at most
// MaxToolTipVehicles names, then " und 12 weitere"), "Keine Fahrzeuge" when
// none does, and "" when the file has no vehicle section.
QString VehicleToolTipLine(const Quorvels::TColorTable& table, std::size_t color);
