// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "ThreadedLoad.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

#include "ColorLine.h"
#include "OrderedWork.h"

namespace Quorvels {

namespace {

constexpr std::size_t NoLine = std::string_view::npos;
// Rows between two looks at whether a slice before this one has stopped the load.
constexpr std::size_t StopPollRows = 4096;

// One slice and what its walk found; each on cache lines of its own, as the
// threads write them side by side.
struct alignas(64) TSlice {
    std::size_t Begin = 0;
    std::size_t End = 0;
    // The slots its rows go to: from FirstSlot, at most RowRoom of them.
    std::size_t RowRoom = 0;
    std::size_t FirstSlot = 0;
    std::size_t Rows = 0;
    const char* LastLineEnd = nullptr;
    // Stopped by a line "end" or by FailedLine, whose row did not come out whole.
    bool Stopped = false;
    std::size_t FailedLine = NoLine;
};

// Walks one slice into its slots; gives up once a slice before it (whose
// number `firstStopped` holds, if any) has stopped the load.
void WalkSlice(TPaddedText text, std::size_t s, TSlice& slice, std::uint32_t* slots,
               std::atomic<std::size_t>& firstStopped) noexcept
{
    const auto stoppedBefore = [&] { return firstStopped.load(std::memory_order_relaxed) < s; };
    if (stoppedBefore()) return;
    std::uint32_t* out = slots + slice.FirstSlot;
    std::size_t rows = 0;
    const char* lastLineEnd = nullptr;
    std::size_t failedLine = NoLine;
    bool abandoned = false;
    const bool walkedThrough =
        WalkColorLines(text, slice.Begin, slice.End, 0, [&](const TLineCut& line, std::size_t) {
            if (!ColorRow(line).HasSwatch) [[unlikely]] {
                failedLine = static_cast<std::size_t>(line.Line - text.data());
                return false;
            }
            out[rows++] = static_cast<std::uint32_t>(line.Line + line.Lead - text.data());
            lastLineEnd = line.Line + line.Tail;
            if (rows % StopPollRows == 0 && stoppedBefore()) {
                abandoned = true;
                return false;
            }
            return true;
        });
    slice.Rows = rows;
    slice.LastLineEnd = lastLineEnd;
    if (walkedThrough || abandoned) return;
    slice.Stopped = true;
    slice.FailedLine = failedLine;
    std::size_t first = firstStopped.load(std::memory_order_relaxed);
    while (s < first && !firstStopped.compare_exchange_weak(first, s, std::memory_order_relaxed)) {
    }
}

} // namespace

std::size_t LoadSectionOnThreads(TPaddedText text, std::span<const TLineSlice> cut, TColorTable& table,
                                 unsigned threads)
{
    const std::size_t count = cut.size();
    std::vector<TSlice> slices(count);
    for (std::size_t s = 0; s < count; ++s) {
        slices[s].Begin = cut[s].Begin;
        slices[s].End = cut[s].End;
    }
    // A slice's rows are no more than the lines that start in it: as many as
    // its line breaks, as it ends where a line starts, and one more for the
    // last, whose text may end without one. Each but a failed last one holds
    // ",,#" and a line break: that much room, behind the slices before it.
    // Where every line is a row, the rows of one slice so follow the last of
    // the one before and need no move to close a gap.
    RunInOrder(
        count, threads, count,
        [&](std::size_t s) {
            TSlice& slice = slices[s];
            const std::size_t lines = CountLineBreaks(text, slice.Begin, slice.End) + (s + 1 == count ? 1 : 0);
            slice.RowRoom = std::min(lines, (slice.End - slice.Begin) / 3 + 1);
        },
        [&](std::size_t s) {
            if (s + 1 < count) slices[s + 1].FirstSlot = slices[s].FirstSlot + slices[s].RowRoom;
            return true;
        });
    // Then walked, and their rows appended in file order as each is done.
    std::uint32_t* const slots = table.RowSlots();
    std::atomic<std::size_t> firstStopped{count};
    std::size_t failedLine = NoLine;
    RunInOrder(
        count, threads, count, [&](std::size_t s) { WalkSlice(text, s, slices[s], slots, firstStopped); },
        [&](std::size_t s) {
            const TSlice& slice = slices[s];
            table.AppendSlotRows(slice.FirstSlot, slice.Rows, slice.LastLineEnd);
            if (!slice.Stopped) return true;
            failedLine = slice.FailedLine;
            return false;
        });
    return failedLine;
}

} // namespace Quorvels
