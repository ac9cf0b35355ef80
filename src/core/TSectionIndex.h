// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "ColorLine.h"
#include "TPaddedText.h"
#include "VehicleLine.h"

namespace Quorvels {

// One "car" or "car4" section: its lines are [Begin, End) of the text, from
// the line behind the "car" line up to its "end" line (or the "col" line it
// gives way to, or the text's end).
struct TVehicleSectionBounds {
    TVehicleSection Section = TVehicleSection::Car;
    std::size_t Begin = 0;
    std::size_t End = 0;
};

// Where the sections of a file's text lie, found in one walk by the grammar of
// ColorLine.h and VehicleLine.h. Its head, the lines up to the first "col"
// (a few in a usual file), is cut line by line. Its rest is found behind the
// colour lines that a load or a check walked anyway: there only the lines
// "end" and "car"/"car4" are searched for, so a large colour section costs
// little more than reading it once. Offsets count from the text's start.
class TSectionIndex {
public:
    // The head of `text`'s index: the colour section's start and the vehicle
    // sections in front of it. Without a "col" line the whole text is the head,
    // and the index is complete.
    static TSectionIndex FindHead(TPaddedText text);
    // The whole index of `text`.
    static TSectionIndex Find(TPaddedText text);

    // Completes a head of `text`: the colour section ends at its first line
    // "end" at or behind `colorLinesTo`, a place up to which its lines are
    // known to hold none (where a walk of them stopped; ColorBegin() at least);
    // behind it the vehicle sections follow. Throws std::bad_alloc.
    void FindRest(TPaddedText text, std::size_t colorLinesTo);

    bool IsComplete() const noexcept { return Complete; }

    // The head.
    bool HasColorSection() const noexcept { return ColorSection; }
    // The 1-based number of the "col" line; 0 without one.
    std::size_t ColorLine() const noexcept { return ColorLineNumber; }
    // Where the line behind "col" starts.
    std::size_t ColorBegin() const noexcept { return ColorFrom; }

    // The rest, once complete.
    // Where the colour section's "end" line starts, or the text's end.
    std::size_t ColorEnd() const noexcept { return ColorTo; }
    // The bytes from the first colour line to the end of the last one (both
    // trimmed), broken lines and all: what decides the file's code page.
    std::string_view ColorLines(TPaddedText text) const noexcept
    {
        return text.substr(ColorLinesFrom, ColorLinesTo - ColorLinesFrom);
    }
    // Where the walk stopped that completed the index (FindRest's colorLinesTo).
    std::size_t LoadEnd() const noexcept { return LoadStop; }
    // The vehicle sections in file order.
    const std::vector<TVehicleSectionBounds>& VehicleSections() const noexcept { return Vehicles; }
    bool HasVehicleSections() const noexcept { return !Vehicles.empty(); }
    // The end of the last vehicle section; 0 without one.
    std::size_t VehicleEnd() const noexcept { return Vehicles.empty() ? 0 : Vehicles.back().End; }

private:
    bool ColorSection = false;
    bool Complete = false;
    std::size_t ColorLineNumber = 0;
    std::size_t ColorFrom = 0;
    std::size_t ColorTo = 0;
    std::size_t ColorLinesFrom = 0;
    std::size_t ColorLinesTo = 0;
    std::size_t LoadStop = 0;
    std::vector<TVehicleSectionBounds> Vehicles;
};

// Walks the colour section of `text`: calls onColorLine(cut, lineNumber) for
// every colour line from the line behind the first "col" up to the next line
// "end" or the end of the text, skipping empty and "#" lines; lineNumber is
// the line's 1-based number. onColorLine returns false to stop the walk.
// Returns false when there is no line "col".
template <class OnColorLine>
bool WalkColorSection(TPaddedText text, OnColorLine&& onColorLine)
{
    const TSectionIndex head = TSectionIndex::FindHead(text);
    if (!head.HasColorSection()) return false;
    WalkColorLines(text, head.ColorBegin(), text.size(), head.ColorLine(), onColorLine);
    return true;
}

} // namespace Quorvels
