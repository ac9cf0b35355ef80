// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TLineNumbers.h"

#include "ColorLine.h"

namespace Quorvels {

std::size_t CountLineBreaks(std::string_view text, std::size_t from, std::size_t to) noexcept
{
    // Lines are found as the load finds them, so both agree on every line end.
    std::size_t breaks = 0;
    for (std::size_t pos = from; pos < to; ++breaks) {
        const TLineCut cut = CutLine(text, pos);
        if (pos + cut.Length >= to) break; // no line end before `to`
        pos = cut.Next;
    }
    return breaks;
}

std::size_t TLineNumbers::Line(std::size_t row) noexcept
{
    const std::string_view text = Table.SourceText();
    // Every row's line lies in the text and starts with a byte above code 32,
    // so its start never splits a CR LF pair.
    const std::size_t offset = Table.LineStart(row);
    if (offset >= Offset)
        LineNumber += CountLineBreaks(text, Offset, offset);
    else
        LineNumber -= CountLineBreaks(text, offset, Offset);
    Offset = offset;
    return LineNumber;
}

void TLineNumbers::Reset() noexcept
{
    Offset = 0;
    LineNumber = 1;
}

} // namespace Quorvels
