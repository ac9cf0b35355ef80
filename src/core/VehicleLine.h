// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// The grammar of the vehicle sections, once, beside the colour section's
// (ColorLine.h): which lines start and end a section, and how a vehicle line is
// cut into its name and colour numbers. Everything that reads vehicles goes
// through TSectionWalker and CutVehicleLine.
//
// A section starts at a line outside the colour section that reads "car" or
// "car4" (any case, blanks around it) and ends before the next line "end" or at
// the end of the text. Inside it, empty and "#" lines are skipped; every other
// line is a name and colour numbers, separated by commas and/or blanks, with an
// optional "#" comment behind them. "car" takes the numbers two at a time,
// "car4" four at a time. A vehicle line never touches the colour section.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "ColorLine.h"

namespace Quorvels {

enum class TVehicleSection : std::uint8_t { Car, Car4 };

// "car" or "car4".
constexpr std::string_view SectionName(TVehicleSection section) noexcept
{
    return section == TVehicleSection::Car ? std::string_view("car") : std::string_view("car4");
}

// How many colour numbers make one combination: 2 in "car", 4 in "car4".
constexpr std::size_t CombinationSize(TVehicleSection section) noexcept
{
    return section == TVehicleSection::Car ? 2 : 4;
}

// The largest colour number a vehicle line may name.
inline constexpr std::uint32_t MaxColorNumber = 2147483647u;

// True when two vehicle names are the same once their ASCII letters are
// lower-cased: how a repeated vehicle is told.
constexpr bool SameVehicleName(std::string_view a, std::string_view b) noexcept
{
    if (a.size() != b.size()) return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// What keeps a vehicle line from fitting; such a line is skipped whole.
enum class TVehicleMisfit : std::uint8_t {
    None,
    NotANumber,   // a token behind the name is not plain decimal digits
    TooLarge,     // a number above MaxColorNumber
    NoNumber,     // a name (or nothing) without any number
    PartialCombination, // the count is no multiple of the combination size
};

// A vehicle line cut: its name as written, and why it does not fit, if it does not.
struct TVehicleLine {
    std::string_view Name;
    TVehicleMisfit Misfit = TVehicleMisfit::None;
    // The token that is not a number, or the number that is too large.
    std::string_view Offending;
    // The numbers the line holds, whether or not they make whole combinations
    // (up to the offending token).
    std::size_t NumberCount = 0;
};

namespace Detail {
// What separates a vehicle line's tokens: a comma or any byte of code 0-32.
constexpr bool IsVehicleSeparator(char c) noexcept
{
    return c == ',' || static_cast<unsigned char>(c) <= ' ';
}
} // namespace Detail

// Cuts `trimmed`, a vehicle line of section `section` (trimmed, neither empty
// nor starting with "#"). The colour numbers of a line that fits are appended
// to `numbers`; for a line that does not, `numbers` is left as it was.
inline TVehicleLine CutVehicleLine(std::string_view trimmed, TVehicleSection section,
                                   std::vector<std::uint32_t>& numbers)
{
    TVehicleLine line;
    if (const std::size_t hash = trimmed.find('#'); hash != std::string_view::npos)
        trimmed = trimmed.substr(0, hash);
    const std::size_t start = numbers.size();
    std::size_t pos = 0;
    bool first = true;
    for (;;) {
        while (pos < trimmed.size() && Detail::IsVehicleSeparator(trimmed[pos])) ++pos;
        if (pos == trimmed.size()) break;
        const std::size_t tokenStart = pos;
        while (pos < trimmed.size() && !Detail::IsVehicleSeparator(trimmed[pos])) ++pos;
        const std::string_view token = trimmed.substr(tokenStart, pos - tokenStart);
        if (first) {
            line.Name = token;
            first = false;
            continue;
        }
        std::uint64_t value = 0;
        for (const char c : token) {
            if (c < '0' || c > '9') {
                line.Misfit = TVehicleMisfit::NotANumber;
                break;
            }
            // Saturates just above the limit, so any length of digits is read.
            if (value <= MaxColorNumber) value = value * 10 + static_cast<std::uint64_t>(c - '0');
        }
        if (line.Misfit == TVehicleMisfit::None && value > MaxColorNumber) line.Misfit = TVehicleMisfit::TooLarge;
        if (line.Misfit != TVehicleMisfit::None) {
            line.Offending = token;
            break;
        }
        numbers.push_back(static_cast<std::uint32_t>(value));
        ++line.NumberCount;
    }
    if (line.Misfit == TVehicleMisfit::None) {
        if (line.NumberCount == 0)
            line.Misfit = TVehicleMisfit::NoNumber;
        else if (line.NumberCount % CombinationSize(section) != 0)
            line.Misfit = TVehicleMisfit::PartialCombination;
    }
    if (line.Misfit != TVehicleMisfit::None) numbers.resize(start);
    return line;
}

// What a line of the text is to the sections.
enum class TLineRole : std::uint8_t {
    Outside,      // before, between or after the sections, or skipped inside one
    ColorStart,   // the first "col" line
    ColorLine,    // a colour line of the colour section
    ColorEnd,     // the "end" line closing the colour section
    VehicleStart, // a "car" or "car4" line outside the colour section
    VehicleLine,  // a line of a vehicle section, to be cut by CutVehicleLine
    VehicleEnd,   // the "end" line closing a vehicle section
};

// Follows the sections through the lines of a text, fed one line at a time in
// order. The colour section is the one WalkColorSection walks: from the first
// "col" line to the next "end" line or the end of the text.
class TSectionWalker {
public:
    // A walker starting at the first line of a text.
    TSectionWalker() = default;
    // A walker starting inside the colour section (behind its colour lines so far).
    static TSectionWalker InColorSection() noexcept
    {
        TSectionWalker walker;
        walker.State = TState::Color;
        walker.ColorSeen = true;
        return walker;
    }

    TLineRole Feed(const TLineCut& cut) noexcept
    {
        switch (State) {
        case TState::Color:
            if (cut.Skipped()) return TLineRole::Outside;
            if (cut.Is("end")) {
                State = TState::Outside;
                return TLineRole::ColorEnd;
            }
            return TLineRole::ColorLine;
        case TState::Vehicle:
            if (cut.Skipped()) return TLineRole::Outside;
            if (cut.Is("end")) {
                State = TState::Outside;
                return TLineRole::VehicleEnd;
            }
            // A section in front of the colour section gives way to it where
            // the colour load sees it start.
            if (!ColorSeen && cut.Is("col")) return StartColor();
            return TLineRole::VehicleLine;
        case TState::Outside:
            break;
        }
        if (!ColorSeen && cut.Is("col")) return StartColor();
        if (cut.Is("car")) return StartVehicles(TVehicleSection::Car);
        if (cut.Is("car4")) return StartVehicles(TVehicleSection::Car4);
        return TLineRole::Outside;
    }

    // The section of the last VehicleStart, for the lines that follow it.
    TVehicleSection Section() const noexcept { return Current; }
    bool ColorSectionSeen() const noexcept { return ColorSeen; }

private:
    enum class TState : std::uint8_t { Outside, Color, Vehicle };

    TLineRole StartColor() noexcept
    {
        State = TState::Color;
        ColorSeen = true;
        return TLineRole::ColorStart;
    }
    TLineRole StartVehicles(TVehicleSection section) noexcept
    {
        State = TState::Vehicle;
        Current = section;
        return TLineRole::VehicleStart;
    }

    TState State = TState::Outside;
    TVehicleSection Current = TVehicleSection::Car;
    bool ColorSeen = false;
};

// Feeds every line of `text` (a TStringList's) from byte `pos` on to `walker`
// and calls onLine(role, cut, lineNumber); lineNumber counts on from
// `lineNumber`, the number of the line at `pos`. onLine returns false to stop.
template <class OnLine>
void WalkSections(std::string_view text, TSectionWalker& walker, OnLine&& onLine, std::size_t pos = 0,
                  std::size_t lineNumber = 1)
{
    for (; pos < text.size(); ++lineNumber) {
        const TLineCut cut = CutLine(text, pos);
        pos = cut.Next;
        if (!onLine(walker.Feed(cut), cut, lineNumber)) return;
    }
}

} // namespace Quorvels
