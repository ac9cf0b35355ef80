#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "TLargeBuffer.h"

namespace Quorvels {

// Colour value: red in bits 0-7, green in 8-15, blue in 16-23, composed from the
// converted components as they are (no range check, no masking). Unsigned
// arithmetic, so negative components are well defined.
constexpr std::uint32_t ComposeColor(std::int32_t red, std::int32_t green, std::int32_t blue) noexcept
{
    return static_cast<std::uint32_t>(red) | (static_cast<std::uint32_t>(green) << 8)
        | (static_cast<std::uint32_t>(blue) << 16);
}

// The rows of a load and their swatches. Row i's caption is i; its column texts
// are, in order, red, green, blue and the comment (a row left by a failed load
// may have fewer). Swatch i belongs to row i; a swatch is its colour value.
//
// Texts are views into the loaded file's buffer, which the table owns, so a row
// costs a fixed 40 bytes whatever its texts. The rows sit in one block reserved
// for the most rows the text can hold; only the pages written become resident,
// so growing never copies and never holds two copies at once.
class TColorTable {
public:
    static constexpr int MaxTexts = 4;

    std::size_t RowCount() const noexcept { return Rows; }
    int TextCount(std::size_t row) const noexcept { return At(row).TextCount; }
    // Column text `index` (0 red, 1 green, 2 blue, 3 comment); "" past TextCount.
    std::string_view Text(std::size_t row, int index) const noexcept
    {
        const TRow& r = At(row);
        if (index < 0 || index >= r.TextCount) return {};
        return {TextView.data() + r.Start[index], r.Length[index]};
    }
    // Set once the row passed the text-count check; the image index is then the row number.
    bool HasImageIndex(std::size_t row) const noexcept { return At(row).HasImageIndex; }

    std::size_t SwatchCount() const noexcept { return Swatches; }
    std::uint32_t Swatch(std::size_t index) const noexcept { return At(index).Swatch; }
    // The colour of the swatch the row's image index names, if it has one.
    bool RowSwatch(std::size_t row, std::uint32_t& color) const noexcept
    {
        if (row >= Rows || !At(row).HasImageIndex || row >= Swatches) return false;
        color = At(row).Swatch;
        return true;
    }

    // Empties rows and swatches and makes `text` (inside `buffer`) the bytes the
    // following rows' texts point into; room is reserved for `maxRows` rows.
    void Reset(TLargeBuffer buffer, std::string_view text, std::size_t maxRows);
    void Clear() noexcept;

    // One row as stored: its texts as offsets into the table's text.
    struct TRow {
        std::uint32_t Start[MaxTexts];
        std::uint32_t Length[MaxTexts];
        std::uint32_t Swatch;
        std::uint8_t TextCount;
        bool HasImageIndex;
    };

    // The start of the text the rows' offsets count from.
    const char* TextData() const noexcept { return TextView.data(); }

    // Appends a row (built by the caller, so that filling it in costs no stores
    // into the table); with `withSwatch`, also the swatch of that row, whose
    // colour is row.Swatch. Only a table's last row may lack a swatch. Throws
    // Exception when memory runs out.
    void AppendRow(const TRow& row, bool withSwatch)
    {
        if (Rows == Capacity) Grow();
        At(Rows++) = row;
        if (withSwatch) ++Swatches;
    }

private:
    const TRow& At(std::size_t row) const noexcept { return reinterpret_cast<const TRow*>(RowMemory.Data())[row]; }
    TRow& At(std::size_t row) noexcept { return reinterpret_cast<TRow*>(RowMemory.Data())[row]; }
    void Grow();

    TLargeBuffer Buffer;
    std::string_view TextView;
    TLargeBuffer RowMemory;
    std::size_t Capacity = 0;
    std::size_t Rows = 0;
    std::size_t Swatches = 0;
};

} // namespace Quorvels
