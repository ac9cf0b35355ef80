// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// The one way a stretch of a text is cut for the threads (OrderedWork.h):
// into pieces that each hold whole lines, by either line rule (LineBreaks.h).

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "LineBreaks.h"
#include "TPaddedText.h"

namespace Quorvels {

// A piece of a text: bytes [Begin, End), from where a line starts up to where
// one starts (or the stretch's end).
struct TLineSlice {
    std::size_t Begin = 0;
    std::size_t End = 0;
    // The 1-based number of the line at Begin, once PlaceSliceLines counted it.
    std::size_t FirstLine = 0;
    // One line alone, longer than the pieces may be (a hostile file's gigabyte
    // line): what it makes is best written straight out, not held.
    bool Long = false;
};

// Cuts bytes [begin, end) of `text` (begin where a line starts, or where the
// walk of its line may start; end where one starts, or the text's end) into
// slices of at most `sliceBytes` bytes, each ending at the last line start
// the size allows, by `rule`; a line longer than that is a slice of its own,
// marked Long (with `sliceBytes` 0, every line). Under the game's rule only
// LF breaks cut. None for an empty stretch.
std::vector<TLineSlice> SliceLines(TPaddedText text, std::size_t begin, std::size_t end, std::size_t sliceBytes,
                                   TLineRule rule);

// The same cut of [begin, end) by places that start lines as given:
// startBefore(from, bound) the last one in (from, bound], or `from`;
// startFrom(pos) the first one at or behind pos (> begin), or `end` or beyond.
// For a walk whose line starts are known without reading the text (a table's rows).
template <class StartBefore, class StartFrom>
std::vector<TLineSlice> SliceStretch(std::size_t begin, std::size_t end, std::size_t sliceBytes,
                                     StartBefore&& startBefore, StartFrom&& startFrom)
{
    std::vector<TLineSlice> slices;
    if (sliceBytes > 0 && end > begin) slices.reserve((end - begin) / sliceBytes + 1);
    for (std::size_t pos = begin; pos < end;) {
        TLineSlice slice{pos, end, 0, false};
        if (end - pos > sliceBytes) {
            slice.End = startBefore(pos, pos + sliceBytes);
            if (slice.End == pos) {
                slice.End = std::min(end, startFrom(pos + 1));
                slice.Long = true;
            }
        }
        slices.push_back(slice);
        pos = slice.End;
    }
    return slices;
}

// Numbers the first lines of `slices` (in text order, each behind the one
// before, gaps between them allowed): the first gets `firstLine`, each next
// one the one before's plus the line breaks from its Begin to the next one's,
// counted by `rule` on `threads` threads.
void PlaceSliceLines(TPaddedText text, std::span<TLineSlice> slices, std::size_t firstLine, TLineRule rule,
                     unsigned threads);

} // namespace Quorvels
