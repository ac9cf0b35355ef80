// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "ThreadedLoad.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

#include "ColorLine.h"

namespace Quorvels {

namespace {

constexpr std::size_t ThreadedFrom = std::size_t{1} << 20;
constexpr unsigned MaxThreads = 8;
constexpr unsigned SlicesPerThread = 4;
constexpr std::size_t NoLine = std::string_view::npos;
// Rows between two looks at whether a slice before this one has stopped the load.
constexpr std::size_t StopPollRows = 4096;

// The first place at or after `pos` (> 0) where a line starts: behind an LF, or
// behind a CR that no LF follows.
std::size_t LineStartFrom(std::string_view text, std::size_t pos) noexcept
{
    for (; pos < text.size(); ++pos) {
        const char before = text[pos - 1];
        if (before == '\n' || (before == '\r' && text[pos] != '\n')) return pos;
    }
    return text.size();
}

// The lines that start in [begin, end), both of them line starts.
std::size_t CountLines(std::string_view text, std::size_t begin, std::size_t end) noexcept
{
    if (begin >= end) return 0;
    const char* p = text.data();
    std::size_t lines = 1;
    for (std::size_t i = begin; i + 1 < end; ++i)
        lines += static_cast<std::size_t>((p[i] == '\n') | ((p[i] == '\r') & (p[i + 1] != '\n')));
    return lines;
}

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

struct alignas(64) TCounter {
    std::atomic<std::size_t> Value{0};
};

class TSectionWork {
public:
    TSectionWork(std::string_view text, TColorTable& table, std::vector<TSlice>& slices)
        : Text(text), Slots(table.RowSlots()), TextStart(text.data()), Slices(slices)
    {
        FirstStopped.Value.store(slices.size(), std::memory_order_relaxed);
    }

    // What every thread runs: count the lines of slices in turn; once all are
    // counted, walk slices in turn. A thread that starts late only finds less
    // to do: nobody waits for a thread, only for slices being counted.
    void Run() noexcept
    {
        for (std::size_t s; (s = NextCount.Value.fetch_add(1, std::memory_order_relaxed)) < Slices.size();) {
            TSlice& slice = Slices[s];
            // A slice's rows are no more than its lines, and each but a failed
            // last one holds ",,#" and a line break.
            slice.RowRoom = std::min(CountLines(Text, slice.Begin, slice.End), (slice.End - slice.Begin) / 3 + 1);
            if (Counted.Value.fetch_add(1, std::memory_order_acq_rel) + 1 == Slices.size()) PlaceSlots();
        }
        while (Placed.Value.load(std::memory_order_acquire) == 0) Placed.Value.wait(0, std::memory_order_acquire);
        for (std::size_t s; (s = NextWalk.Value.fetch_add(1, std::memory_order_relaxed)) < Slices.size();) Walk(s);
    }

private:
    // By the thread that counted the last slice: each slice's slots follow the
    // room of the slices before it.
    void PlaceSlots() noexcept
    {
        std::size_t slot = 0;
        for (TSlice& slice : Slices) {
            slice.FirstSlot = slot;
            slot += slice.RowRoom;
        }
        Placed.Value.store(1, std::memory_order_release);
        Placed.Value.notify_all();
    }

    bool StoppedBefore(std::size_t s) const noexcept { return FirstStopped.Value.load(std::memory_order_relaxed) < s; }

    void Walk(std::size_t s) noexcept
    {
        // A slice behind one that stopped the load is not needed.
        if (StoppedBefore(s)) return;
        TSlice& slice = Slices[s];
        std::uint32_t* slots = Slots + slice.FirstSlot;
        std::size_t rows = 0;
        const char* lastLineEnd = nullptr;
        std::size_t failedLine = NoLine;
        bool abandoned = false;
        const bool walkedThrough =
            WalkColorLines(Text, slice.Begin, slice.End, 0, [&](const TLineCut& line, std::size_t) {
                if (!ColorRow(line).HasSwatch) [[unlikely]] {
                    failedLine = static_cast<std::size_t>(line.Line - TextStart);
                    return false;
                }
                slots[rows++] = static_cast<std::uint32_t>(line.Line + line.Lead - TextStart);
                lastLineEnd = line.Line + line.Tail;
                if (rows % StopPollRows == 0 && StoppedBefore(s)) {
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
        std::size_t first = FirstStopped.Value.load(std::memory_order_relaxed);
        while (s < first && !FirstStopped.Value.compare_exchange_weak(first, s, std::memory_order_relaxed)) {
        }
    }

    std::string_view Text;
    std::uint32_t* Slots;
    const char* TextStart;
    std::vector<TSlice>& Slices;
    TCounter NextCount;
    TCounter Counted;
    TCounter NextWalk;
    TCounter FirstStopped;
    TCounter Placed;
};

} // namespace

TLoadSplit DefaultLoadSplit(std::size_t bytes) noexcept
{
    if (bytes < ThreadedFrom) return {};
    const unsigned threads = std::min(std::thread::hardware_concurrency(), MaxThreads);
    if (threads < 2) return {};
    const std::size_t slices = std::size_t{threads} * SlicesPerThread;
    return {threads, (bytes + slices - 1) / slices};
}

std::size_t SliceCount(std::size_t bytes, const TLoadSplit& split) noexcept
{
    if (split.Threads < 2 || split.SliceBytes == 0) return 1;
    return std::max<std::size_t>(1, (bytes + split.SliceBytes - 1) / split.SliceBytes);
}

std::size_t LoadSectionOnThreads(std::string_view text, std::size_t start, TColorTable& table,
                                 const TLoadSplit& split)
{
    // Each slice from where the one before it ends, at least SliceBytes on,
    // moved on to the next line start; the last one to the end of the text.
    const std::size_t count = SliceCount(text.size() - start, split);
    std::vector<TSlice> slices(count);
    std::size_t begin = start;
    for (std::size_t s = 0; s < count; ++s) {
        slices[s].Begin = begin;
        if (s + 1 < count) begin = LineStartFrom(text, std::max(begin, start + (s + 1) * split.SliceBytes));
        else begin = text.size();
        slices[s].End = begin;
    }

    TSectionWork work(text, table, slices);
    // The first helper starts the others, so that this thread gets to work at
    // once: a thread's start costs tens of microseconds.
    const unsigned helperCount = std::clamp(split.Threads, 1u, MaxThreads) - 1;
    std::thread firstHelper;
    if (helperCount > 0) {
        try {
            firstHelper = std::thread([&work, helperCount] {
                std::thread others[MaxThreads - 1];
                for (unsigned i = 1; i < helperCount; ++i) {
                    try {
                        others[i] = std::thread([&work] { work.Run(); });
                    } catch (const std::system_error&) {
                        break; // no more threads to be had: the ones there are do the work
                    }
                }
                work.Run();
                for (std::thread& other : others)
                    if (other.joinable()) other.join();
            });
        } catch (const std::system_error&) {
            // This thread does it all.
        }
    }
    work.Run();
    if (firstHelper.joinable()) firstHelper.join();

    // The slices' rows in file order, up to the first slice that stopped.
    for (const TSlice& slice : slices) {
        table.AppendSlotRows(slice.FirstSlot, slice.Rows, slice.LastLineEnd);
        if (slice.Stopped) return slice.FailedLine;
    }
    return NoLine;
}

} // namespace Quorvels
