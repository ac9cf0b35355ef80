// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <string_view>

#include "TColorTable.h"
#include "ThreadPolicy.h"

namespace Quorvels {

// The first place at or after `pos` (> 0) where a line of `text` starts:
// behind an LF, or behind a CR that no LF follows; the text's end when none does.
std::size_t LineStartFrom(std::string_view text, std::size_t pos) noexcept;

// How many slices `split` cuts a section of `bytes` bytes into at most; a
// threaded load needs that many rows' room beyond the usual bound.
std::size_t SliceCount(std::size_t bytes, const TLoadSplit& split) noexcept;

// Cuts and converts the colour lines of `text` from `start` (where a line
// starts) on split.Threads threads (RunInOrder), each slice with the same
// CutLine and ColorRow as the one-thread walk, and appends the rows that came
// out whole to `table` in file order, up to the first line "end" or the first
// line whose row did not come out whole. Returns where that failed line
// starts, or std::string_view::npos. `table` was Reset to `text` with
// SliceCount() rows' room beyond the usual bound.
std::size_t LoadSectionOnThreads(TPaddedText text, std::size_t start, TColorTable& table,
                                 const TLoadSplit& split);

} // namespace Quorvels
