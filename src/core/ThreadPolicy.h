// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// When the work on a file and its colour section goes onto several threads, on how many,
// and in what pieces: the one rule for the read, the load, the check and the formats.
// Every count of threads here counts the calling thread among them.

#include <cstddef>

namespace Quorvels {

// Work on fewer bytes than this runs on the calling thread: a real file has
// some 15 KB, which starting threads would only slow.
inline constexpr std::size_t ThreadedFromBytes = std::size_t{1} << 20;
// Beyond eight threads the work waits on memory, not on the processors.
inline constexpr unsigned MaxThreads = 8;

// The load cuts its section into this many slices per thread, so that a
// thread slowed by other work holds up little.
inline constexpr unsigned LoadSlicesPerThread = 4;
// The check's slices: small, so that what a slice of a hostile file finds is
// held only briefly.
inline constexpr std::size_t CheckSliceBytes = std::size_t{128} << 10;
// The formats' runs of rows (and the nearest colour search's): small enough
// that the threads share the work evenly and little output waits in memory.
inline constexpr std::size_t RowRunBytes = std::size_t{32} << 10;
inline constexpr std::size_t RowRunRows = 1024;
// A file is read on the calling thread below this: up to here starting the
// others gains nothing (measured in a fresh process, the read and the load
// together; from 5 MiB on the threads win).
inline constexpr std::size_t ThreadedReadFromBytes = std::size_t{4} << 20;
// The pieces a file is read in, on several threads: a huge page each (the
// block they go to starts on one), so that no two threads fault on the same
// page; the first two pieces are half of one.
inline constexpr std::size_t ReadPieceBytes = std::size_t{2} << 20;
// Pieces done ahead of the one the caller takes next, per thread, where their
// results wait in memory (the check's findings, the formats' output): enough
// that a thread rarely waits for the caller, few enough that little is held.
inline constexpr unsigned AheadPerThread = 2;

// The items a run on `threads` threads does ahead (RunInOrder's `ahead`), and
// so the slots of its ring of results: AheadPerThread per thread; one thread
// needs one.
constexpr std::size_t AheadFor(unsigned threads) noexcept
{
    return threads > 1 ? std::size_t{threads} * AheadPerThread : 1;
}

// How many threads work on `bytes` bytes of a file's text, the bytes the work
// walks (the load and the check: from the line after "col" to the text's end;
// the formats: the rows' lines; the check's vehicle search: the whole text):
// 1 below ThreadedFromBytes; above, the processors the process may run on
// (its affinity), at most MaxThreads.
unsigned ThreadsFor(std::size_t bytes) noexcept;

// How a section is cut: into slices of about SliceBytes, each moved on to where
// a line starts, taken in turns by Threads threads. One thread walks it whole.
struct TLoadSplit {
    unsigned Threads = 1;
    std::size_t SliceBytes = 0;
};

// The load's split of a section of `sectionBytes` bytes: LoadSlicesPerThread
// slices for each of ThreadsFor() threads.
TLoadSplit LoadSplitFor(std::size_t sectionBytes) noexcept;
// The check's: slices of CheckSliceBytes on ThreadsFor() threads.
TLoadSplit CheckSplitFor(std::size_t sectionBytes) noexcept;
// The threads that read a file of `fileBytes` bytes in pieces of
// ReadPieceBytes: from ThreadedReadFromBytes on ThreadsFor()'s, else 1.
unsigned ReadThreadsFor(std::size_t fileBytes) noexcept;

} // namespace Quorvels
