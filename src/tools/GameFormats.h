// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <string_view>

#include "TGameReading.h"
#include "TLoadedFile.h"
#include "TOutputSink.h"

namespace Quorvels {

// What the dump tool prints of a game's reading (--game sa|vc|iii): one row a
// colour slot the game fills, in every colour format. The table of formats
// (DumpRegistry.cpp) names each one's writer beside the file's reading's.

// What a game format writes from.
struct TGameDump {
    // The file's name as the user gave it.
    std::string_view FileName;
    const TLoadedFile& File;
    const TGameReading& Reading;
};

using TGameColorWriter = void (*)(const TGameDump& dump, TOutputSink& out);

// number TAB #rrggbb (or -) TAB red TAB green TAB blue (empty without a value) TAB comment
void WriteTsvGameColors(const TGameDump& dump, TOutputSink& out);
// the header number,line,hex,red,green,blue,comment, then one record a slot
void WriteCsvGameColors(const TGameDump& dump, TOutputSink& out);
// {"file", "encoding", "game", "colors": [{"number", "line", "hex", "rgb",
// "red", "green", "blue", "comment", "notes"}], "error"}: the components as
// numbers (null without a value), "notes" what the game did to the slot
void WriteJsonGameColors(const TGameDump& dump, TOutputSink& out);
// a GIMP palette of the slots with a colour
void WriteGplGameColors(const TGameDump& dump, TOutputSink& out);
// the number of slots
void WriteGameColorCount(const TGameDump& dump, TOutputSink& out);

// Reads file `name` ("-": standard input) whole and hands the game's reading
// of it to `run`, which writes the output and gives the exit status
// (DumpStatus.h); 2 when the file cannot be read or memory runs out.
int DumpGameFile(std::string_view name, TGameProfile profile, const std::function<int(const TGameDump&)>& run);
// Writes the output of `write` to standard output; false when memory ran out
// meanwhile (reported, naming the file).
[[nodiscard]] bool WriteGameOutput(const TGameDump& dump, const std::function<void(TOutputSink&)>& write);
// The colour formats: status 1 for a slot past the game's room, which
// breaks the game (reported on standard error as --check writes it).
int DumpGameColors(std::string_view name, TGameProfile profile, TGameColorWriter write);

// Writes "NAME:LINE: Fehler: MESSAGE" on standard error, as --check writes it.
[[nodiscard]] bool WriteGameError(std::string_view name, std::size_t line, std::string_view message);

} // namespace Quorvels
