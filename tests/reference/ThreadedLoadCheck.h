// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// The load cut on several threads against the one-thread walk of the same
// bytes: the same rows with the same texts and swatches, the
// same kept text and the same message. Used by the tests and the fuzz target,
// with slices forced small so that every line can lie on a slice's edge.

#include <string>
#include <string_view>

#include "ColorLoader.h"
#include "TError.h"

namespace ThreadedLoadCheck {

// What a failed load tells: its message and the line at fault.
inline std::string Outcome(const Quorvels::TError& e)
{
    return Quorvels::ErrorMessage(e) + " (line " + std::to_string(e.Line) + ")";
}

// Loads `bytes` as `split` says into `table`; its Outcome, "" on success.
inline std::string Load(std::string_view bytes, Quorvels::TColorTable& table, const Quorvels::TLoadSplit& split)
{
    Quorvels::TFileBuffer lines;
    lines.SetText(bytes);
    try {
        Quorvels::LoadColorLines(lines, table, &split);
    } catch (const Quorvels::TError& e) {
        return Outcome(e);
    }
    return {};
}

inline bool SameRows(const Quorvels::TColorTable& a, const Quorvels::TColorTable& b)
{
    if (a.RowCount() != b.RowCount() || a.SwatchCount() != b.SwatchCount()
        || std::string_view(a.SourceText()) != std::string_view(b.SourceText()))
        return false;
    for (std::size_t row = 0; row < a.RowCount(); ++row) {
        const Quorvels::TColorRow x = a.Row(row);
        const Quorvels::TColorRow y = b.Row(row);
        if (x.TextCount != y.TextCount || x.HasColorTexts != y.HasColorTexts || x.HasSwatch != y.HasSwatch
            || x.Swatch != y.Swatch || x.FailedText != y.FailedText || a.Line(row) != b.Line(row))
            return false;
        for (int t = 0; t < x.TextCount; ++t)
            if (x.Texts[t] != y.Texts[t]) return false;
    }
    return true;
}

// True when `threads` threads with slices of `sliceBytes` load `bytes` as one thread does.
inline bool Agrees(std::string_view bytes, unsigned threads, std::size_t sliceBytes)
{
    Quorvels::TColorTable oneThread;
    Quorvels::TColorTable threaded;
    const std::string oneThreadMessage = Load(bytes, oneThread, Quorvels::TLoadSplit{1, 0});
    const std::string threadedMessage = Load(bytes, threaded, Quorvels::TLoadSplit{threads, sliceBytes});
    return oneThreadMessage == threadedMessage && SameRows(oneThread, threaded);
}

} // namespace ThreadedLoadCheck
