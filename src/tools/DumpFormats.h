// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "TError.h"
#include "RowChunks.h"
#include "TColorTable.h"
#include "TOutputSink.h"

// What the dump tool prints of a load, in each of its formats.

enum class TDumpFormat {
    Tsv,   // caption TAB swatch TAB texts..., bytes as in the file (the default)
    Csv,   // RFC 4180 with CR LF line ends, UTF-8, a header line
    Json,  // one object: file, encoding, colors, error
    Gpl,   // a GIMP palette of the rows with a swatch
    Count, // only the number of rows
};

// The format named `name` ("tsv", "csv", "json", "gpl"); false for any other name.
bool ParseDumpFormat(std::string_view name, TDumpFormat& format);

// The names ParseDumpFormat knows, for messages: "tsv, csv, json, gpl".
std::string DumpFormatNames();

// What a load left behind.
struct TDumpedLoad {
    // The file's name as the user gave it.
    std::string_view FileName;
    const Quorvels::TColorTable& Table;
    // The error that stopped the load at a line (InvalidFile, NotAnInteger),
    // if it did not run to its end.
    std::optional<Quorvels::TError> Error;
};

// Appends the load's rows in `format` to `out`. The error itself is not part
// of any format but json; it goes to standard error as the error box shows it.
// A large table's rows are formatted on several threads (RowChunks.h); the
// output is the same byte for byte.
void WriteRows(TDumpFormat format, const TDumpedLoad& load, TOutputSink& out);
// The same with the rows split as `split` says.
void WriteRows(TDumpFormat format, const TDumpedLoad& load, const TRowChunkSplit& split, TOutputSink& out);

// Loads file `name` and prints its rows in `format`. Returns the exit status
// (DumpStatus.h): a load that stops at a line prints the rows kept, then the
// error box's text on standard error; a file that cannot be read prints
// nothing but its message. Throws when the output cannot be written.
int DumpColorFile(std::string_view name, TDumpFormat format);
