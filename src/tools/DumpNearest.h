// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <span>
#include <string_view>

// quorvels-dump --nearest COLOUR [--top N] [--palette file|samp] [--format tsv|json] [FILE]:
// the N colours (5 unless told) of a palette nearest to COLOUR by ΔE00,
// nearest first, of two as near the lower number first. The palette `file`
// (the default) is FILE's colours, numbered as --check numbers them, each
// with its swatch's colour, a row without a swatch taking no part; `samp` is
// the 256 colours of SA-MP and open.mp clients, and needs no file.
//
// tsv: number TAB #rrggbb TAB ΔE (two decimals, a point) TAB comment, a line
// each; json: {"query", "palette", "file", "encoding", "matches": [{"number",
// "hex", "delta_e", "line", "comment"}]}, file, encoding, line and comment
// only for the file's palette.

enum class TNearestPalette { File, Samp };

struct TNearestRequest {
    std::string_view Color;
    std::size_t Top = 5;
    TNearestPalette Palette = TNearestPalette::File;
    bool Json = false;
    std::string_view FileName; // "" when none was given
};

// --top's value: a positive decimal number; one too large for any table is as
// good as all of its colours.
bool ParseTopCount(std::string_view text, std::size_t& count) noexcept;
// --palette's value: "file" or "samp".
bool ParseNearestPalette(std::string_view name, TNearestPalette& palette) noexcept;

// Answers `request`. Returns the exit status (DumpStatus.h): 2 for a colour
// that does not read (its message on standard error) or a file that cannot be
// read; a load that stops at a line answers from the rows read before it, then
// the error box's text goes to standard error and the status is 1. Throws when
// the output cannot be written.
int DumpNearest(const TNearestRequest& request);

// The same for the arguments behind "--nearest"; -1 when they are wrong (the
// caller prints the usage).
int DumpNearest(std::span<const std::string_view> arguments);
