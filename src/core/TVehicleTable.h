// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "TPaddedText.h"
#include "TRowArray.h"
#include "VehicleLine.h"
#include "VehicleWalk.h"

namespace Quorvels {

class TGameReading;
class TSectionIndex;

// One vehicle line that fits: its name as written (a view into the text), its
// section, its 1-based line and its colour numbers, taken CombinationSize() at
// a time.
struct TVehicle {
    std::string_view Name;
    TVehicleSection Section = TVehicleSection::Car;
    std::size_t Line = 0;
    std::uint32_t FirstNumber = 0; // into TVehicleTable's numbers
    std::uint32_t NumberCount = 0;

    std::size_t CombinationCount() const noexcept { return NumberCount / CombinationSize(Section); }
};

// A vehicle line that does not fit, as CutVehicleLine found it.
struct TVehicleMisfitLine {
    TVehicleLine Cut;
    TVehicleSection Section = TVehicleSection::Car;
    std::size_t Line = 0;
};

// A vehicle whose name (ASCII case ignored) already stood in its section.
struct TVehicleRepeat {
    std::size_t Vehicle = 0; // the repeating one, an index into Vehicles()
    std::size_t First = 0;   // where the name stood first
};

// The vehicle sections of a text, read in one pass, and what a lookup by colour
// number needs. Colour numbers count the colour lines of the colour section, as
// the check numbers them: every colour line has its number whether or not it
// converts. The names are views into the text, which must outlive the table.
class TVehicleTable {
public:
    // What Read makes besides the vehicles: the colours' values and the users
    // of each colour, which Users() and Uses() look up; the values alone
    // (Values, for a writer of the vehicles' colours); or, for a table read to
    // be checked, of the colours only their count (ColorValue() finds none).
    enum class TLookup : std::uint8_t { ByColor, Values, None };

    // Reads every section of `text` (a file's, from its first line) where
    // `sections`, its index, finds them. The rows are written once into room
    // sized from a first count of the sections' lines and words, and never moved.
    static TVehicleTable Read(TPaddedText text, const TSectionIndex& sections, TLookup lookup = TLookup::ByColor);
    // The same with the index found here.
    static TVehicleTable Read(TPaddedText text, TLookup lookup = TLookup::ByColor);
    // The colour section alone (HasColorSection(), ColorCount(), ColorValue()),
    // for a reader that takes the vehicle lines one at a time itself.
    static TVehicleTable ColorsOf(TPaddedText text, const TSectionIndex& sections);
    // Of the colour section only its count (HasColorSection(), ColorCount()),
    // for a reader that takes the vehicle lines one at a time itself and
    // looks up no colour; ColorEndPlace() then says where their lines count from.
    static TVehicleTable ColorCountOf(TPaddedText text, const TSectionIndex& sections);
    // The end of the colour section and its line, when its lines were counted; else the text's start.
    TLinePlace ColorEndPlace() const noexcept { return {ColorEnd, 1 + BreaksBeforeColorEnd}; }
    // What a game keeps (TGameReading): its slots as the colours, and as the
    // vehicles the line that counts of each model, with its kept combinations;
    // the lookup by colour only when asked for (the viewer's tooltips and filter).
    static TVehicleTable FromGame(const TGameReading& reading, TLookup lookup = TLookup::None);
    // Of the game's reading its slots alone, as the colours, for a reader that
    // takes the game's vehicle lines from the reading itself. A game's table
    // looks its colours up in the reading's slots, which must outlive it.
    static TVehicleTable GameColorsOf(const TGameReading& reading);

    // True when the text has at least one "car" or "car4" section.
    bool HasSections() const noexcept { return SectionCount > 0; }
    // True when the text has a "col" line.
    bool HasColorSection() const noexcept { return ColorSection; }
    // The colour lines of the colour section; a colour exists when its number is below.
    std::size_t ColorCount() const noexcept { return ColorLines; }
    // The colour value of colour `number`, when it exists and its line converts.
    bool ColorValue(std::uint64_t number, std::uint32_t& value) const noexcept;
    // The 1-based file line of colour `number`, or 0 when it does not exist.
    std::size_t ColorLine(std::uint64_t number) const noexcept;

    // The lines that fit, in file order.
    std::span<const TVehicle> Vehicles() const noexcept { return VehicleList; }
    // The colour numbers of a vehicle, combination after combination.
    std::span<const std::uint32_t> Numbers(const TVehicle& vehicle) const noexcept
    {
        return std::span<const std::uint32_t>(AllNumbers.data() + vehicle.FirstNumber, vehicle.NumberCount);
    }
    // The vehicles (indices into Vehicles(), ascending) one of whose
    // combinations names colour `color`; each vehicle once. Empty in a table
    // read without the lookup.
    std::span<const std::uint32_t> Users(std::uint64_t color) const noexcept;
    // Whether vehicle `vehicle` names colour `color` in any combination.
    bool Uses(std::size_t vehicle, std::uint64_t color) const noexcept;

    const std::vector<TVehicleMisfitLine>& Misfits() const noexcept { return MisfitList; }
    // The vehicles whose name already stood in their kind of section, in file
    // order: found when asked (TRepeatedNames).
    std::vector<TVehicleRepeat> Repeats() const;

private:
    // An empty table of the sections `sections` finds.
    static TVehicleTable Sectioned(const TSectionIndex& sections);
    void ReadColors(TPaddedText text, const TSectionIndex& sections);
    void CountColors(TPaddedText text, const TSectionIndex& sections);
    void ReadVehicles(TPaddedText text, const TSectionIndex& sections);
    void BuildLookup();

    struct TColorValue {
        std::uint32_t Value;
        bool Converts;
        std::size_t Line;
    };

    TRowArray<TColorValue> ColorValues;
    // A game's table: the reading whose slots are its colours, in place of ColorValues.
    const TGameReading* GameColors = nullptr;
    std::size_t ColorLines = 0;
    // Where the colour section ends and the line breaks in front of it, when
    // its lines were counted: where the vehicle lines' numbers count on from.
    std::size_t ColorEnd = 0;
    std::size_t BreaksBeforeColorEnd = 0;
    TRowArray<TVehicle> VehicleList;
    TRowArray<std::uint32_t> AllNumbers;
    // The users of every colour, colour after colour, each colour's in file
    // order; the colours that have users, ascending, and where each one's
    // users start in UserVehicles (one more: their end).
    std::vector<std::uint32_t> UserVehicles;
    std::vector<std::uint32_t> UserColors;
    std::vector<std::uint32_t> UserStarts;
    std::vector<TVehicleMisfitLine> MisfitList;
    std::size_t SectionCount = 0;
    bool ColorSection = false;
};

} // namespace Quorvels
