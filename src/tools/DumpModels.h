// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "TModelNumbers.h"
#include "TVehicleTable.h"

namespace Quorvels {

// The vehicles.ide the tool looks a colour file's vehicles up in, for
// --vehicles and --check.

struct TIdeFile {
    std::filesystem::path Path;
    // Its name in messages: as --ide gave it, or the colour file's folder as
    // given followed by the name found there.
    std::string Name;
};

// The IDE `ide` (--ide) names, or else the vehicles.ide (any case) in the
// folder of colour file `colorFile`; none for standard input without --ide.
std::optional<TIdeFile> ChooseIde(std::string_view colorFile, std::optional<std::string_view> ide);

// Whether the IDE is a regular file that opens; when not, that is reported on
// standard error ("quorvels-dump: NAME: MESSAGE", as for a colour file).
[[nodiscard]] bool CanOpenIde(const TIdeFile& ide);

// Reads the model numbers of `vehicles` from it. Throws TError when it cannot
// be read, std::bad_alloc when memory runs out.
Quorvels::TModelNumbers ReadModels(const TIdeFile& ide, const Quorvels::TVehicleTable& vehicles);
// The same for a list of names.
Quorvels::TModelNumbers ReadModels(const TIdeFile& ide, std::span<const std::string_view> names);

// Reports the IDE's cars lines that do not fit, if any, in one warning on
// standard error. False when that could not be written.
[[nodiscard]] bool ReportIdeMisfits(const TIdeFile& ide, const Quorvels::TModelNumbers& models);

} // namespace Quorvels
