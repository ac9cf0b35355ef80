// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TColorTable.h"

#include <cstring>

#include "TFileBuffer.h"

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

const TVehicleTable& TColorTable::Vehicles() const
{
    if (!VehiclesKnown) {
        VehicleData = HasVehicleSections ? TVehicleTable::Read(VehicleText) : TVehicleTable();
        VehiclesKnown = true;
    }
    return VehicleData;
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
    VehicleText = {};
    HasVehicleSections = false;
    VehicleData = TVehicleTable();
    VehiclesKnown = false;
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
    // Where the vehicle sections lie is found now, while the text is whole;
    // their lines are read only when asked for. The lines in front of the
    // colour section are walked (a few in a usual file); behind its rows only
    // the lines "end" and "car"/"car4" are looked for.
    const char* const data = TextView.data();
    const char* keepEnd = Rows > 0 ? LastLineEnd : data;
    const auto note = [&](TLineRole role, const TLineCut& cut, std::size_t) {
        if (role == TLineRole::VehicleStart || role == TLineRole::VehicleLine || role == TLineRole::VehicleEnd) {
            HasVehicleSections = true;
            if (cut.Line + cut.Length > keepEnd) keepEnd = cut.Line + cut.Length;
        }
        return Rows == 0 || role != TLineRole::ColorStart;
    };
    TSectionWalker head;
    WalkSections(TextView, head, note);
    if (Rows > 0) {
        // The colour lines up to the section's "end", behind a failed load's
        // last row too, number the colours the vehicles name.
        TKeywordLine end{TextView.size(), TextView.size()};
        FindKeywordLine(TextView, static_cast<std::size_t>(LastLineEnd - data), "end", end);
        const char* colorEnd = data + end.Start;
        TKeywordLine car{};
        for (std::size_t pos = end.Next; FindKeywordLine(TextView, pos, "car", car);) {
            HasVehicleSections = true;
            end = {TextView.size(), TextView.size()};
            FindKeywordLine(TextView, car.Next, "end", end);
            keepEnd = data + end.Start;
            pos = end.Next;
        }
        if (HasVehicleSections && colorEnd > keepEnd) keepEnd = colorEnd;
    }
    if (HasVehicleSections) VehicleText = std::string_view(data, static_cast<std::size_t>(keepEnd - data));

    if (Rows == 0) {
        LineMemory = TLargeBuffer();
        TextView = {};
        Capacity = 0;
        if (HasVehicleSections)
            Buffer.Shrink(static_cast<std::size_t>(keepEnd - Buffer.Data()) + TFileBuffer::Padding);
        else
            Buffer = TLargeBuffer();
        return;
    }
    // The rows are cut again from their lines, which now end with the text; the
    // padding behind it stays readable for the scanner.
    TextView = std::string_view(TextView.data(), static_cast<std::size_t>(LastLineEnd - TextView.data()));
    Buffer.Shrink(static_cast<std::size_t>(keepEnd - Buffer.Data()) + TFileBuffer::Padding);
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
