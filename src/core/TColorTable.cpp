#include "TColorTable.h"

#include <cstring>

#include "SysUtils.h"
#include "TStringList.h"

namespace Quorvels {

TColorRow TColorTable::Row(std::size_t row) const noexcept
{
    if (HasFailedRow && row + 1 == Rows) return FailedRow;
    const std::string_view trimmed = Line(row);
    return SplitColorLine(trimmed, FindSeparators(trimmed));
}

std::string_view TColorTable::Line(std::size_t row) const noexcept
{
    if (HasFailedRow && row + 1 == Rows) return FailedLine;
    const std::uint32_t start = reinterpret_cast<const std::uint32_t*>(LineMemory.Data())[row];
    const char* line = TextView.data() + start;
    const char* brk = FindLineBreak(line, TextView.data() + TextView.size());
    // The offset is that of the trimmed line, so only its end needs trimming.
    return Trim(std::string_view(line, static_cast<std::size_t>(brk - line)));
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
    Buffer = std::move(buffer);
    TextView = text;
    LineMemory = TLargeBuffer(maxRows * sizeof(std::uint32_t));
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
    FailedRow = {};
    FailedLine = {};
    HasFailedRow = false;
    TextCodec = {};
    CodecKnown = false;
}

void TColorTable::AppendFailedRow(const TColorRow& row, std::string_view line)
{
    if (Rows == Capacity) Grow();
    FailedRow = row;
    FailedLine = line;
    HasFailedRow = true;
    ++Rows;
}

void TColorTable::Grow()
{
    const std::size_t capacity = Capacity < 64 ? 64 : Capacity * 2;
    TLargeBuffer bigger(capacity * sizeof(std::uint32_t));
    if (Rows > 0) std::memcpy(bigger.Data(), LineMemory.Data(), Rows * sizeof(std::uint32_t));
    LineMemory = std::move(bigger);
    Capacity = capacity;
}

} // namespace Quorvels
