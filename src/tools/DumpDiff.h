// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string_view>

#include "TFileComparison.h"
#include "TGameReading.h"
#include "TOutputSink.h"

namespace Quorvels {

// quorvels-dump --diff OLD NEW: what changes from one colour file to the other
// as one reading reads both (TFileComparison), one line a change, as diff
// users read them; nothing when they are equal.

// What a comparison's format writes from.
struct TDiffDump {
    // The files' names as the user gave them.
    std::string_view OldName;
    std::string_view NewName;
    const TFileComparison& Comparison;
};

// A comparison's format: appends every change to `out`.
using TDiffWriter = void (*)(const TDiffDump& dump, TOutputSink& out);

// the lines of TFileComparison (comments and names escaped for a terminal),
// colours by number, vehicles by name, then the summary line
void WriteTextDiff(const TDiffDump& dump, TOutputSink& out);
// {"old": FILE, "new": FILE, "game": "sa" (or "file"), "colors": [{"number",
// "old", "new", "delta_e"}], "vehicles": [{"vehicle", "old", "new"}]}: colours
// as "#rrggbb", null where there is none; a vehicle's combinations as lists of
// numbers, null on the side without it; delta_e null unless both colours are there
void WriteJsonDiff(const TDiffDump& dump, TOutputSink& out);

// Reads both files whole ("-": standard input) and writes what changes with
// `write`, as `game` reads them (none: the file's reading). The exit status as
// diff gives it: 0 equal (nothing written), 1 they differ, 2 a file cannot be
// read (its message on standard error, nothing on standard output) or memory ran out.
int DumpDiff(std::string_view oldName, std::string_view newName, std::optional<TGameProfile> game,
             TDiffWriter write);

} // namespace Quorvels
