// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "RowChunks.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "TLineNumbers.h"

using namespace Quorvels;

namespace {

constexpr std::size_t ThreadedFrom = std::size_t{1} << 20;
constexpr unsigned MaxThreads = 8;
// Runs formatted ahead of the one being written, per thread: enough that a
// thread never waits for the writer, few enough that little output is held.
constexpr unsigned SlotsPerThread = 2;

struct TChunk {
    TRowRange Range;
    // One row whose line spans more than a run may: written straight to the output.
    bool Long = false;
};

// Where each run starts and ends, found from the rows' line starts alone.
std::vector<TChunk> CutChunks(const TColorTable& table, const TRowChunkSplit& split)
{
    const std::size_t rows = table.RowCount();
    const std::size_t textEnd = table.SourceText().size();
    const auto start = [&](std::size_t row) { return row < rows ? table.LineStart(row) : textEnd; };
    std::vector<TChunk> chunks;
    for (std::size_t from = 0; from < rows;) {
        const std::size_t limit = std::min(rows, from + std::max<std::size_t>(split.ChunkRows, 1));
        const std::size_t bound = start(from) + split.ChunkBytes;
        // The first row in (from, limit] whose line starts at `bound` or behind;
        // the lines start in rising order.
        std::size_t low = from + 1;
        std::size_t high = limit + 1;
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (start(middle) >= bound)
                high = middle;
            else
                low = middle + 1;
        }
        TChunk chunk;
        if (low > limit) {
            chunk.Range = {from, limit, 0};
        } else if (low == from + 1) {
            chunk.Range = {from, from + 1, 0};
            chunk.Long = true;
        } else {
            // The row before `low` may be a long one: it starts the next run.
            chunk.Range = {from, low - 1, 0};
        }
        chunks.push_back(chunk);
        from = chunk.Range.To;
    }
    return chunks;
}

// What a thread formatted for the run it took, in a ring of such slots; each
// on cache lines of its own, as every row moves the end of its text.
struct alignas(64) TSlot {
    TOutputSink Sink;
    // The run's index + 1 once it is ready to be written; 0 while it is not.
    std::size_t Ready = 0;
    std::exception_ptr Error;
};

class TChunkWriters {
public:
    TChunkWriters(const TColorTable& table, bool withLines, std::vector<TChunk>& chunks, unsigned threads,
                  const std::function<void(const TRowRange&, TOutputSink&)>& write)
        : Table(table), WithLines(withLines), Chunks(chunks), SlotCount(threads * SlotsPerThread),
          Slots(std::make_unique<TSlot[]>(SlotCount)), Write(write)
    {
        NextLine = chunks.front().Range.FirstLine;
        for (unsigned i = 0; i < threads; ++i) {
            try {
                Threads.emplace_back([this] { Run(); });
            } catch (const std::system_error&) {
                break; // no more threads to be had: the ones there are do the work
            }
        }
    }
    ~TChunkWriters()
    {
        {
            const std::lock_guard<std::mutex> lock(Lock);
            Stopped = true;
        }
        Changed.notify_all();
        for (std::thread& thread : Threads) thread.join();
    }
    TChunkWriters(const TChunkWriters&) = delete;
    TChunkWriters& operator=(const TChunkWriters&) = delete;

    bool Started() const noexcept { return !Threads.empty(); }

    // On the calling thread: hands each run on to `out` as soon as it is ready.
    void WriteAll(TOutputSink& out)
    {
        for (std::size_t c = 0; c < Chunks.size(); ++c) {
            TSlot& slot = Slots[c % SlotCount];
            {
                std::unique_lock<std::mutex> lock(Lock);
                Changed.wait(lock, [&] { return slot.Ready == c + 1; });
            }
            if (slot.Error) std::rethrow_exception(slot.Error);
            if (Chunks[c].Long) {
                Write(Chunks[c].Range, out);
                out.Spill();
            } else {
                out.WriteThrough(slot.Sink.Text);
            }
            slot.Sink.Text.clear();
            {
                const std::lock_guard<std::mutex> lock(Lock);
                slot.Ready = 0;
                Written = c + 1;
            }
            Changed.notify_all();
        }
    }

private:
    void Run() noexcept
    {
        for (;;) {
            std::size_t c = 0;
            {
                std::unique_lock<std::mutex> lock(Lock);
                c = NextTake++;
                // Its slot is free once the run SlotCount before it was written.
                Changed.wait(lock, [&] { return Stopped || c >= Chunks.size() || c < Written + SlotCount; });
                if (Stopped || c >= Chunks.size()) return;
            }
            TChunk& chunk = Chunks[c];
            TSlot& slot = Slots[c % SlotCount];
            try {
                if (WithLines && !PlaceLines(c)) return;
                if (!chunk.Long) Write(chunk.Range, slot.Sink);
            } catch (...) {
                slot.Error = std::current_exception();
            }
            {
                const std::lock_guard<std::mutex> lock(Lock);
                slot.Ready = c + 1;
            }
            Changed.notify_all();
        }
    }

    // The run's first line is the line behind the run before it: its line
    // breaks are counted here, then added once that one's are. False when
    // the writing stopped meanwhile.
    bool PlaceLines(std::size_t c)
    {
        TRowRange& range = Chunks[c].Range;
        const std::string_view text = Table.SourceText();
        const std::size_t end = range.To < Table.RowCount() ? Table.LineStart(range.To) : text.size();
        const std::size_t breaks = c + 1 < Chunks.size() ? CountLineBreaks(text, Table.LineStart(range.From), end) : 0;
        {
            std::unique_lock<std::mutex> lock(Lock);
            Changed.wait(lock, [&] { return Stopped || LinesPlaced == c; });
            if (Stopped) return false;
            range.FirstLine = NextLine;
            NextLine += breaks;
            LinesPlaced = c + 1;
        }
        Changed.notify_all();
        return true;
    }

    const TColorTable& Table;
    const bool WithLines;
    std::vector<TChunk>& Chunks;
    const std::size_t SlotCount;
    std::unique_ptr<TSlot[]> Slots;
    const std::function<void(const TRowRange&, TOutputSink&)>& Write;
    std::vector<std::thread> Threads;

    // All below under Lock; one lock for all, as a run is a few thousand rows.
    std::mutex Lock;
    std::condition_variable Changed;
    bool Stopped = false;
    std::size_t NextTake = 0;
    std::size_t Written = 0;
    std::size_t LinesPlaced = 0;
    std::size_t NextLine = 0;
};

} // namespace

TRowChunkSplit DefaultRowChunkSplit(const TColorTable& table) noexcept
{
    if (table.SourceText().size() < ThreadedFrom) return {};
    const unsigned threads = std::min(std::thread::hardware_concurrency(), MaxThreads);
    if (threads < 2) return {};
    return {threads, std::size_t{128} << 10, 4096};
}

void WriteRowChunks(const TColorTable& table, bool withLines, const TRowChunkSplit& split, TOutputSink& out,
                    const std::function<void(const TRowRange&, TOutputSink&)>& write)
{
    const std::size_t rows = table.RowCount();
    if (rows == 0) return;
    std::size_t firstLine = 0;
    if (withLines) firstLine = TLineNumbers(table).Line(0);
    if (split.Threads > 0 && rows > 1) {
        std::vector<TChunk> chunks = CutChunks(table, split);
        if (chunks.size() > 1) {
            chunks.front().Range.FirstLine = firstLine;
            TChunkWriters writers(table, withLines, chunks, std::min(split.Threads, MaxThreads), write);
            if (writers.Started()) {
                writers.WriteAll(out);
                return;
            }
        }
    }
    write(TRowRange{0, rows, firstLine}, out);
}
