// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "DumpDiff.h"
#include "DumpFormats.h"
#include "GameFormats.h"
#include "DumpNearest.h"
#include "DumpVehicles.h"

namespace Quorvels {

// The tool's modes and the output formats each of them writes, in one table
// each, with what --help says of them (DumpArguments.cpp makes the help and the
// usage text from these tables and its table of options). A new format is an
// entry in the format table (DumpRegistry.cpp) and its writer; a new mode an
// entry in the mode table, its writer type below and its run in QuorvelsDump.cpp.

enum class TDumpMode {
    Colors,   // the colour rows (no option: the default)
    Count,    // --count
    Check,    // --check
    Vehicles, // --vehicles
    Nearest,  // --nearest COLOUR
    Diff,     // --diff OLD NEW
    Help,     // --help
    Version,  // --version
};

// How many files a mode takes.
enum class TFileCount { None, One, Many, AtMostOne, Two };

struct TDumpModeInfo {
    TDumpMode Mode;
    std::string_view Option; // "" for the default mode
    TFileCount Files;
    // The value that follows the option, as --help names it (--nearest's
    // "FARBE"); "" for an option without one.
    std::string_view Value = {};
    // Its text in --help: "\n" starts a line of its own, "%" stands for the
    // list of its formats. "" for the default mode, which --format's text tells.
    std::string_view Doc = {};

    constexpr bool TakesValue() const noexcept { return !Value.empty(); }
};

// Every mode, the default first.
std::span<const TDumpModeInfo> DumpModes() noexcept;

// What a format's writer is given, by mode.
using TFormatWriter = std::variant<TColorWriter, TVehicleWriter, TNearestWriter, TDiffWriter>;

struct TOutputFormat {
    // What --format names it; "" for a mode's only format, which is not chosen.
    std::string_view Name;
    // What --help says of it in brackets behind its name ("GIMP-Palette"); "" for nothing.
    std::string_view Note;
    TDumpMode Mode;
    TFormatWriter Writer;
    // What the format does with the vehicles' model numbers (a vehicles.ide).
    TModelUse Models = TModelUse::None;
    // A colour format's writer of the game's reading (--game).
    TGameColorWriter GameColors = nullptr;
    // Read as San Andreas reads the file unless --game says otherwise: the
    // script tables and --nearest, whose users ask what the game shows.
    bool GameByDefault = false;
};

// The format of `mode` named `name`; for "" the mode's default (its first).
// Null when the mode has no such format.
const TOutputFormat* FindOutputFormat(TDumpMode mode, std::string_view name) noexcept;

// The names --format knows for `mode`, for messages: "tsv, csv, json, gpl".
std::string OutputFormatNames(TDumpMode mode);

// Every format of `mode`, in the table's order.
std::vector<const TOutputFormat*> OutputFormats(TDumpMode mode);

} // namespace Quorvels
