// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <functional>

#include "TColorTable.h"
#include "TOutputSink.h"

namespace Quorvels {

// A run of a table's rows, [From, To), and the 1-based line of the file row
// From was made from (0 where the lines were not asked for).
struct TRowRange {
    std::size_t From = 0;
    std::size_t To = 0;
    std::size_t FirstLine = 0;
};

// How a table's rows are written: in runs of rows whose lines span at most
// ChunkBytes bytes and that hold at most ChunkRows rows, formatted on Threads
// threads, the writing one among them (RunInOrder); with Threads below 2, all
// rows on the calling thread as one run.
struct TRowChunkSplit {
    unsigned Threads = 0;
    std::size_t ChunkBytes = 0;
    std::size_t ChunkRows = 0;
};

// The tool's split: as many threads as ThreadsFor() gives the rows' lines,
// from the first row's start to the last one's end (one below 1 MiB, else the
// processors the process may run on, at most 8, the writing one among them),
// with runs of RowRunBytes or RowRunRows (ThreadPolicy.h).
TRowChunkSplit DefaultRowChunkSplit(const Quorvels::TColorTable& table) noexcept;

// Calls write(range, sink) for runs of rows that together are all of
// `table`'s (none for a table without rows), and hands what they wrote to `out` in row order, so the output is
// the same whichever thread formats a run. Runs are formatted into buffers of
// their own, a few ahead of the one `out` is writing: the output is never held
// whole. A row whose line alone spans more than ChunkBytes (a hostile file's
// gigabyte comment, say) is a run of its own, written on the calling thread
// straight to `out`, in whatever pieces the format writes it.
//
// `write` is called from several threads at once and must only read `table`
// (whose code page was decided beforehand). `withLines`: each range says its
// first row's line. What `write` or `out` throws reaches the caller, after the
// other threads have stopped.
void WriteRowChunks(const Quorvels::TColorTable& table, bool withLines, const TRowChunkSplit& split,
                    TOutputSink& out, const std::function<void(const TRowRange&, TOutputSink&)>& write);

// The same for `count` runs of anything: write(run, sink) formats run after
// run on `threads` threads (>= 2) into buffers of their own, a few ahead of
// the one `out` is writing, which gets them in order; a run for which
// direct(run) holds is written on the calling thread straight to `out`.
// handed(run), when given, is called on the calling thread once the run is
// in `out`: what else the run made (kept in slot run % AheadFor(threads) of a
// ring of the caller's, which no later run takes before) may go out then.
void WriteRunsInOrder(std::size_t count, unsigned threads, TOutputSink& out,
                      const std::function<bool(std::size_t)>& direct,
                      const std::function<void(std::size_t, TOutputSink&)>& write,
                      const std::function<void(std::size_t)>& handed = {});

} // namespace Quorvels
