// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "DumpRegistry.h"
#include "TGameReading.h"

namespace Quorvels {

// The tool's command line: options in any order and place, "--format csv" or
// "--format=csv", "--" ends the options, "-" is standard input.

struct TDumpArguments {
    TDumpMode Mode = TDumpMode::Colors;
    // The format chosen with --format, or the mode's default; null for a mode
    // without formats.
    const TOutputFormat* Format = nullptr;
    // The files in the order given; "-" reads standard input.
    std::vector<std::string_view> Files;
    // --nearest's colour, --top and --palette (its file is Files' one, if any).
    TNearestRequest Nearest;
    // The vehicles.ide --ide names, for --vehicles and --check.
    std::optional<std::string_view> Ide;
    // The game whose reading of the file is written (--game sa|vc|iii), or
    // none for the file's own (--game file); unless --game says, San Andreas
    // for --check and the formats read so by default, else none.
    std::optional<Quorvels::TGameProfile> Game;
};

struct TParsedArguments {
    TDumpArguments Arguments;
    // Empty when the arguments are fine; else all that standard error gets.
    std::string Error;
};

// A line of an option's text in --help: the value it is shown with, and what it does.
struct TOptionDoc {
    std::string_view Value;
    std::string_view Text; // as TDumpModeInfo::Doc
};

// An option that is followed by a value and belongs to some of the modes.
struct TDumpOption {
    std::string_view Name;
    // What "Option „NAME“ ohne …" says is missing when the value is.
    std::string_view Missing;
    // The modes it belongs to; --help lists it behind the first.
    std::initializer_list<TDumpMode> Modes;
    // Its lines in --help; the usage shows their values joined with "|".
    std::initializer_list<TOptionDoc> Docs;
};

// Every such option, in the order the usage shows them behind a mode.
std::span<const TDumpOption> DumpOptions() noexcept;

// Whether `option` belongs to `mode`.
bool OptionFits(const TDumpOption& option, TDumpMode mode) noexcept;

// The short usage text, for arguments wrong in no way that has a message of its own.
const std::string& UsageText();

// The text of --help, `description` its line behind the usage; made, as the
// usage text is, from the tables of the modes, the formats and the options.
std::string DumpHelpText(std::string_view description);

// Reads `args` (without the program name). Every error is found before any
// file is touched.
TParsedArguments ParseDumpArguments(std::span<const std::string_view> args);

} // namespace Quorvels
