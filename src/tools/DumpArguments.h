// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "DumpRegistry.h"
#include "TGameReading.h"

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

// The short usage text, for arguments wrong in no way that has a message of its own.
extern const std::string_view UsageText;

// Reads `args` (without the program name). Every error is found before any
// file is touched.
TParsedArguments ParseDumpArguments(std::span<const std::string_view> args);
