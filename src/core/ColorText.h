// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// A colour as a user types it, beside the colour section's own grammar in
// ColorLine.h: a hex code from a screenshot or a style sheet, or three values.

#include <cstdint>
#include <string>
#include <string_view>

namespace Quorvels {

// The forms the message of a colour that does not read names: four of the six
// TryParseColorText reads, the two it leaves out (0xrrggbb, "r g b") being
// spellings of two it names. The message is the tool's own text, kept as it is.
inline constexpr std::string_view ColorTextForms = "#rrggbb, rrggbb, #rgb oder r,g,b";

// Reads `text` as a colour: "#rrggbb", "rrggbb", "#rgb", "0xrrggbb" (hex digits
// in either case), or red, green and blue as decimal 0-255, separated by
// commas ("12,34,56", blanks allowed around each) or by blanks ("12 34 56").
// Blanks around the whole are ignored. Gives the colour value (red in bits
// 0-7, as ComposeColor), or false for any other text.
[[nodiscard]] bool TryParseColorText(std::string_view text, std::uint32_t& color) noexcept;

// The message for a text TryParseColorText does not read, naming it (as UTF-8,
// control characters as \xHH, cut in its middle to `maxChars` characters):
// "unbekannte Farbe „TEXT“ (#rrggbb, rrggbb, #rgb oder r,g,b)".
std::string UnknownColorMessage(std::string_view text, std::size_t maxChars = std::string::npos);

} // namespace Quorvels
