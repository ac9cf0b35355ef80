// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// The grammar of the game's vehicles.ide, as far as the colour table needs it
// (beside the vehicle sections' grammar, VehicleLine.h): its "cars" section
// gives each vehicle model's number and name.
//
// A section starts at a line that reads "cars" (any case, blanks around it) and
// ends before the next line "end" or at the end of the text. Inside it, empty
// and "#" lines are skipped, and from a "#" on a line is comment; every other
// line is tokens separated by commas and/or blanks, the first the model number
// (plain decimal digits, 0-65535), the second the model name; the rest (texture,
// type, handling, ...) is not looked at. Lines end at CR, LF or CR LF; a NUL
// ends the text.
//
// Lines are read in bounded memory: of a line only its first MaxIdeLineBytes
// bytes behind its leading blanks are kept. A cars line whose number and name
// do not end inside them does not fit.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Strings.h"
#include "VehicleLine.h"

namespace Quorvels {

// The largest model number a cars line may have.
inline constexpr std::uint32_t MaxModelNumber = 65535;

// How much of a line is kept behind its leading blanks.
inline constexpr std::size_t MaxIdeLineBytes = 4096;

// What keeps a cars line from fitting; such a line is skipped.
enum class TIdeMisfit : std::uint8_t {
    None,
    NotANumber, // the first token is not plain decimal digits
    TooLarge,   // a model number above MaxModelNumber
    NoName,     // a number without a name behind it
    TooLong,    // the number or the name runs past the kept part of the line
};

// A cars line cut: its model number and name (a view into the line), or why it does not fit.
struct TIdeLine {
    TIdeMisfit Misfit = TIdeMisfit::None;
    std::uint32_t Number = 0;
    std::string_view Name;
};

// Cuts `trimmed`, the kept part of a cars line (trimmed, neither empty nor
// starting with "#"); `cutShort` says that the line went on behind it.
constexpr TIdeLine CutIdeLine(std::string_view trimmed, bool cutShort) noexcept
{
    TIdeLine line;
    if (const std::size_t hash = trimmed.find('#'); hash != std::string_view::npos) {
        trimmed = trimmed.substr(0, hash);
        cutShort = false; // what follows is comment
    }
    std::size_t pos = 0;
    // The next token, and whether it may go on past the kept part.
    const auto nextToken = [&](bool& runsOff) {
        while (pos < trimmed.size() && Detail::IsVehicleSeparator(trimmed[pos])) ++pos;
        const std::size_t start = pos;
        while (pos < trimmed.size() && !Detail::IsVehicleSeparator(trimmed[pos])) ++pos;
        runsOff = cutShort && pos == trimmed.size();
        return trimmed.substr(start, pos - start);
    };
    bool runsOff = false;
    const std::string_view number = nextToken(runsOff);
    if (runsOff) {
        line.Misfit = TIdeMisfit::TooLong;
        return line;
    }
    std::uint32_t value = 0;
    for (const char c : number) {
        if (c < '0' || c > '9') {
            line.Misfit = TIdeMisfit::NotANumber;
            return line;
        }
        // Saturates just above the limit, so any length of digits is read.
        if (value <= MaxModelNumber) value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (number.empty()) {
        line.Misfit = TIdeMisfit::NotANumber;
        return line;
    }
    if (value > MaxModelNumber) {
        line.Misfit = TIdeMisfit::TooLarge;
        return line;
    }
    line.Number = value;
    line.Name = nextToken(runsOff);
    if (runsOff) line.Misfit = TIdeMisfit::TooLong;
    else if (line.Name.empty()) line.Misfit = TIdeMisfit::NoName;
    return line;
}

// What a line of the IDE is to its sections.
enum class TIdeLineRole : std::uint8_t {
    Outside,   // outside a cars section, or skipped inside one
    CarsStart, // a "cars" line
    CarsLine,  // a line of a cars section, to be cut by CutIdeLine
    CarsEnd,   // the "end" line closing a cars section
};

// Follows the cars sections through the lines of an IDE, fed the kept part of
// one line at a time, in order; `cutShort` as for CutIdeLine.
class TIdeSectionWalker {
public:
    // Starting outside a cars section, or (`inCars`) inside one.
    explicit TIdeSectionWalker(bool inCars = false) noexcept : InCars(inCars) {}

    bool InCarsSection() const noexcept { return InCars; }

    TIdeLineRole Feed(std::string_view kept, bool cutShort) noexcept
    {
        const std::string_view trimmed = Trim(kept);
        const auto is = [&](std::string_view keyword) { return !cutShort && SameTextAscii(trimmed, keyword); };
        if (!InCars) {
            if (!is("cars")) return TIdeLineRole::Outside;
            InCars = true;
            return TIdeLineRole::CarsStart;
        }
        if (trimmed.empty() || trimmed[0] == '#') return TIdeLineRole::Outside;
        if (is("end")) {
            InCars = false;
            return TIdeLineRole::CarsEnd;
        }
        return TIdeLineRole::CarsLine;
    }

private:
    bool InCars = false;
};

} // namespace Quorvels
