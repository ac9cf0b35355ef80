// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// The dump tool's formats written in runs of rows on several threads against
// the same formats written on one thread: the same bytes. Used by the tests
// and the fuzz target, with runs forced small so that every row can start
// one, and long rows (written straight to the output) come up among the rest.
// Needs the dump tool's library.

#include <optional>
#include <string>
#include <string_view>

#include "ColorLoader.h"
#include "DumpRegistry.h"
#include "TError.h"

namespace ChunkedWriteCheck {

// The output of `format` for the load of `bytes`, written as `split` says.
inline std::string Written(const Quorvels::TOutputFormat& format, const Quorvels::TDumpedLoad& load, const Quorvels::TRowChunkSplit& split)
{
    Quorvels::TOutputSink out; // gathers all
    std::get<Quorvels::TColorWriter>(format.Writer)(load, split, out);
    return out.Text;
}

// Loads `bytes` into `table`; the error that stopped the load, if any.
inline std::optional<Quorvels::TError> Load(std::string_view bytes, Quorvels::TColorTable& table)
{
    Quorvels::TFileBuffer lines;
    lines.SetText(bytes);
    try {
        Quorvels::LoadColorLines(lines, table);
    } catch (const Quorvels::TError& error) {
        return error;
    }
    return std::nullopt;
}

// The format of the first difference, or "" when every format agrees.
inline std::string Disagreement(std::string_view bytes, const Quorvels::TRowChunkSplit& split)
{
    Quorvels::TColorTable table;
    const Quorvels::TDumpedLoad load{"chunks.dat", table, Load(bytes, table)};
    for (const Quorvels::TOutputFormat* format : Quorvels::OutputFormats(Quorvels::TDumpMode::Colors))
        if (Written(*format, load, Quorvels::TRowChunkSplit{}) != Written(*format, load, split)) return std::string(format->Name);
    return {};
}

} // namespace ChunkedWriteCheck
