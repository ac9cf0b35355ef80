// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "ThreadedLoad.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "ColorLine.h"
#include "TLineNumbers.h"

namespace Quorvels {

namespace {

constexpr std::size_t ThreadedFrom = std::size_t{1} << 20;
constexpr unsigned MaxThreads = 8;
constexpr unsigned SlicesPerThread = 4;
constexpr std::size_t NoLine = std::string_view::npos;
// Rows between two looks at whether a slice before this one has stopped the load.
constexpr std::size_t StopPollRows = 4096;

// Waits until `value` is no longer NoLine and returns it: the wait is over
// within microseconds (another thread counting one slice's lines), so it
// spins, and lets other threads run should that one have been put aside.
std::size_t WaitPlaced(const std::atomic<std::size_t>& value) noexcept
{
    for (unsigned spin = 0;; ++spin) {
        const std::size_t now = value.load(std::memory_order_acquire);
        if (now != NoLine) return now;
        if (spin >= 1024) std::this_thread::yield();
    }
}

// One slice and what its walk found; each on cache lines of its own, as the
// threads write them side by side.
struct alignas(64) TSlice {
    std::string_view Text;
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
    // FirstSlot + RowRoom once the slice's slots are placed: the next slice's first slot.
    std::atomic<std::size_t> SlotsAfter{NoLine};
};

struct alignas(64) TCounter {
    std::atomic<std::size_t> Value{0};
};

} // namespace

std::size_t LineStartFrom(std::string_view text, std::size_t pos) noexcept
{
    for (; pos < text.size(); ++pos) {
        const char before = text[pos - 1];
        if (before == '\n' || (before == '\r' && text[pos] != '\n')) return pos;
    }
    return text.size();
}

// The slices of a section, made by one thread and taken in turns by all; each slice's lines are counted,
// its slots placed behind those of the slice before it, then it is walked.
class TSliceQueue {
public:
    TSliceQueue(std::size_t capacity, std::uint32_t* slots, const char* textStart)
        : Slices(std::make_unique<TSlice[]>(capacity)), SliceCapacity(capacity), Slots(slots), TextStart(textStart)
    {
        FirstStopped.Value.store(capacity, std::memory_order_relaxed);
    }
    ~TSliceQueue() { Abort(); }
    TSliceQueue(const TSliceQueue&) = delete;
    TSliceQueue& operator=(const TSliceQueue&) = delete;

    std::size_t Count() const noexcept { return Made; }
    std::size_t Capacity() const noexcept { return SliceCapacity; }
    const TSlice& operator[](std::size_t s) const noexcept { return Slices[s]; }

    // By the thread that makes the slices: [begin, end) of `text`, both line starts.
    void Add(std::string_view text, std::size_t begin, std::size_t end) noexcept
    {
        TSlice& slice = Slices[Made];
        slice.Text = text;
        slice.Begin = begin;
        slice.End = end;
        ++Made;
        Publish(Made);
    }
    // A slice has stopped the load: slices behind it are not needed.
    bool Stopped() const noexcept { return FirstStopped.Value.load(std::memory_order_relaxed) < SliceCapacity; }
    // No more slices: the threads end once the last one is taken.
    void Close() noexcept { Publish(Made | ClosedBit); }
    // Stops the threads as soon as they can, nothing of their work kept, and waits for them.
    void Abort() noexcept
    {
        FirstStopped.Value.store(0, std::memory_order_relaxed);
        Close();
        JoinHelpers();
    }

    // Starts `threads` - 1 threads besides the caller; the first one starts the
    // others, so the caller gets on at once (a thread's start costs tens of
    // microseconds). Fewer when the system has no more.
    void StartHelpers(unsigned threads) noexcept
    {
        const unsigned helperCount = std::clamp(threads, 1u, MaxThreads) - 1;
        if (helperCount == 0 || FirstHelper.joinable()) return;
        try {
            FirstHelper = std::thread([this, helperCount] {
                std::thread others[MaxThreads - 1];
                for (unsigned i = 1; i < helperCount; ++i) {
                    try {
                        others[i] = std::thread([this] { Run(); });
                    } catch (const std::system_error&) {
                        break; // no more threads to be had: the ones there are do the work
                    }
                }
                Run();
                for (std::thread& other : others)
                    if (other.joinable()) other.join();
            });
        } catch (const std::system_error&) {
            // The caller does it all.
        }
    }
    void JoinHelpers() noexcept
    {
        if (FirstHelper.joinable()) FirstHelper.join();
    }

    // What every thread runs, until the queue is closed and empty.
    void Run() noexcept
    {
        for (;;) {
            const std::size_t s = NextTake.Value.fetch_add(1, std::memory_order_relaxed);
            std::size_t published = Published.Value.load(std::memory_order_acquire);
            if ((published & ~ClosedBit) <= s) {
                // Wait for the reader to make slice s, or to close the queue.
                std::unique_lock<std::mutex> lock(Lock);
                Changed.wait(lock, [&] {
                    published = Published.Value.load(std::memory_order_acquire);
                    return (published & ~ClosedBit) > s || (published & ClosedBit) != 0;
                });
                if ((published & ~ClosedBit) <= s) return;
            }
            Process(s);
        }
    }

private:
    static constexpr std::size_t ClosedBit = ~(~std::size_t{0} >> 1);

    // Under the lock, so that a thread about to wait cannot miss it.
    void Publish(std::size_t published) noexcept
    {
        {
            const std::lock_guard<std::mutex> lock(Lock);
            Published.Value.store(published, std::memory_order_release);
        }
        Changed.notify_all();
    }

    bool StoppedBefore(std::size_t s) const noexcept { return FirstStopped.Value.load(std::memory_order_relaxed) < s; }

    void Process(std::size_t s) noexcept
    {
        TSlice& slice = Slices[s];
        // A slice's rows are no more than its lines, and each but a failed
        // last one holds ",,#" and a line break. One behind a slice that
        // stopped the load is not walked and needs none.
        const bool needed = !StoppedBefore(s);
        // The lines that start in the slice are one more than its line breaks at most.
        slice.RowRoom = needed ? std::min(CountLineBreaks(slice.Text, slice.Begin, slice.End) + 1,
                                          (slice.End - slice.Begin) / 3 + 1)
                               : 0;
        std::size_t first = 0;
        if (s > 0) {
            first = WaitPlaced(Slices[s - 1].SlotsAfter);
        }
        slice.FirstSlot = first;
        slice.SlotsAfter.store(first + slice.RowRoom, std::memory_order_release);
        if (needed && !StoppedBefore(s)) Walk(s, slice);
    }

    void Walk(std::size_t s, TSlice& slice) noexcept
    {
        std::uint32_t* slots = Slots + slice.FirstSlot;
        std::size_t rows = 0;
        const char* lastLineEnd = nullptr;
        std::size_t failedLine = NoLine;
        bool abandoned = false;
        const bool walkedThrough =
            WalkColorLines(slice.Text, slice.Begin, slice.End, 0, [&](const TLineCut& line, std::size_t) {
                if (!ColorRow(line).HasSwatch) [[unlikely]] {
                    failedLine = static_cast<std::size_t>(line.Line - TextStart);
                    return false;
                }
                slots[rows++] = static_cast<std::uint32_t>(line.Line + line.Lead - TextStart);
                lastLineEnd = line.Line + line.Tail;
                // A slice behind one that stopped the load is not needed.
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

    std::unique_ptr<TSlice[]> Slices;
    std::size_t SliceCapacity;
    std::size_t Made = 0;
    std::uint32_t* Slots;
    const char* TextStart;
    TCounter Published;
    std::mutex Lock;
    std::condition_variable Changed;
    TCounter NextTake;
    TCounter FirstStopped;
    std::thread FirstHelper;
};

namespace {

// Appends the slices' rows to `table` in file order, up to the first slice
// that stopped; returns where its failed line starts, or NoLine.
std::size_t JoinSlices(const TSliceQueue& queue, TColorTable& table) noexcept
{
    for (std::size_t s = 0; s < queue.Count(); ++s) {
        const TSlice& slice = queue[s];
        table.AppendSlotRows(slice.FirstSlot, slice.Rows, slice.LastLineEnd);
        if (slice.Stopped) return slice.FailedLine;
    }
    return NoLine;
}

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
    TSliceQueue queue(count, table.RowSlots(), text.data());
    std::size_t begin = start;
    for (std::size_t s = 0; s < count; ++s) {
        const std::size_t end =
            s + 1 < count ? LineStartFrom(text, std::max(begin, start + (s + 1) * split.SliceBytes)) : text.size();
        queue.Add(text, begin, end);
        begin = end;
    }
    queue.Close();
    queue.StartHelpers(split.Threads);
    queue.Run();
    queue.JoinHelpers();
    return JoinSlices(queue, table);
}

} // namespace Quorvels
