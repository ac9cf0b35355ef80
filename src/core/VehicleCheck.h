// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ColorCheck.h"
#include "TLoadedFile.h"
#include "TModelNumbers.h"

namespace Quorvels {

// Reads the model numbers of vehicles by their names (TModelNumbers.h).
using TModelReader = std::function<TModelNumbers(std::span<const std::string_view> names)>;

// Where a check's report goes, as soon as it is found.
using TReportSink = std::function<void(const TCheckReport&)>;

// What a colour section of `count` colour lines holds, for a colour a vehicle
// names beyond it: "die Tabelle hat die Farben 0–126" (UTF-8).
std::string ColorRangeText(std::size_t count);

// Checks the vehicle sections of `file` and hands each report to `onReport`
// as it is found, in file order (reports of one line in this order):
// - a vehicle line that does not fit (an error saying what is wrong; the line
//   counts for nothing else);
// - each colour number a line names that the colour section does not have (a
//   warning, once per line and number);
// - a vehicle whose name already stood in its kind of section (a warning
//   naming the first line);
// - with `readModels`, which gives the vehicles' model numbers from the game's
//   vehicles.ide, each vehicle line whose name it does not list (a warning;
//   the IDE is read only for a file with vehicle sections).
// `checkColors`, when given, is called where the colour section's reports
// belong: behind the vehicle sections in front of it, before those behind it
// (first of all for a text without a "col" line); it may complete the file's
// index, which the sections behind it are then found by.
//
// Colours are counted as CheckColorLines numbers them. Names are decoded in
// the file's code page. Nothing is reported for a file without vehicle
// sections. Names, tokens and numbers quoted in the messages are cut to
// `maxQuotedChars` characters (DecodedCut). The lines are cut on the threads
// for a large file; what is held at once is a few slices' findings, however
// many there are.
void CheckVehicleLines(const TLoadedFile& file, const TReportSink& onReport,
                       std::size_t maxQuotedChars = std::string::npos, const TModelReader& readModels = {},
                       const std::function<void()>& checkColors = {});

// The reports of CheckVehicleLines added to `reports`.
void AppendVehicleReports(const TLoadedFile& file, std::vector<TCheckReport>& reports,
                          std::size_t maxQuotedChars = std::string::npos, const TModelReader& readModels = {});

// "Fahrzeug NAME steht nicht in vehicles.ide", for a vehicle named `name` (UTF-8).
std::string UnlistedVehicleText(std::string_view name);

} // namespace Quorvels
