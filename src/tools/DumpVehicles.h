// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <span>
#include <string_view>

// quorvels-dump --vehicles [--format tsv|csv|json] FILE: one record per colour
// combination of every vehicle line that fits, in file order, with the fields
// vehicle, section, line, combination (from 1 within its line), colors and hex
// (one "#rrggbb" per colour number, empty where the colour does not exist or
// its line does not convert).
//
// `arguments` are those behind "--vehicles". Returns the exit status
// (DumpStatus.h): 1 when the file has no colour section (the error box's text
// on standard error), 2 when it cannot be read; -1 for wrong arguments.
// Throws when the output cannot be written.
int DumpVehicles(std::span<const std::string_view> arguments);
