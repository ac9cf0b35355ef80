// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TColorTable.h"

#include <algorithm>
#include <cstring>
#include <new>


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
    if (!r.HasColorTexts || !r.HasSwatch) return false;
    color = r.Swatch;
    return true;
}

const TSectionIndex& TColorTable::Sections() const
{
    // The rows' lines hold no "end": the section's is searched for behind them.
    const std::size_t rowsEnd = Rows > 0 ? static_cast<std::size_t>(LastLineEnd - LoadedFile.Text().data()) : 0;
    return LoadedFile.Sections(rowsEnd);
}

const TTextCodec& TColorTable::Codec() const
{
    (void)Sections();
    return LoadedFile.Codec();
}

const TVehicleTable& TColorTable::Vehicles() const
{
    (void)Sections();
    return LoadedFile.Vehicles();
}

void TColorTable::Reset(TLoadedFile file, std::size_t maxRows)
{
    Clear();
    LineMemory = TLargeBuffer(maxRows * sizeof(std::uint32_t));
    LoadedFile = std::move(file);
    TextView = LoadedFile.Text();
    Capacity = maxRows;
}

void TColorTable::Clear() noexcept
{
    // The old rows' memory goes first, so a reload never holds two tables.
    LineMemory = TLargeBuffer();
    LoadedFile = TLoadedFile();
    TextView = {};
    Capacity = 0;
    Rows = 0;
    LastLineEnd = nullptr;
    FailedRow = {};
    FailedLine = {};
    HasFailedRow = false;
    HoldsChecked = true;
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
    const TPaddedText text = LoadedFile.Text();
    const std::size_t rowsEnd = Rows > 0 ? static_cast<std::size_t>(LastLineEnd - text.data()) : 0;
    HoldsChecked = LoadedFile.IsWhole();
    try {
        // Settled while the whole text is there: the index, and the code page
        // when the rows do not hold every colour line.
        const TSectionIndex& sections = Sections();
        if (HasFailedRow || Rows == 0) (void)LoadedFile.Codec();
        // The colour lines up to the section's "end", behind a failed load's
        // last row too, number the colours the vehicles name.
        std::size_t keep = rowsEnd;
        if (sections.HasVehicleSections())
            keep = std::max({keep, sections.VehicleEnd(), sections.HasColorSection() ? sections.ColorEnd() : 0});
        // A check of the same load reads all of the text: the game's reading
        // (CheckFile's) takes every line, so a load that keeps it keeps the whole.
        if (KeepsCheckedText) keep = text.size();
        LoadedFile.Shrink(keep);
        HoldsChecked = LoadedFile.IsWhole();
    } catch (const std::bad_alloc&) {
        // The text stays whole, for what is settled later.
    }
    // The rows are cut again from their lines, which now end with the text; the
    // padding behind it stays readable for the scanner.
    if (Rows == 0) {
        LineMemory = TLargeBuffer();
        TextView = {};
        Capacity = 0;
        return;
    }
    TextView = text.Prefix(rowsEnd);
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
