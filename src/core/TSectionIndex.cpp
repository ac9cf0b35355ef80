// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TSectionIndex.h"

namespace Quorvels {

namespace {

bool IsBreak(char c) noexcept { return c == '\r' || c == '\n'; }

// Where the line starts that ends (before its break) at `end`.
std::size_t LineStartBefore(std::string_view text, std::size_t begin, std::size_t end) noexcept
{
    while (end > begin && !IsBreak(text[end - 1])) --end;
    return end;
}

// The end of the trimmed last colour line in [begin, end), both line starts
// (or the text's end); `begin` when there is none. Walked back from the end,
// since blank and "#" lines in front of "end" are few.
std::size_t LastColorLineEnd(TPaddedText text, std::size_t begin, std::size_t end) noexcept
{
    while (end > begin) {
        // The line in front of `end`, without its break (CR LF, LF or CR).
        std::size_t lineEnd = end;
        if (IsBreak(text[lineEnd - 1])) {
            --lineEnd;
            if (text[lineEnd] == '\n' && lineEnd > begin && text[lineEnd - 1] == '\r') --lineEnd;
        }
        const std::size_t start = LineStartBefore(text, begin, lineEnd);
        const TLineCut cut = CutLine(text, start);
        if (!cut.Skipped()) return start + cut.Tail;
        end = start;
    }
    return begin;
}

} // namespace

TSectionIndex TSectionIndex::FindHead(TPaddedText text)
{
    TSectionIndex index;
    TSectionWalker walker;
    bool inVehicles = false;
    std::size_t lineNumber = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t lineStart = pos;
        const TLineCut cut = CutLine(text, pos);
        ++lineNumber;
        pos = cut.Next;
        switch (walker.Feed(cut)) {
        case TLineRole::VehicleStart:
            index.Vehicles.push_back({walker.Section(), pos, text.size()});
            inVehicles = true;
            break;
        case TLineRole::VehicleEnd:
            index.Vehicles.back().End = lineStart;
            inVehicles = false;
            break;
        case TLineRole::ColorStart:
            // A section in front of it gives way to it.
            if (inVehicles) index.Vehicles.back().End = lineStart;
            index.ColorSection = true;
            index.ColorLineNumber = lineNumber;
            index.ColorFrom = index.ColorTo = index.LoadStop = pos;
            index.ColorLinesFrom = index.ColorLinesTo = pos;
            return index;
        default:
            break;
        }
    }
    index.Complete = true;
    return index;
}

TSectionIndex TSectionIndex::Find(TPaddedText text)
{
    TSectionIndex index = FindHead(text);
    if (!index.Complete) index.FindRest(text, index.ColorFrom);
    return index;
}

void TSectionIndex::FindRest(TPaddedText text, std::size_t colorLinesTo)
{
    if (Complete) return;
    TKeywordLine end{text.size(), text.size()};
    FindKeywordLine(text, colorLinesTo, "end", end);
    ColorTo = end.Start;
    LoadStop = colorLinesTo;
    // The first colour line is near the section's start; the last one in
    // front of its end.
    ColorLinesFrom = ColorTo;
    WalkColorLines(text, ColorFrom, ColorTo, 0, [&](const TLineCut& cut, std::size_t) {
        ColorLinesFrom = static_cast<std::size_t>(cut.Line + cut.Lead - text.data());
        return false;
    });
    ColorLinesTo = LastColorLineEnd(text, ColorLinesFrom, ColorTo);
    TKeywordLine car{};
    for (std::size_t pos = end.Next; FindKeywordLine(text, pos, "car", car);) {
        const TVehicleSection section = CutLine(text, car.Start).Is("car4") ? TVehicleSection::Car4 : TVehicleSection::Car;
        end = {text.size(), text.size()};
        FindKeywordLine(text, car.Next, "end", end);
        Vehicles.push_back({section, car.Next, end.Start});
        pos = end.Next;
    }
    Complete = true;
}

} // namespace Quorvels
