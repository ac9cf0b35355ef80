// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <span>
#include <string_view>

// Checks every colour line of each named file and prints one line a finding,
// in the form compilers use, so editors can jump to it:
//   FILE:LINE: Fehler: MESSAGE    (MESSAGE as the error box would show it)
//   FILE:LINE: Warnung: MESSAGE
// Returns the exit status: 2 when a file cannot be read (reported on standard
// error; the other files are still checked), else 1 when a file has an error,
// else 0.
int CheckColorFiles(std::span<const std::string_view> names);
