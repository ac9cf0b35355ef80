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

#include <cstddef>
#include <string>
#include <string_view>

#include "DumpFormats.h"
#include "DumpVehicles.h"
#include "RowChunks.h"
#include "TOutputSink.h"
#include "TTextCodec.h"
#include "TVehicleTable.h"

inline constexpr std::size_t MaxScriptCommentBytes = 1024;

// The language a comment is written for.
enum class TScriptLanguage { Pawn, Lua, Conf };

// `utf8` as the text of a line comment in `language`.
std::string ScriptCommentText(std::string_view utf8, TScriptLanguage language);
// The same appended to `out`.
void AppendScriptComment(std::string& out, std::string_view utf8, TScriptLanguage language);

// pawn: "new const VehicleColoursTableRGBA[N] = {" with one 0xRRGGBBFF per
// row (0x00000000 for a row without a hex code), each followed by
// "// number comment"; a comment line naming the file in front.
void WritePawnColors(const TDumpedLoad& load, const TRowChunkSplit& split, TOutputSink& out);
// lua: "return {", "[number] = { red, green, blue }," (the hex code's, 0-255;
// false for a row without one) with "-- number comment", "}".
void WriteLuaColors(const TDumpedLoad& load, const TRowChunkSplit& split, TOutputSink& out);

// mta: vehiclecolors.conf, "model c1 c2" (car) or "model c1 c2 c3 c4" (car4)
// a combination, "# name" before each vehicle line's first; a vehicle the IDE
// does not list (all of them without an IDE) is left out.
void WriteMtaVehicles(const TVehicleDump& dump, TOutputSink& out);
// pawn: "new const VehicleColourCombos[][5] = {" with "{model, c1, c2, c3, c4}"
// a combination (-1 for the colours a car line lacks), "// name" before each
// vehicle line's first; a vehicle the IDE does not list is left out.
void WritePawnVehicles(const TVehicleDump& dump, TOutputSink& out);
