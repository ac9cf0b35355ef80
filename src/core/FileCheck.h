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

// Every finding of a check of `file`, in file order, each handed to
// `onReport` as soon as it is found: the colour section's (CheckColorLines),
// the vehicle sections' (CheckVehicleLines, with the vehicles `readModels`
// gives, if any, checked against that vehicles.ide) and, unless `game` is
// none, where that game reads the file otherwise (AppendGameReports: few,
// found first, each behind the file's own findings of its line); values
// quoted in messages cut to MaxQuotedValue characters.
void CheckFileLines(const TLoadedFile& file, const TReportSink& onReport, const TModelReader& readModels = {},
                    std::optional<TGameProfile> game = TGameProfile::SanAndreas);

// The same findings, gathered.
std::vector<TCheckReport> CheckFile(const TLoadedFile& file, const TModelReader& readModels = {},
                                    std::optional<TGameProfile> game = TGameProfile::SanAndreas);

} // namespace Quorvels
