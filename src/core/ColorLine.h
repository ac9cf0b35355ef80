#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "SysUtils.h"

namespace Quorvels {

// One line of the colour section: red "," green "," blue "#" comment.

// Colour value: red in bits 0-7, green in 8-15, blue in 16-23, composed from the
// converted components as they are (no range check, no masking). Unsigned
// arithmetic, so negative components are well defined.
constexpr std::uint32_t ComposeColor(std::int32_t red, std::int32_t green, std::int32_t blue) noexcept
{
    return static_cast<std::uint32_t>(red) | (static_cast<std::uint32_t>(green) << 8)
        | (static_cast<std::uint32_t>(blue) << 16);
}

// The results of the line's three searches: the first ",", the next "," behind
// it, and the first "#" behind that. 1-based; 0 when not found.
struct TSeparators {
    std::int64_t Comma1 = 0;
    std::int64_t Comma2 = 0;
    std::int64_t Hash = 0;
};

// The three searches with PosEx. A search that finds nothing yields 0, so the
// next one starts over at 1.
TSeparators FindSeparators(std::string_view line) noexcept;

// StrToInt for a text followed by at least 8 readable bytes (inside a
// TStringList's text, whose padding guarantees them): one to eight plain digits
// are converted without a branch per digit; anything else takes StrToInt's way.
inline bool ConvertPadded(std::string_view s, std::int32_t& value) noexcept
{
    if constexpr (std::endian::native == std::endian::little) {
        // Each byte becomes its digit's value (0-9 for digits only). The bytes
        // past the text are shifted out and zeros, leading zero digits, shifted
        // in; then pairs, quads and octets of digits are summed in place.
        const std::size_t length = s.size();
        if (length - 1 < 4) {
            std::uint32_t bytes;
            std::memcpy(&bytes, s.data(), 4);
            std::uint32_t digits = (bytes ^ 0x30303030u) << ((4 - length) * 8);
            if ((((digits + 0x76767676u) | digits) & 0x80808080u) == 0) {
                digits = (digits * 10 + (digits >> 8)) & 0x00FF00FFu;
                value = static_cast<std::int32_t>((digits * 100 + (digits >> 16)) & 0xFFFFu);
                return true;
            }
        } else if (length - 1 < 8) {
            std::uint64_t bytes;
            std::memcpy(&bytes, s.data(), 8);
            std::uint64_t digits = (bytes ^ 0x3030303030303030u) << ((8 - length) * 8);
            if ((((digits + 0x7676767676767676u) | digits) & 0x8080808080808080u) == 0) {
                digits = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FFu;
                digits = (digits * 100 + (digits >> 16)) & 0x0000FFFF0000FFFFu;
                value = static_cast<std::int32_t>((digits * 10000 + (digits >> 32)) & 0xFFFFFFFFu);
                return true;
            }
        }
    }
    return TryStrToInt(s, value);
}

// A row of the list: its column texts (red, green, blue, comment; fewer when
// the line was invalid), whether its image index is set, and its swatch.
struct TColorRow {
    static constexpr int MaxTexts = 4;
    std::string_view Texts[MaxTexts];
    int TextCount = 0;
    bool HasImageIndex = false;
    bool HasSwatch = false;
    std::uint32_t Swatch = 0;
    // The first of red, green and blue that did not convert, or -1.
    int FailedText = -1;
};

// The row a colour line (trimmed, not empty, not starting with "#") makes:
// the texts cut at the separators, then, with at least three texts, the image
// index and red, green and blue converted into the swatch's colour value.
// Precondition: `line` lies in a TStringList's text, whose padding lets the
// conversion read 8 bytes at any text.
TColorRow SplitColorLine(std::string_view line, const TSeparators& sep) noexcept;

} // namespace Quorvels
