// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TColorTable.h"

#include <cstring>

#include "TStringList.h"

namespace Quorvels {

TColorRow TColorTable::Row(std::size_t row) const noexcept
{
    if (HasFailedRow && row + 1 == Rows) return FailedRow;
    return ColorRow(CutLine(TextView, Offset(row)));
}

std::string_view TColorTable::Line(std::size_t row) const noexcept
{
    if (HasFailedRow && row + 1 == Rows) return FailedLine;
    return CutLine(TextView, Offset(row)).Trimmed();
}

std::string_view TColorTable::Text(std::size_t row, int index) const noexcept
{
    const TColorRow r = Row(row);
    if (index < 0 || index >= r.TextCount) return {};
    return r.Texts[index];
}

bool TColorTable::RowSwatch(std::size_t row, std::uint32_t& color) const noexcept
{
    if (row >= Rows) return false;
    const TColorRow r = Row(row);
    if (!r.HasImageIndex || !r.HasSwatch) return false;
    color = r.Swatch;
    return true;
}

const TTextCodec& TColorTable::Codec() const
{
    if (!CodecKnown) {
        // The bytes from the first row's line to the end of the last row's line
        // (a failed last row may have no texts to find its line by).
        std::string_view section;
        if (Rows > 0) {
            const char* first = Line(0).data();
            const std::string_view last = Line(Rows - 1);
            section = std::string_view(first, static_cast<std::size_t>(last.data() + last.size() - first));
        }
        TextCodec = TTextCodec::Detect(section);
        CodecKnown = true;
    }
    return TextCodec;
}

void TColorTable::Reset(TLargeBuffer buffer, std::string_view text, std::size_t maxRows)
{
    Clear();
    TLargeBuffer rowSlots(maxRows * sizeof(std::uint32_t));
    Reset(std::move(buffer), text, std::move(rowSlots), maxRows);
}

void TColorTable::Reset(TLargeBuffer buffer, std::string_view text, TLargeBuffer rowSlots, std::size_t maxRows) noexcept
{
    Clear();
    Buffer = std::move(buffer);
    TextView = text;
    LineMemory = std::move(rowSlots);
    Capacity = maxRows;
}

void TColorTable::Clear() noexcept
{
    // The old rows' memory goes first, so a reload never holds two tables.
    LineMemory = TLargeBuffer();
    Buffer = TLargeBuffer();
    TextView = {};
    Capacity = 0;
    Rows = 0;
    LastLineEnd = nullptr;
    FailedRow = {};
    FailedLine = {};
    HasFailedRow = false;
    TextCodec = {};
    CodecKnown = false;
}

void TColorTable::AppendSlotRows(std::size_t from, std::size_t count, const char* lastLineEnd) noexcept
{
    if (count == 0) return;
    // Where no line was skipped before them, the slots are in place already.
    if (from != Rows) std::memmove(RowSlots() + Rows, RowSlots() + from, count * sizeof(std::uint32_t));
    Rows += count;
    LastLineEnd = lastLineEnd;
}

void TColorTable::AppendFailedRow(const TLineCut& line, const TColorRow& row)
{
    if (Rows == Capacity) Grow();
    FailedRow = row;
    FailedLine = line.Trimmed();
    HasFailedRow = true;
    LastLineEnd = line.Line + line.Tail;
    ++Rows;
}

void TColorTable::ReleaseUnused() noexcept
{
    if (Rows == 0) {
        Buffer = TLargeBuffer();
        LineMemory = TLargeBuffer();
        TextView = {};
        Capacity = 0;
        return;
    }
    // The rows are cut again from their lines, which now end with the text; the
    // padding behind it stays readable for the scanner.
    TextView = std::string_view(TextView.data(), static_cast<std::size_t>(LastLineEnd - TextView.data()));
    Buffer.Shrink(static_cast<std::size_t>(LastLineEnd - Buffer.Data()) + TStringList::Padding);
    LineMemory.Shrink(Rows * sizeof(std::uint32_t));
    Capacity = Rows;
}

void TColorTable::Grow()
{
    // Not taken during a load, whose bound holds every row; a wrong bound
    // costs a copy here rather than memory outside the block.
    const std::size_t capacity = Capacity < 64 ? 64 : Capacity * 2;
    TLargeBuffer bigger(capacity * sizeof(std::uint32_t));
    if (Rows > 0) std::memcpy(bigger.Data(), LineMemory.Data(), Rows * sizeof(std::uint32_t));
    LineMemory = std::move(bigger);
    Capacity = capacity;
}

} // namespace Quorvels
