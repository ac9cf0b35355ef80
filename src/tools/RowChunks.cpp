// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "RowChunks.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "OrderedWork.h"
#include "LineSlices.h"
#include "TLineNumbers.h"
#include "ThreadPolicy.h"

namespace Quorvels {

namespace {

struct TChunk {
    TRowRange Range;
    // One row whose line spans more than a run may: written straight to the output.
    bool Long = false;
};

// The first row in [low, high) whose line starts at `offset` or behind (the
// rows past the last one count as behind every offset); the lines start in
// rising order.
std::size_t FirstRowFrom(const TColorTable& table, std::size_t low, std::size_t high, std::size_t offset) noexcept
{
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (middle >= table.RowCount() || table.LineStart(middle) >= offset)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// The runs: the rows' lines cut into slices of at most ChunkBytes bytes and
// ChunkRows rows at the rows' line starts (found from the table alone, no
// byte of the text read), and where each run starts (`starts`).
std::vector<TChunk> CutChunks(const TColorTable& table, const TRowChunkSplit& split, std::vector<TLineSlice>& starts)
{
    const std::size_t rows = table.RowCount();
    const std::size_t textEnd = table.SourceText().size();
    const auto start = [&](std::size_t row) { return row < rows ? table.LineStart(row) : textEnd; };
    const std::size_t runRows = std::max<std::size_t>(split.ChunkRows, 1);
    // The last line start in (after, bound] within ChunkRows rows of the row at `after`.
    const auto startBefore = [&](std::size_t after, std::size_t bound) {
        const std::size_t first = FirstRowFrom(table, 0, rows, after);
        const std::size_t limit = std::min(rows, first + runRows);
        const std::size_t last = FirstRowFrom(table, first + 1, limit + 1, bound + 1) - 1;
        return last > first ? start(last) : after;
    };
    const auto startFrom = [&](std::size_t pos) { return start(FirstRowFrom(table, 0, rows, pos)); };
    std::vector<TChunk> chunks;
    std::size_t from = 0;
    for (const TLineSlice& slice : SliceStretch(start(0), textEnd, split.ChunkBytes, startBefore, startFrom)) {
        const std::size_t to = FirstRowFrom(table, from, rows, slice.End);
        chunks.push_back({{from, to, 0}, slice.Long});
        starts.push_back({slice.Begin, 0, 0, false});
        from = to;
    }
    return chunks;
}

// A run's output, formatted on one of the threads; each on cache lines of
// its own, as every row moves the end of its text.
struct alignas(64) TRunOutput {
    TOutputSink Sink;
};

} // namespace

TRowChunkSplit DefaultRowChunkSplit(const TColorTable& table) noexcept
{
    const std::size_t rowBytes = table.RowCount() > 0 ? table.SourceText().size() - table.LineStart(0) : 0;
    const unsigned threads = ThreadsFor(rowBytes);
    if (threads < 2) return {};
    return {threads, RowRunBytes, RowRunRows};
}

void WriteRowChunks(const TColorTable& table, bool withLines, const TRowChunkSplit& split, TOutputSink& out,
                    const std::function<void(const TRowRange&, TOutputSink&)>& write)
{
    const std::size_t rows = table.RowCount();
    if (rows == 0) return;
    const std::size_t firstLine = withLines ? TLineNumbers(table).Line(0) : 0;
    if (split.Threads < 2) {
        write(TRowRange{0, rows, firstLine}, out);
        return;
    }
    std::vector<TLineSlice> starts;
    std::vector<TChunk> chunks = CutChunks(table, split, starts);
    const unsigned threads = split.Threads;
    if (withLines) {
        // Each run's first line: the line of its first row, which no line break
        // separates from the start of its line.
        PlaceSliceLines(table.SourceText(), starts, firstLine, TLineRule::File, threads);
        for (std::size_t c = 0; c < chunks.size(); ++c) chunks[c].Range.FirstLine = starts[c].FirstLine;
    }
    WriteRunsInOrder(
        chunks.size(), threads, out, [&](std::size_t c) { return chunks[c].Long; },
        [&](std::size_t c, TOutputSink& sink) { write(chunks[c].Range, sink); });
}

void WriteRunsInOrder(std::size_t count, unsigned threads, TOutputSink& out,
                      const std::function<bool(std::size_t)>& direct,
                      const std::function<void(std::size_t, TOutputSink&)>& write,
                      const std::function<void(std::size_t)>& handed)
{
    const std::size_t ahead = AheadFor(threads);
    const auto outputs = std::make_unique<TRunOutput[]>(ahead);
    RunInOrder(
        count, threads, ahead,
        [&](std::size_t c) {
            if (!direct(c)) write(c, outputs[c % ahead].Sink);
        },
        [&](std::size_t c) {
            if (direct(c)) {
                write(c, out);
                out.Spill();
            } else {
                TOutputSink& sink = outputs[c % ahead].Sink;
                out.WriteThrough(sink.Text);
                sink.Text.clear();
            }
            if (handed) handed(c);
            return true;
        });
}

} // namespace Quorvels
