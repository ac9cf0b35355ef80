// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// The one walk over the lines of the vehicle sections: the file's vehicle
// table, the check and the tool's vehicle formats go over them with it by the
// file's line rule, the game's reading by the game's (LineBreaks.h). What a
// line means is its reader's: CutVehicleLine (VehicleLine.h) for the file.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>
#include <string_view>

#include "ColorLine.h"
#include "LineBreaks.h"
#include "LineSlices.h"
#include "TPaddedText.h"
#include "TSectionIndex.h"
#include "VehicleLine.h"

namespace Quorvels {

// A line of a vehicle section as the walk gives it.
struct TVehicleLineText {
    // By the file's rule the trimmed line, never empty nor starting with "#"
    // (those are skipped); by the game's every piece as the game reads it,
    // without its line break (CR LF or LF), nothing skipped.
    std::string_view Text;
    // Its 1-based line; the further pieces of a long line share its number.
    std::size_t Line = 0;
    TVehicleSection Section = TVehicleSection::Car;
};

// A place in a text whose line is known: the line starting at Offset is line Line.
struct TLinePlace {
    std::size_t Offset = 0;
    std::size_t Line = 1;
};

namespace Detail {

// One piece of a line as the game reads it: [Begin, End) without the line
// break, Next where the next piece starts, Ends when it ends its line.
struct TGameLinePiece {
    std::size_t End = 0;
    std::size_t Next = 0;
    bool Ends = true;
};

// The piece that starts at `pos` (< `end`, `end` where a line starts or the
// text's end). The game reads CR LF as LF, so the CR counts for nothing. Its
// LF is looked for no further than a piece reaches, so a gigabyte line is
// cut in time linear in its length.
inline TGameLinePiece GameLinePieceAt(std::string_view text, std::size_t pos, std::size_t end) noexcept
{
    const std::size_t reach = end - pos > GameLineBytes ? pos + GameLineBytes + 1 : end;
    std::size_t lf = text.substr(0, reach).find('\n', pos);
    const bool hasBreak = lf != std::string_view::npos;
    if (!hasBreak) lf = reach;
    std::size_t contentEnd = lf;
    if (hasBreak && contentEnd > pos && text[contentEnd - 1] == '\r') --contentEnd;
    // The line's rest as read, its LF included, fits or is cut.
    if (contentEnd - pos + (hasBreak ? 1 : 0) <= GameLineBytes) return {contentEnd, hasBreak ? lf + 1 : end, true};
    return {pos + GameLineBytes, pos + GameLineBytes, false};
}

} // namespace Detail

// Goes over the lines of `sections` (in text order; bounds by `rule`, each
// from where a line starts to where one starts or the text's end) and calls
// onLine(const TVehicleLineText&) for each vehicle line; onLine returns false
// to stop the walk. Line numbers count from the text's start, or from `known`
// for the sections at or behind it, by `numbering` (by `rule` without one:
// the game's reading cuts by its rule and numbers as the file's lines, which
// --check and the window show). Returns false when onLine stopped it.
template <class OnLine>
bool WalkVehicleLines(TPaddedText text, std::span<const TVehicleSectionBounds> sections, TLineRule rule,
                      OnLine&& onLine, TLinePlace known = {}, std::optional<TLineRule> numbering = std::nullopt)
{
    const TLineRule numberedBy = numbering.value_or(rule);
    std::size_t countedTo = 0;
    std::size_t lineNumber = 1;
    for (const TVehicleSectionBounds& section : sections) {
        if (known.Offset > countedTo && section.Begin >= known.Offset) {
            countedTo = known.Offset;
            lineNumber = known.Line;
        }
        lineNumber += CountLineBreaks(text, countedTo, section.Begin, numberedBy);
        std::size_t pos = section.Begin;
        if (rule == TLineRule::File) {
            for (; pos < section.End; ++lineNumber) {
                const TLineCut cut = CutLine(text, pos);
                pos = cut.Next;
                if (cut.Skipped()) continue;
                if (!onLine(TVehicleLineText{cut.Trimmed(), lineNumber, section.Section})) return false;
            }
        } else {
            while (pos < section.End) {
                const Detail::TGameLinePiece piece = Detail::GameLinePieceAt(text, pos, section.End);
                if (!onLine(TVehicleLineText{text.substr(pos, piece.End - pos), lineNumber, section.Section}))
                    return false;
                // By the file's rule a lone CR inside the piece ends a line too.
                lineNumber += numberedBy == TLineRule::Game ? (piece.Ends ? 1 : 0)
                                                            : CountLineBreaks(text, pos, piece.Next, TLineRule::File);
                pos = piece.Next;
            }
        }
        countedTo = pos;
    }
    return true;
}

// The lines of vehicle sections cut for the threads: each section's by
// SliceLines (by `rule`, the file's unless told), and the section each slice lies in.
struct TVehicleSlices {
    std::vector<TLineSlice> Slices;
    std::vector<TVehicleSection> Sections;
};

// Cuts `sections` into slices of at most `sliceBytes` bytes and numbers their
// first lines as WalkVehicleLines numbers them from `known` (as the file's
// lines), counted on `threads` threads.
inline TVehicleSlices SliceVehicleSections(TPaddedText text, std::span<const TVehicleSectionBounds> sections,
                                           std::size_t sliceBytes, unsigned threads, TLinePlace known = {},
                                           TLineRule rule = TLineRule::File)
{
    TVehicleSlices cut;
    for (const TVehicleSectionBounds& section : sections)
        for (const TLineSlice& slice : SliceLines(text, section.Begin, section.End, sliceBytes, rule)) {
            cut.Slices.push_back(slice);
            cut.Sections.push_back(section.Section);
        }
    if (cut.Slices.empty()) return cut;
    const std::size_t begin = cut.Slices.front().Begin;
    const TLinePlace from = known.Offset <= begin ? known : TLinePlace{};
    PlaceSliceLines(text, cut.Slices, from.Line + CountLineBreaks(text, from.Offset, begin), TLineRule::File, threads);
    return cut;
}

} // namespace Quorvels
