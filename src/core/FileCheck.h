// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "ColorCheck.h"
#include "TGameReading.h"
#include "TLoadedFile.h"
#include "VehicleCheck.h"

namespace Quorvels {

// The most characters of a value quoted in a finding's message: it is cut in
// its middle (ErrorMessage), so a hostile value does not fill the screen.
inline constexpr std::size_t MaxQuotedValue = 200;

// Every finding of a check of `file`, in file order: the colour section's
// (CheckColorLines), the vehicle sections' (AppendVehicleReports, with the
// vehicles `readModels` gives, if any, checked against that vehicles.ide) and,
// unless `game` is none, where that game reads the file otherwise
// (AppendGameReports); values quoted in messages cut to MaxQuotedValue characters.
std::vector<TCheckReport> CheckFile(const TLoadedFile& file, const TModelReader& readModels = {},
                                    std::optional<TGameProfile> game = TGameProfile::SanAndreas);

} // namespace Quorvels
