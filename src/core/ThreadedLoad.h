// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "LineSlices.h"
#include "TColorTable.h"

namespace Quorvels {

// Cuts and converts the colour lines of `slices` (SliceLines, by the file's
// rule, from a line's start on) on `threads` threads (RunInOrder), each slice
// with the same CutLine and ColorRow as the one-thread walk, and appends the
// rows that came out whole to `table` in file order, up to the first line
// "end" or the first line whose row did not come out whole. Returns where that
// failed line starts, or std::string_view::npos. `table` was Reset to `text`
// with one row's room per slice beyond the usual bound.
std::size_t LoadSectionOnThreads(TPaddedText text, std::span<const TLineSlice> slices, TColorTable& table,
                                 unsigned threads);

} // namespace Quorvels
