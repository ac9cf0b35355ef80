// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TNearestColors.h"

#include <algorithm>

#include "OrderedWork.h"
#include "ThreadPolicy.h"

namespace Quorvels {

TNearestColors::TNearestColors(std::uint32_t color, std::size_t count) : Query(SrgbToLab(color)), Count(count)
{
    // A very large count must not claim its memory up front; past 1024 matches the vector grows as
    // needed.
    Kept.reserve(std::min<std::size_t>(count, 1024));
}

void TNearestColors::Offer(std::size_t number, std::uint32_t color)
{
    if (Count == 0) return;
    // Masked before the comparison, so two values that differ only in the top byte share one
    // cached distance.
    color &= 0xFFFFFFu;
    // A negative LastDeltaE means no colour has been measured yet. LastColor alone cannot tell,
    // since it starts as 0, which is also black.
    if (LastDeltaE < 0 || color != LastColor) {
        LastColor = color;
        LastDeltaE = DeltaE2000(Query, SrgbToLab(color));
    }
    Keep(TColorMatch{number, color, LastDeltaE});
}

void TNearestColors::Keep(const TColorMatch& match)
{
    // NearestRows calls this without Offer, and with a count of 0 the full-heap branch would read
    // the front of an empty vector.
    if (Count == 0) return;
    if (Kept.size() == Count) {
        // With two kept at distances 5 (number 3) and 7 (number 9), a match at 7 with number 4
        // replaces number 9, while one with number 10 is dropped.
        if (!Before(match, Kept.front())) return;
        // Moves the farthest match to the back, where the new one overwrites it; the push_heap
        // below then restores the heap for both branches.
        std::pop_heap(Kept.begin(), Kept.end(), Before);
        Kept.back() = match;
    } else {
        Kept.push_back(match);
    }
    std::push_heap(Kept.begin(), Kept.end(), Before);
}

std::vector<TColorMatch> TNearestColors::Matches() const
{
    // Sorting a copy leaves Kept a heap, so more colours can be offered afterwards.
    std::vector<TColorMatch> sorted = Kept;
    std::sort_heap(sorted.begin(), sorted.end(), Before);
    return sorted;
}

std::vector<TColorMatch> NearestColors(std::span<const std::uint32_t> palette, std::uint32_t color, std::size_t count)
{
    TNearestColors nearest(color, count);
    for (std::size_t i = 0; i < palette.size(); ++i) nearest.Offer(i, palette[i]);
    return nearest.Matches();
}

std::vector<TColorMatch> NearestSlots(const TGameReading& reading, std::uint32_t color, std::size_t count)
{
    TNearestColors nearest(color, count);
    const std::span<const TGameSlot> slots = reading.Slots();
    for (std::size_t slot = 0; slot < slots.size(); ++slot)
        if (slots[slot].HasColor()) nearest.Offer(slot, slots[slot].Color());
    return nearest.Matches();
}

std::vector<TColorMatch> NearestRows(const TColorTable& table, std::uint32_t color, std::size_t count)
{
    // Runs of rows as the formats write them: what a run keeps waits briefly.
    return NearestRows(table, color, count, RowRunRows, ThreadsFor(table.SourceText().size()));
}

std::vector<TColorMatch> NearestRows(const TColorTable& table, std::uint32_t color, std::size_t count,
                                     std::size_t runRows, unsigned threads)
{
    const std::size_t rows = table.RowCount();
    // Rounded up, so 10 rows in runs of 4 make 3 runs, the last holding rows 8 and 9; runRows must
    // not be 0.
    const std::size_t runs = (rows + runRows - 1) / runRows;
    // Each run keeps its own nearest; the caller keeps the nearest of those.
    // Before orders by distance, then number, so the answer is one thread's.
    const std::size_t ahead = AheadFor(threads);
    // Run r shares its entry with run r + ahead, so r must be merged before that later run writes
    // its result.
    std::vector<std::vector<TColorMatch>> kept(ahead);
    TNearestColors nearest(color, count);
    RunInOrder(
        runs, threads, ahead,
        [&](std::size_t run) {
            TNearestColors inRun(color, count);
            const std::size_t end = std::min(rows, (run + 1) * runRows);
            for (std::size_t row = run * runRows; row < end; ++row) {
                std::uint32_t swatch = 0;
                // Numbered by table row, not by place in the run, so ties between runs are decided
                // correctly.
                if (table.RowSwatch(row, swatch)) inRun.Offer(row, swatch);
            }
            kept[run % ahead] = inRun.Matches();
        },
        [&](std::size_t run) {
            for (const TColorMatch& match : kept[run % ahead]) nearest.Keep(match);
            return true;
        });
    return nearest.Matches();
}

} // namespace Quorvels
