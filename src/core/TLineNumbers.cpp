// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TLineNumbers.h"

namespace Quorvels {

std::size_t TLineNumbers::Line(std::size_t row) noexcept
{
    const TPaddedText text = Table.SourceText();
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
