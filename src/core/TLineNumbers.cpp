// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TLineNumbers.h"

#include "Simd.h"

namespace Quorvels {

namespace Detail {

std::size_t CountLineBreaksPlain(TPaddedText text, std::size_t from, std::size_t to) noexcept
{
    // CR, LF and CR LF each end a line, as CutLine finds them; a CR that is the
    // text's last byte ends a line whatever lies behind it.
    if (from >= to) return 0;
    const char* p = text.data();
    const std::size_t last = to < text.size() ? to : text.size() - 1;
    std::size_t breaks = 0;
    for (std::size_t i = from; i < last; ++i)
        breaks += static_cast<std::size_t>((p[i] == '\n') | ((p[i] == '\r') & (p[i + 1] != '\n')));
    if (last < to) breaks += static_cast<std::size_t>(p[last] == '\n' || p[last] == '\r');
    return breaks;
}

} // namespace Detail

std::size_t CountLineBreaks(TPaddedText text, std::size_t from, std::size_t to) noexcept
{
#if defined(QUORVELS_SSE2)
    // 16 bytes at a time: the usual call counts across one or two short lines.
    // The padding behind the text makes reading past `to` safe.
    if (from >= to) return 0;
    const char* p = text.data();
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    std::size_t breaks = 0;
    for (std::size_t i = from; i < to; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
        const auto lfs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)));
        const auto crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr)));
        const auto lfNext = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(next, lf)));
        unsigned ends = lfs | (crs & ~lfNext);
        if (to - i < 16) ends &= (1u << (to - i)) - 1;
        breaks += Detail::BitCount16(ends);
    }
    // A CR that is the text's last byte ends a line whatever lies behind it.
    if (to == text.size() && p[to - 1] == '\r' && p[to] == '\n') ++breaks;
    return breaks;
#else
    return Detail::CountLineBreaksPlain(text, from, to);
#endif
}

std::size_t TLineNumbers::Line(std::size_t row) noexcept
{
    const TPaddedText text = Table.SourceText();
    // Every row's line lies in the text and starts with a byte above code 32,
    // so its start never splits a CR LF pair.
    const std::size_t offset = Table.LineStart(row);
    if (offset >= Offset)
        LineNumber += CountLineBreaks(text, Offset, offset);
    else
        LineNumber -= CountLineBreaks(text, offset, Offset);
    Offset = offset;
    return LineNumber;
}

void TLineNumbers::Reset() noexcept
{
    Offset = 0;
    LineNumber = 1;
}

} // namespace Quorvels
