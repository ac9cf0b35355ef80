#include "TColorTable.h"

#include <cstring>
#include <new>

#include "Exception.h"

namespace Quorvels {

static_assert(sizeof(TColorTable::TRowTexts) == 40);

void TColorTable::Reset(TLargeBuffer buffer, std::string_view text, std::size_t maxRows)
{
    Clear();
    Buffer = std::move(buffer);
    TextView = text;
    RowMemory = TLargeBuffer(maxRows * sizeof(TRow));
    Capacity = maxRows;
}

void TColorTable::Clear() noexcept
{
    // The old rows' memory goes first, so a reload never holds two tables.
    RowMemory = TLargeBuffer();
    WideRows = {};
    Buffer = TLargeBuffer();
    TextView = {};
    Capacity = 0;
    Rows = 0;
    Swatches = 0;
}

void TColorTable::Grow()
{
    const std::size_t capacity = Capacity < 64 ? 64 : Capacity * 2;
    TLargeBuffer bigger(capacity * sizeof(TRow));
    if (Rows > 0) std::memcpy(bigger.Data(), RowMemory.Data(), Rows * sizeof(TRow));
    RowMemory = std::move(bigger);
    Capacity = capacity;
}

void TColorTable::AppendWide(TRow& stored, const TRowTexts& row)
{
    try {
        WideRows.push_back(row);
    } catch (const std::bad_alloc&) {
        throw Exception(OutOfMemoryMessage);
    }
    stored.First = static_cast<std::uint32_t>(WideRows.size() - 1);
}

} // namespace Quorvels
