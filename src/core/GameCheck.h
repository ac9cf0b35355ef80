// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ColorCheck.h"
#include "TGameReading.h"
#include "TLoadedFile.h"
#include "VehicleCheck.h"

namespace Quorvels {

// Adds to `reports` where the game `profile` reads `file` otherwise than the
// file's reading, in file order (reports of one line in the order they came):
// - warnings: a colour slot whose values differ from the file's colour line
//   ("das Spiel liest Farbe 98 als 77, 132, 149 (Grün und Blau von Farbe 97)"),
//   a place from which the game numbers the colours otherwise (once per change),
//   a vehicle line whose combinations the game reads otherwise, more than 8
//   combinations, a model's line replaced by a later one, a line split at
//   GameLineBytes whose rest does something, and section words the game does
//   not see;
// - errors, what breaks the game: the first slot past its room (once), a
//   vehicle name over GameNameBytes, and with `readModels` (a vehicles.ide)
//   each vehicle line whose model the game does not know.
// Only the slots inside the game's room are compared. Names quoted in the
// messages are decoded in the file's code page and cut to `maxQuotedChars`.
void AppendGameReports(const TLoadedFile& file, TGameProfile profile, std::vector<TCheckReport>& reports,
                       std::size_t maxQuotedChars = std::string::npos, const TModelReader& readModels = {});

// "ab Farbe 128 hat das Spiel keinen Platz (128 Farben, die Datei hat 1000000)":
// what breaks the game when `reading` has more slots than room.
std::string GameRoomText(const TGameReading& reading);
// "das Spiel kennt das Modell „xyz“ nicht und stürzt beim Laden ab", for `name` (UTF-8).
std::string UnknownModelText(std::string_view name);
// What a name over GameNameBytes does, for `name` (UTF-8).
std::string LongNameText(std::string_view name);

// The notes on what the game did to slot `slot` (kept components and from
// which colour, values without one, wrapped values, a split line, past the
// room), short German texts: "Grün und Blau von Farbe 97", "Rot 300 als 44".
std::vector<std::string> GameSlotNotes(const TGameReading& reading, std::size_t slot);

} // namespace Quorvels
