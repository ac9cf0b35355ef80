#include "TColorTable.h"

#include <cstring>

#include "Exception.h"

namespace Quorvels {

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

} // namespace Quorvels
