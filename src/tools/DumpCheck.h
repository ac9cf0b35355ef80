// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <span>
#include <string_view>

// Checks every colour line of each named file and prints one line a finding,
// in the form compilers use, so editors can jump to it:
//   FILE:LINE: Fehler: MESSAGE    (MESSAGE as the error box would show it)
//   FILE:LINE: Warnung: MESSAGE
// Returns the exit status (DumpStatus.h), the worst of the files': a file
// that cannot be read is reported on standard error and the others are still
// checked. Throws when the output cannot be written.
int CheckColorFiles(std::span<const std::string_view> names);
