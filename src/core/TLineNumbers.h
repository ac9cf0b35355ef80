// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <string_view>

#include "LineBreaks.h"
#include "TColorTable.h"

namespace Quorvels {

// The 1-based line of the file each row of a table was made from. The table
// keeps no line numbers (they would cost as much memory as its rows), so they
// are counted from the file's text by its line rules: CR, LF or CR LF end a
// line. Counting goes on from the row asked for last, in either direction, so
// walking the rows in order costs one pass over the text.
class TLineNumbers {
public:
    explicit TLineNumbers(const TColorTable& table) noexcept : Table(table) {}
    // Counting on from row `row` (< RowCount()), known to be on line `line`.
    TLineNumbers(const TColorTable& table, std::size_t row, std::size_t line) noexcept
        : Table(table), Offset(table.LineStart(row)), LineNumber(line)
    {
    }

    // The line of row `row` (< RowCount()).
    std::size_t Line(std::size_t row) noexcept;

    // Forgets what was counted; call it whenever the table was loaded again.
    void Reset() noexcept;

private:
    const TColorTable& Table;
    std::size_t Offset = 0;
    std::size_t LineNumber = 1;
};

} // namespace Quorvels
