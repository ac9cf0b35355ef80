// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "TError.h"
#include "RowChunks.h"
#include "TColorTable.h"
#include "TOutputSink.h"

namespace Quorvels {

// What the dump tool prints of a load, in each of its formats (the table of
// them is DumpRegistry.cpp).

// What a load left behind.
struct TDumpedLoad {
    // The file's name as the user gave it.
    std::string_view FileName;
    const Quorvels::TColorTable& Table;
    // The error that stopped the load at a line (InvalidFile, NotAnInteger),
    // if it did not run to its end.
    std::optional<Quorvels::TError> Error;
};

// A colour format: appends the load's rows to `out`. The error itself is not
// part of any format but json; it goes to standard error as the error box
// shows it. A large table's rows are formatted on several threads as `split`
// says (RowChunks.h); the output is the same byte for byte.
using TColorWriter = void (*)(const TDumpedLoad& load, const TRowChunkSplit& split, TOutputSink& out);

// number TAB swatch TAB texts..., bytes as in the file (the default)
void WriteTsvColors(const TDumpedLoad& load, const TRowChunkSplit& split, TOutputSink& out);
// RFC 4180 with CR LF line ends, UTF-8, a header line
void WriteCsvColors(const TDumpedLoad& load, const TRowChunkSplit& split, TOutputSink& out);
// one object: file, encoding, colors, error
void WriteJsonColors(const TDumpedLoad& load, const TRowChunkSplit& split, TOutputSink& out);
// a GIMP palette of the rows with a swatch
void WriteGplColors(const TDumpedLoad& load, const TRowChunkSplit& split, TOutputSink& out);
// The head of a GIMP palette named after `fileName`, and one colour of it,
// named by its comment (its "#" and control characters left out) or its number.
void AppendGplHead(std::string& out, std::string_view fileName);
void AppendGplColor(TOutputSink& out, std::uint32_t color, std::string_view comment, std::size_t number,
                    const Quorvels::TTextCodec& codec);
// only the number of rows
void WriteColorCount(const TDumpedLoad& load, const TRowChunkSplit& split, TOutputSink& out);

// Loads file `name` ("-": standard input) and prints its rows with `write`.
// Returns the exit status (DumpStatus.h): a load that stops at a line prints
// the rows kept, then the error box's text on standard error; a file that
// cannot be read prints nothing but its message. Throws when the output
// cannot be written.
int DumpColorFile(std::string_view name, TColorWriter write);
// The same with the load handed to `write`, for a mode that prints what it
// finds in the rows rather than the rows.
int DumpLoadedFile(std::string_view name, const std::function<void(const TDumpedLoad&, TOutputSink&)>& write);

} // namespace Quorvels
