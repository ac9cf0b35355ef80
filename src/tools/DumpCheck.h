// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>

#include "TGameReading.h"
#include <span>
#include <string_view>

namespace Quorvels {

// Checks every colour line of each named file and prints one line a finding,
// in the form compilers use, so editors can jump to it:
//   FILE:LINE: Fehler: MESSAGE    (MESSAGE as the error box would show it)
//   FILE:LINE: Warnung: MESSAGE
// Returns the exit status (DumpStatus.h), the worst of the files': a file
// that cannot be read is reported on standard error and the others are still
// checked. Throws when the output cannot be written.
//
// Each file's vehicles are looked up in the vehicles.ide `ide` names, else in
// the one beside the file, if there is one: a vehicle it does not list is a
// warning. An IDE that cannot be read counts as a file that cannot be; its
// cars lines that do not fit get one warning on standard error.
int CheckColorFiles(std::span<const std::string_view> names, std::optional<std::string_view> ide = std::nullopt,
                    std::optional<TGameProfile> game = TGameProfile::SanAndreas);

} // namespace Quorvels
