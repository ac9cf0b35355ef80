// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "TColorTable.h"
#include "TGameReading.h"
#include "TNearestColors.h"
#include "TOutputSink.h"

namespace Quorvels {

// quorvels-dump --nearest COLOUR [--top N] [--palette file|samp] [FILE]: the N
// colours (5 unless told) of a palette nearest to COLOUR by ΔE00, nearest
// first, of two as near the lower number first. The palette `file` (the
// default) is FILE's colours, numbered as --check numbers them, each with its
// swatch's colour, a row without a swatch taking no part; `samp` is the 256
// colours of SA-MP and open.mp clients, and needs no file.

enum class TNearestPalette { File, Samp };

inline constexpr std::size_t DefaultNearestCount = 5;

// What a nearest format writes from.
struct TNearestDump {
    std::uint32_t Query; // the colour asked for
    const std::vector<Quorvels::TColorMatch>& Matches;
    // The file's name as the user gave it and its load; null for samp.
    std::string_view FileName;
    const Quorvels::TColorTable* Table;
    // For the game's reading (--game) instead of Table: its slots and the file's code page.
    const Quorvels::TGameReading* Game = nullptr;
    const Quorvels::TTextCodec* Codec = nullptr;
};

using TNearestWriter = void (*)(const TNearestDump& dump, TOutputSink& out);

// number TAB #rrggbb TAB ΔE (two decimals, a point) TAB comment, a line each;
// the comment decoded, with "\\", "\t" and \xHH for every other control
// character (C1 ones too), since the lines are read on a terminal
void WriteTsvNearest(const TNearestDump& dump, TOutputSink& out);
// {"query", "palette", "file", "encoding", "matches": [{"number", "hex",
// "delta_e", "line", "comment"}]}, file, encoding, line and comment only for a file
void WriteJsonNearest(const TNearestDump& dump, TOutputSink& out);

// --top's value: a positive decimal number; one too large for any table is as
// good as all of its colours.
bool ParseTopCount(std::string_view text, std::size_t& count) noexcept;
// --palette's value: "file" or "samp".
bool ParseNearestPalette(std::string_view name, TNearestPalette& palette) noexcept;

struct TNearestRequest {
    std::string_view Color; // as given
    std::size_t Count = DefaultNearestCount;
    TNearestPalette Palette = TNearestPalette::File;
    std::string_view FileName; // for the file's palette ("-": standard input)
};

// Answers `request` with `write`. Returns the exit status (DumpStatus.h): 2
// for a colour that does not read (its message on standard error) or a file
// that cannot be read; a load that stops at a line answers from the rows read
// before it, then the error box's text goes to standard error and the status
// is 1. Throws when the output cannot be written.
// With `game` the file's palette is that game's slots (a slot past its room
// is no error here: the colour numbers answer the question all the same).
int DumpNearest(const TNearestRequest& request, TNearestWriter write, std::optional<TGameProfile> game = std::nullopt);

} // namespace Quorvels
