// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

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

// What a load left behind.
struct TDumpedLoad {
    // The file's name as the user gave it.
    std::string_view FileName;
    const Quorvels::TColorTable& Table;
    // The message of the error that stopped the load; empty when it did not fail.
    std::string Error;
};

// Appends the load's rows in `format` to `out`. The error itself is not part
// of any format but json; it goes to standard error as the error box shows it.
void WriteRows(TDumpFormat format, const TDumpedLoad& load, TOutputSink& out);

// Loads file `name` and prints its rows in `format`. Returns the exit status:
// 0 loaded, 1 the load failed (the error box's text on standard error),
// 2 no such file.
int DumpColorFile(std::string_view name, TDumpFormat format);
