#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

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
// costs a fixed 28 bytes whatever its texts: the offset of its first text and
// 16-bit positions of the texts behind it (rows of lines longer than 64 KiB keep
// full offsets on the side). The rows sit in one block reserved for the most
// rows the text can hold; only the pages written become resident, so growing
// never copies and never holds two copies at once.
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
        if (r.Wide) {
            const TRowTexts& w = WideRows[r.First];
            return {TextView.data() + w.Start[index], w.Length[index]};
        }
        return {TextView.data() + r.First + r.Offset[index], r.Length[index]};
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

    // A row as the loader builds it: its texts as offsets into the table's text.
    struct TRowTexts {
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
    void AppendRow(const TRowTexts& row, bool withSwatch)
    {
        if (Rows == Capacity) Grow();
        TRow& stored = At(Rows);
        stored.First = row.Start[0];
        stored.Swatch = row.Swatch;
        stored.TextCount = row.TextCount;
        stored.HasImageIndex = row.HasImageIndex;
        stored.Wide = false;
        // The first text starts the trimmed line, so the others lie behind it.
        for (int i = 0; i < MaxTexts; ++i) {
            const std::uint32_t offset = row.Start[i] - row.Start[0];
            stored.Offset[i] = static_cast<std::uint16_t>(offset);
            stored.Length[i] = static_cast<std::uint16_t>(row.Length[i]);
            if (i < row.TextCount && (offset > 0xFFFF || row.Length[i] > 0xFFFF || row.Start[i] < row.Start[0]))
                stored.Wide = true;
        }
        if (stored.Wide) AppendWide(stored, row);
        ++Rows;
        if (withSwatch) ++Swatches;
    }

private:
    struct TRow {
        std::uint32_t First; // the first text's offset; for a wide row, its index in WideRows
        std::uint16_t Offset[MaxTexts];
        std::uint16_t Length[MaxTexts];
        std::uint32_t Swatch;
        std::uint8_t TextCount;
        bool HasImageIndex;
        bool Wide;
    };
    static_assert(sizeof(TRow) == 28);

    const TRow& At(std::size_t row) const noexcept { return reinterpret_cast<const TRow*>(RowMemory.Data())[row]; }
    TRow& At(std::size_t row) noexcept { return reinterpret_cast<TRow*>(RowMemory.Data())[row]; }
    void Grow();
    void AppendWide(TRow& stored, const TRowTexts& row);

    TLargeBuffer Buffer;
    std::string_view TextView;
    TLargeBuffer RowMemory;
    std::vector<TRowTexts> WideRows;
    std::size_t Capacity = 0;
    std::size_t Rows = 0;
    std::size_t Swatches = 0;
};

} // namespace Quorvels
