// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "LineSlices.h"

#include "OrderedWork.h"

namespace Quorvels {

// Cuts a text into whole-line slices by passing the line searches for the rule to SliceStretch; a
// second pass then numbers the slices from their Begin offsets.
std::vector<TLineSlice> SliceLines(TPaddedText text, std::size_t begin, std::size_t end, std::size_t sliceBytes,
                                   TLineRule rule)
{
    return SliceStretch(
        begin, end, sliceBytes,
        [&](std::size_t from, std::size_t bound) { return LineStartBefore(text, from, bound, rule); },
        [&](std::size_t pos) { return LineStartFrom(text, pos, rule); });
}

void PlaceSliceLines(TPaddedText text, std::span<TLineSlice> slices, std::size_t firstLine, TLineRule rule,
                     unsigned threads)
{
    if (slices.empty()) return;
    slices.front().FirstLine = firstLine;
    std::vector<std::size_t> breaks(slices.size());
    RunInOrder(
        slices.size(), threads, slices.size(),
        [&](std::size_t s) {
            // Counting to the next Begin, not to this End, includes breaks in a gap; the last
            // slice has no successor to number.
            if (s + 1 < slices.size()) breaks[s] = CountLineBreaks(text, slices[s].Begin, slices[s + 1].Begin, rule);
        },
        [&](std::size_t s) {
            if (s + 1 < slices.size()) slices[s + 1].FirstLine = slices[s].FirstLine + breaks[s];
            return true;
        });
}

} // namespace Quorvels
