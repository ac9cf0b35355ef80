// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "TColorTable.h"
#include "TLargeBuffer.h"
#include "TFileBuffer.h"

namespace Quorvels {

// How a large colour section is cut on several threads: into slices of about
// SliceBytes, each moved on to where a line starts, taken in turns by Threads
// threads (the calling one among them). One thread walks the section as it is.
struct TLoadSplit {
    unsigned Threads = 1;
    std::size_t SliceBytes = 0;
};

// The loader's split for a colour section of `bytes` bytes: one thread below
// 1 MiB, where starting threads would cost more than they save (a real file
// has some 15 KB); above, the hardware's threads, at most 8, with 4 slices each
// so that a thread slowed by other work holds up little.
TLoadSplit DefaultLoadSplit(std::size_t bytes) noexcept;

// The first place at or after `pos` (> 0) where a line of `text` starts:
// behind an LF, or behind a CR that no LF follows; the text's end when none does.
std::size_t LineStartFrom(std::string_view text, std::size_t pos) noexcept;

// How many slices `split` cuts a section of `bytes` bytes into at most; a
// threaded load needs that many rows' room beyond the usual bound.
std::size_t SliceCount(std::size_t bytes, const TLoadSplit& split) noexcept;

// Cuts and converts the colour lines of `text` from `start` (where a line
// starts) on split.Threads threads, each slice with the same CutLine and
// ColorRow as the one-thread walk, and appends the rows that came out whole to
// `table` in file order, up to the first line "end" or the first line whose
// row did not come out whole. Returns where that failed line starts, or
// std::string_view::npos. `table` was Reset to `text` with SliceCount() rows'
// room beyond the usual bound.
std::size_t LoadSectionOnThreads(std::string_view text, std::size_t start, TColorTable& table,
                                 const TLoadSplit& split);

class TSliceQueue;

// The same cutting and converting for a large file while it is still being
// read: the reader tells it of each chunk, and the slices read so far are
// walked meanwhile, so that most of the work is done when the read ends.
// Finish() then adds the rest and fills the table.
class TPipelinedLoad final : public TReadObserver {
public:
    // Whether a file of `fileSize` bytes is worth it: from 1 MiB, as the
    // section split, up to 256 MiB, as the slots are reserved for the whole file.
    static bool Suits(std::uint64_t fileSize) noexcept;
    // The split it uses for such a file.
    static TLoadSplit SplitFor(std::uint64_t fileSize) noexcept;

    TPipelinedLoad(std::size_t fileSize, const TLoadSplit& split);
    ~TPipelinedLoad();
    TPipelinedLoad(const TPipelinedLoad&) = delete;
    TPipelinedLoad& operator=(const TPipelinedLoad&) = delete;

    void Read(const char* data, std::size_t used) noexcept override;
    void Release() noexcept override;

    // After the read of `lines`: empties `table` and appends the rows that came
    // out whole, as LoadSectionOnThreads does, and returns true; `failedLine` is
    // where the failed line starts, or std::string_view::npos. False, with
    // `lines` and `table` untouched, when no section was found during the read
    // or the bytes moved: then the load is done as usual.
    bool Finish(TFileBuffer& lines, TColorTable& table, std::size_t& failedLine);

private:
    bool FindSection(std::string_view text) noexcept;
    void Dispatch(std::string_view text) noexcept;

    TLoadSplit Split;
    std::size_t FileSize;
    TLargeBuffer SlotMemory;
    std::size_t SlotCapacity = 0;
    std::unique_ptr<TSliceQueue> Queue;
    const char* Data = nullptr;
    std::size_t TextBegin = 0; // 3 behind a byte-order mark
    bool Released = false;
    bool SectionFound = false;
    std::size_t SearchPos = 0;  // the next line to look at for "col"
    std::size_t ScannedTo = 0;  // no line break in [SearchPos, ScannedTo)
    std::size_t Dispatched = 0; // slices made up to here
    std::size_t DispatchScan = 0;
};

} // namespace Quorvels
