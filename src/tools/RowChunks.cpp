// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "RowChunks.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "OrderedWork.h"
#include "TLineNumbers.h"
#include "ThreadPolicy.h"

namespace Quorvels {

namespace {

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

// A run's output, formatted on one of the threads; each on cache lines of
// its own, as every row moves the end of its text.
struct alignas(64) TRunOutput {
    TOutputSink Sink;
};

// Each run's first line: the line behind the run before it, from the line
// breaks of every run, counted on the threads.
void PlaceLines(const TColorTable& table, std::vector<TChunk>& chunks, unsigned threads)
{
    const TPaddedText text = table.SourceText();
    std::vector<std::size_t> breaks(chunks.size());
    RunInOrder(
        chunks.size(), threads, chunks.size(),
        [&](std::size_t c) {
            const TRowRange& range = chunks[c].Range;
            const std::size_t end = range.To < table.RowCount() ? table.LineStart(range.To) : text.size();
            breaks[c] = CountLineBreaks(text, table.LineStart(range.From), end);
        },
        [&](std::size_t c) {
            if (c + 1 < chunks.size()) chunks[c + 1].Range.FirstLine = chunks[c].Range.FirstLine + breaks[c];
            return true;
        });
}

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
    std::vector<TChunk> chunks = CutChunks(table, split);
    const unsigned threads = split.Threads;
    chunks.front().Range.FirstLine = firstLine;
    if (withLines) PlaceLines(table, chunks, threads);
    const std::size_t ahead = std::size_t{threads} * AheadPerThread;
    const auto outputs = std::make_unique<TRunOutput[]>(ahead);
    RunInOrder(
        chunks.size(), threads, ahead,
        [&](std::size_t c) {
            if (!chunks[c].Long) write(chunks[c].Range, outputs[c % ahead].Sink);
        },
        [&](std::size_t c) {
            if (chunks[c].Long) {
                write(chunks[c].Range, out);
                out.Spill();
                return true;
            }
            TOutputSink& sink = outputs[c % ahead].Sink;
            out.WriteThrough(sink.Text);
            sink.Text.clear();
            return true;
        });
}

} // namespace Quorvels
