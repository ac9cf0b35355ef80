// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// The grammar of the colour section, once: how a line of the text is found and
// cut into a row, and how the section's lines are walked. The loader, the
// table's rows and the check all go through CutLine, ColorRow and
// WalkColorLines; where the section lies is found once per file, by
// TSectionIndex (TSectionIndex.h).
//
// A colour line is red "," green "," blue "#" comment. The three searches are
// the first ",", the next "," behind it, and the first "#" behind that; a
// search that finds nothing yields 0, so the next one starts over at the
// line's start. That decides the odd shapes: with one "," blue is all before
// the first "#", the "," included; without a second "," there is no green.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "Simd.h"
#include "Strings.h"
#include "TPaddedText.h"

namespace Quorvels {

// Colour value: red in bits 0-7, green in 8-15, blue in 16-23, composed from the
// converted components as they are (no range check, no masking). Unsigned
// arithmetic, so negative components are well defined.
constexpr std::uint32_t ComposeColor(std::int32_t red, std::int32_t green, std::int32_t blue) noexcept
{
    return static_cast<std::uint32_t>(red) | (static_cast<std::uint32_t>(green) << 8)
        | (static_cast<std::uint32_t>(blue) << 16);
}

// "#rrggbb", the hex code of the colour value's low 24 bits, in lower case:
// written at `at` (HexCodeLength bytes), returning its end, or appended.
constexpr std::size_t HexCodeLength = 7;

inline char* WriteHexCode(char* at, std::uint32_t color) noexcept
{
    *at++ = '#';
    for (const std::uint32_t shift : {0u, 8u, 16u}) {
        *at++ = HexDigits[(color >> (shift + 4)) & 0xFu];
        *at++ = HexDigits[(color >> shift) & 0xFu];
    }
    return at;
}

inline void AppendHexCode(std::string& out, std::uint32_t color)
{
    char code[HexCodeLength];
    out.append(code, WriteHexCode(code, color));
}

// TryParseInt32 for a text followed by at least 8 readable bytes (inside a
// TPaddedText, whose padding guarantees them): one to eight plain digits
// are converted without a branch per digit; anything else takes TryParseInt32's way.
inline bool ConvertPadded(std::string_view s, std::int32_t& value) noexcept
{
    if constexpr (std::endian::native == std::endian::little) {
        // Each byte becomes its digit's value (0-9 for digits only). The bytes
        // past the text are shifted out and zeros, leading zero digits, shifted
        // in; then pairs, quads and octets of digits are summed in place.
        // (length - 1 < 4) is 1 <= length <= 4: an empty text wraps around.
        const std::size_t length = s.size();
        if (length - 1 < 4) {
            std::uint32_t bytes;
            std::memcpy(&bytes, s.data(), 4);
            std::uint32_t digits = (bytes ^ 0x30303030u) << ((4 - length) * 8);
            // A byte above 9 reaches bit 7 when 0x76 is added (9 + 0x76 = 0x7F);
            // one at 0x80 or above has it already: either way no digit.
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
    return TryParseInt32(s, value);
}

// A row of the list: its column texts (red, green, blue, comment; fewer when
// the line was invalid), whether it has red, green and blue texts, and its swatch.
struct TColorRow {
    static constexpr int MaxTexts = 4;
    std::string_view Texts[MaxTexts];
    int TextCount = 0;
    bool HasColorTexts = false;
    bool HasSwatch = false;
    std::uint32_t Swatch = 0;
    // The first of red, green and blue that did not convert, or -1.
    int FailedText = -1;
};

// One line of a text, cut: where it ends, where its trimmed part lies and where
// its separators are. Offsets count from Line; NotFound for a missing separator.
struct TLineCut {
    static constexpr std::size_t NotFound = static_cast<std::size_t>(-1);
    const char* Line = nullptr;
    std::size_t Length = 0;  // bytes before the line break
    std::size_t Lead = 0;    // the trimmed line is [Lead, Tail); empty when Lead == Tail
    std::size_t Tail = 0;
    std::size_t Comma1 = NotFound;
    std::size_t Comma2 = NotFound; // the next "," behind Comma1
    std::size_t Hash = NotFound;   // the first "#" behind Comma2, or, without Comma2, the first "#"
    std::size_t Next = 0;          // where the next line starts in the text; its size when none does

    std::string_view Trimmed() const noexcept { return std::string_view(Line + Lead, Tail - Lead); }
    // Empty after trimming, or starting with "#": no colour line.
    bool Skipped() const noexcept { return Lead == Tail || Line[Lead] == '#'; }
    // The trimmed line is `keyword` (lower case) whatever the case of its ASCII letters.
    bool Is(std::string_view keyword) const noexcept { return SameTextAscii(Trimmed(), keyword); }
};

namespace Detail {

// The line's start and end once its bytes were looked at: the trimmed part
// begins at `lead` (NotFound: the line is blank), and the next line after the
// break at cut.Length.
inline void FinishCut(TLineCut& cut, TPaddedText text, std::size_t pos, std::size_t lead) noexcept
{
    if (lead == TLineCut::NotFound) {
        cut.Lead = cut.Tail = cut.Length;
    } else {
        cut.Lead = lead;
    }
    const std::size_t breakAt = pos + cut.Length;
    const bool crLf = breakAt + 1 < text.size() && text[breakAt] == '\r' && text[breakAt + 1] == '\n';
    cut.Next = breakAt >= text.size() ? text.size() : breakAt + (crLf ? 2 : 1);
}

// CutLine one byte at a time: the way on processors without SSE2 (ARM64, say),
// and the tests' check of the window scanner.
inline TLineCut CutLinePlain(TPaddedText text, std::size_t pos) noexcept
{
    constexpr std::size_t none = TLineCut::NotFound;
    TLineCut cut;
    cut.Line = text.data() + pos;
    const char* line = cut.Line;
    const std::size_t avail = text.size() - pos;
    std::size_t lead = none;
    std::size_t firstHash = none;
    std::size_t i = 0;
    for (; i < avail; ++i) {
        const char c = line[i];
        if (c == '\r' || c == '\n') break;
        if (static_cast<unsigned char>(c) > ' ') {
            if (lead == none) lead = i;
            cut.Tail = i + 1;
        }
        if (c == ',') {
            if (cut.Comma1 == none)
                cut.Comma1 = i;
            else if (cut.Comma2 == none)
                cut.Comma2 = i;
        } else if (c == '#') {
            if (firstHash == none) firstHash = i;
            if (cut.Comma2 != none && cut.Hash == none) cut.Hash = i;
        }
    }
    cut.Length = i;
    if (cut.Comma2 == none) cut.Hash = firstHash;
    FinishCut(cut, text, pos, lead);
    return cut;
}

#if defined(QUORVELS_SSE2)

// Bit i of each mask stands for byte i of a 64-byte window.
struct TMasks {
    std::uint64_t Break; // CR, LF
    std::uint64_t Comma;
    std::uint64_t Hash;
    std::uint64_t Blank; // codes 0-32, which Trim removes
};

// Reads 64 bytes at p (the text's padding makes that safe at its end). The
// second half is only looked at when the first holds no break, which is rare:
// colour lines are short.
inline TMasks ScanWindow(const char* p) noexcept
{
    TMasks m{0, 0, 0, 0};
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i hash = _mm_set1_epi8('#');
    const __m128i space = _mm_set1_epi8(' ');
    for (int half = 0; half < 2; ++half) {
        for (int block = 0; block < 2; ++block) {
            const int shift = (half * 2 + block) * 16;
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + shift));
            const auto bits = [&](__m128i eq) {
                return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(eq))) << shift;
            };
            m.Break |= bits(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
            m.Comma |= bits(_mm_cmpeq_epi8(bytes, comma));
            m.Hash |= bits(_mm_cmpeq_epi8(bytes, hash));
            // min(b, 32) == b exactly when b <= 32, unsigned: SSE2 has no unsigned compare.
            m.Blank |= bits(_mm_cmpeq_epi8(_mm_min_epu8(bytes, space), bytes));
        }
        if (m.Break != 0) break;
    }
    return m;
}

// The index of the lowest set bit; bits must not be 0.
inline std::size_t Lowest(std::uint64_t bits) noexcept { return static_cast<std::size_t>(std::countr_zero(bits)); }

// CutLine with SSE2: walks 64-byte windows, so a line of any length is cut the
// same way; the usual line takes one.
inline TLineCut CutLineSse2(TPaddedText text, std::size_t pos) noexcept
{
    TLineCut cut;
    cut.Line = text.data() + pos;
    const std::size_t avail = text.size() - pos;
    std::size_t lead = TLineCut::NotFound;
    std::size_t firstHash = TLineCut::NotFound;
    // Takes in the window at `base`; true when the line ends in it.
    const auto window = [&](std::size_t base) {
        const Detail::TMasks m = Detail::ScanWindow(cut.Line + base);
        const std::size_t left = avail - base;
        const std::uint64_t inText = left >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << left) - 1;
        const std::uint64_t breaks = m.Break & inText;
        // b & -b keeps the lowest set bit; one less is every bit below it.
        const std::uint64_t inLine = breaks != 0 ? (breaks & (0 - breaks)) - 1 : inText;

        const std::uint64_t nonBlank = ~m.Blank & inLine;
        if (nonBlank != 0) {
            if (lead == TLineCut::NotFound) lead = base + Lowest(nonBlank);
            cut.Tail = base + 64 - static_cast<std::size_t>(std::countl_zero(nonBlank));
        }
        std::uint64_t hashes = m.Hash & inLine;
        if (firstHash == TLineCut::NotFound && hashes != 0) firstHash = base + Lowest(hashes);
        if (cut.Comma2 == TLineCut::NotFound) {
            std::uint64_t commas = m.Comma & inLine;
            if (cut.Comma1 == TLineCut::NotFound && commas != 0) {
                cut.Comma1 = base + Lowest(commas);
                commas &= commas - 1; // the lowest bit cleared
            }
            if (commas != 0) {
                const std::size_t at = Lowest(commas);
                cut.Comma2 = base + at;
                // Only the hashes behind the second comma count; for at == 63
                // the shift gives 0, so none of this window does.
                hashes &= ~((std::uint64_t{2} << at) - 1);
            } else {
                hashes = 0;
            }
        }
        if (cut.Hash == TLineCut::NotFound && hashes != 0) cut.Hash = base + Lowest(hashes);
        if (breaks == 0 && left > 64) return false;
        cut.Length = base + (breaks != 0 ? Lowest(breaks) : left);
        return true;
    };
    // The first window on its own, so that the usual line is cut with the
    // state's starting values known to the compiler.
    if (!window(0))
        for (std::size_t base = 64; !window(base); base += 64) {
        }
    if (cut.Comma2 == TLineCut::NotFound) cut.Hash = firstHash;
    FinishCut(cut, text, pos, lead);
    return cut;
}

#endif

} // namespace Detail

// Cuts the line that starts at `pos` (< text.size()) of `text`:
// a line ends at CR, LF or CR LF (one break), or at the end of the text.
inline TLineCut CutLine(TPaddedText text, std::size_t pos) noexcept
{
#if defined(QUORVELS_SSE2)
    return Detail::CutLineSse2(text, pos);
#else
    return Detail::CutLinePlain(text, pos);
#endif
}

// Converts the red, green and blue texts of a row with at least three (texts
// inside a TPaddedText, which ConvertPadded may read past): -1 when all
// three convert, else which of them is the first that does not.
inline int ConvertComponents(const TColorRow& row, std::int32_t (&component)[3]) noexcept
{
    for (int i = 0; i < 3; ++i)
        if (!ConvertPadded(row.Texts[i], component[i])) [[unlikely]]
            return i;
    return -1;
}

// The row a colour line makes (cut by CutLine, not Skipped()): the texts cut at
// the separators and trimmed, the comment from its "#" to the end of the
// trimmed line; then, with at least three texts, the mark that it has them, and red,
// green and blue converted into the swatch's colour value, which stand in
// `component` too (those before FailedText, for a row without its swatch).
inline TColorRow ColorRow(const TLineCut& cut, std::int32_t (&component)[3]) noexcept
{
    TColorRow row;
    const char* text = cut.Line;
    // Bytes [from, to) of the line, trimmed.
    const auto addTrimmed = [&](std::size_t from, std::size_t to) {
        row.Texts[row.TextCount++] = Trim(std::string_view(text + from, to - from));
    };
    constexpr std::size_t none = TLineCut::NotFound;
    if (cut.Comma1 != none) addTrimmed(cut.Lead, cut.Comma1);
    if (cut.Comma2 != none) addTrimmed(cut.Comma1 + 1, cut.Comma2);
    if (cut.Hash != none) {
        addTrimmed(cut.Comma2 != none ? cut.Comma2 + 1 : cut.Lead, cut.Hash);
        row.Texts[row.TextCount++] = std::string_view(text + cut.Hash, cut.Tail - cut.Hash);
    }
    if (row.TextCount < 3) return row;

    row.HasColorTexts = true;
    row.FailedText = ConvertComponents(row, component);
    if (row.FailedText >= 0) [[unlikely]]
        return row;
    row.HasSwatch = true;
    row.Swatch = ComposeColor(component[0], component[1], component[2]);
    return row;
}

inline TColorRow ColorRow(const TLineCut& cut) noexcept
{
    std::int32_t component[3];
    return ColorRow(cut, component);
}

// The step of a walk of colour lines: cuts the next colour line of `text` from
// `pos` up to `end` into `cut`, skipping empty and "#" lines; `pos` then stands
// behind it and `lineNumber` is its number. False at `end`, or at a line "end",
// where `pos` and `lineNumber` are left in front of it.
inline bool NextColorLine(TPaddedText text, std::size_t& pos, std::size_t end, std::size_t& lineNumber,
                          TLineCut& cut) noexcept
{
    for (std::size_t at = pos, number = lineNumber; at < end;) {
        cut = CutLine(text, at);
        ++number;
        at = cut.Next;
        if (cut.Skipped()) continue;
        if (cut.Tail - cut.Lead == 3 && cut.Is("end")) return false;
        pos = at;
        lineNumber = number;
        return true;
    }
    pos = end;
    return false;
}

// Walks the lines of `text` from `pos` up to `end` (both where a line starts,
// or the text's end) and calls onColorLine(cut, lineNumber) for every colour
// line, skipping empty and "#" lines; lineNumber counts on from the number
// given, the line before `pos`. Stops before a line "end", or when onColorLine
// returns false. Returns true when it walked up to `end`.
template <class OnColorLine>
bool WalkColorLines(TPaddedText text, std::size_t pos, std::size_t end, std::size_t lineNumber,
                    OnColorLine&& onColorLine)
{
    TLineCut cut;
    while (NextColorLine(text, pos, end, lineNumber, cut))
        if (!onColorLine(cut, lineNumber)) return false;
    return pos >= end;
}

} // namespace Quorvels
