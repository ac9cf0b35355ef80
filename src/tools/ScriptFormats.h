// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// The formats scripters paste into their game-mode scripts, written from the
// file so that a modded table never leaves a stale hand copy: the colours as a
// Pawn include (SA-MP, open.mp) and as a Lua table (MTA), and each vehicle's
// colour combinations by model number as MTA's vehiclecolors.conf and as a
// Pawn include.
//
// Texts in comments are decoded to UTF-8, control characters made blanks and
// cut after MaxScriptCommentBytes bytes with "…", so no comment breaks its
// line, and a Pawn line stays below the compiler's limit; a backslash that
// would end a Pawn comment's line is left out (it would join the next line to it).
//
// MTA reads vehiclecolors.conf with fgets into 256 bytes while !feof: a
// longer line goes on as the next line, and after the last line it reads the
// buffer once more. So no line written for it is longer than MaxMtaLineBytes,
// and the file ends with a comment line.

#include <cstddef>
#include <string>
#include <string_view>

#include "DumpFormats.h"
#include "DumpVehicles.h"
#include "GameFormats.h"
#include "RowChunks.h"
#include "TOutputSink.h"
#include "TTextCodec.h"
#include "TVehicleTable.h"

namespace Quorvels {

inline constexpr std::size_t MaxScriptCommentBytes = 1024;

// The longest line MTA's vehiclecolors.conf reader reads whole, its "\n" among them.
inline constexpr std::size_t MaxMtaLineBytes = 255;

// The most entries a Lua 5.1 function can key with "[number] =": each key is
// a constant, and a function holds at most 2^18 - 1 of them. A larger table's
// entries behind [0] are written without keys, which Lua numbers from 1 on.
inline constexpr std::size_t MaxLuaKeyedRows = 262143;

// The language a comment is written for.
enum class TScriptLanguage { Pawn, Lua, Conf };

// `utf8` as the text of a line comment in `language`, cut at its end to
// `maxBytes` bytes (std::string::npos: not cut).
std::string ScriptCommentText(std::string_view utf8, TScriptLanguage language,
                              std::size_t maxBytes = MaxScriptCommentBytes);
// The same appended to `out`.
void AppendScriptComment(std::string& out, std::string_view utf8, TScriptLanguage language,
                         std::size_t maxBytes = MaxScriptCommentBytes);

// pawn: "new const VehicleColoursTableRGBA[N] = {" with one 0xRRGGBBFF per
// row (0x00000000 for a row without a hex code), each followed by
// "// number comment"; a comment line naming the file in front. A table
// without colours gives "{ 0x00000000 // keine Farben }": Pawn has no empty
// array, and a script using one must still compile.
void WritePawnColors(const TDumpedLoad& load, const TRowChunkSplit& split, TOutputSink& out);
// lua: "return {", "[number] = { red, green, blue }," (the hex code's, 0-255;
// false for a row without one) with "-- number comment", "}"; beyond
// MaxLuaKeyedRows rows the entries behind [0] have no "[number] =".
void WriteLuaColors(const TDumpedLoad& load, const TRowChunkSplit& split, TOutputSink& out);

// The same two tables of the game's slots (--game), one entry a slot.
void WritePawnGameColors(const TGameDump& dump, TOutputSink& out);
void WriteLuaGameColors(const TGameDump& dump, TOutputSink& out);

// mta: vehiclecolors.conf, "model c1 c2" (car) or "model c1 c2 c3 c4" (car4)
// a combination, "# name" before each vehicle line's first, "# Ende" last; a
// vehicle the IDE does not list (all of them without an IDE) is left out.
// The heading's paths are cut in their middle, names at their end, so that
// every line fits MaxMtaLineBytes.
void WriteMtaVehicles(const TVehicleDump& dump, TOutputSink& out);
// pawn: "new const VehicleColourCombos[][5] = {" with "{model, c1, c2, c3, c4}"
// a combination (-1 for the colours a car line lacks), "// name" before each
// vehicle line's first; a vehicle the IDE does not list is left out. Without
// any combination the array holds one of model -1, which no vehicle has.
//
// Both warn on standard error of each colour number over 255 a line they write
// names, with the byte the reader keeps of it (unless dump.WarnOverByte is off).
void WritePawnVehicles(const TVehicleDump& dump, TOutputSink& out);

} // namespace Quorvels
