// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ColorCheck.h"
#include "TFileBuffer.h"

namespace Quorvels {

// What a colour section of `count` colour lines holds, for a colour a vehicle
// names beyond it: "die Tabelle hat die Farben 0–126" (UTF-8).
std::string ColorRangeText(std::size_t count);

// Checks the vehicle sections of `lines` and adds its reports to `reports`,
// keeping them in file order (reports of one line in the order they came):
// - a vehicle line that does not fit (an error saying what is wrong; the line
//   counts for nothing else);
// - each colour number a line names that the colour section does not have (a
//   warning, once per line and number);
// - a vehicle whose name already stood in its kind of section (a warning
//   naming the first line).
// Colours are counted as CheckColorLines numbers them. Names are decoded in
// the code page of the colour section's texts. Nothing is reported for a text
// without vehicle sections. Names, tokens and numbers quoted in the messages
// are cut to `maxQuotedChars` characters (TTextCodec::ToUtf8Cut).
void AppendVehicleReports(const TFileBuffer& lines, std::vector<TCheckReport>& reports,
                          std::size_t maxQuotedChars = std::string::npos);

} // namespace Quorvels
