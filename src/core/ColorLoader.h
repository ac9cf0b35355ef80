// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>

#include "TColorTable.h"
#include "TFileBuffer.h"
#include "ThreadPolicy.h"

namespace Quorvels {

// Loads the colour file `name` into `table`, as the window's reload does:
// - no regular file under the name: returns false, the table is untouched;
// - the file cannot be read: throws (CannotOpen, OutOfMemory), the table is untouched;
// - otherwise the table is emptied and filled with the rows of the colour
//   section, from the line after the first "col" line up to the next "end" line;
//   an invalid line throws (InvalidFile, NotAnInteger with the table's code
//   page; with the file's full path and the line at fault) and leaves the rows
//   added before it, and the offending row with the texts split off so far.
// With TExtent::Whole the file is read whole and kept so (a NUL ends its
// text, not the read): table.File().Game() then reads it as a game does.
[[nodiscard]] bool LoadColorFile(const std::filesystem::path& name, TColorTable& table,
                                 TFileBuffer::TExtent extent = TFileBuffer::TExtent::UpToNul);

// The part of LoadColorFile after the file was read: takes over the lines'
// buffer, empties the table and fills it. A large colour section is cut on
// several threads (ThreadedLoad.h), with the same rows and the same error.
void LoadColorLines(TFileBuffer& lines, TColorTable& table);
// The same with the section cut as `split` says, or as LoadColorLines above
// chooses when it is null: tests compare small slices with the one-thread walk.
void LoadColorLines(TFileBuffer& lines, TColorTable& table, const TLoadSplit* split);

} // namespace Quorvels
