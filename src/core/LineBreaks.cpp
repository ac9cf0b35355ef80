// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "LineBreaks.h"

#include <algorithm>

#include "Simd.h"

namespace Quorvels {

namespace {

// Whether a line starts at `at` (> 0) of `text`, whose byte at `at` is readable.
bool StartsLine(const char* text, std::size_t at, TLineRule rule) noexcept
{
    const char before = text[at - 1];
    if (rule == TLineRule::Game) return before == '\n';
    return before == '\n' || (before == '\r' && text[at] != '\n');
}

} // namespace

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

std::size_t LineStartFrom(std::string_view text, std::size_t pos, TLineRule rule) noexcept
{
    if (rule == TLineRule::Game) {
        if (pos >= text.size()) return text.size();
        if (text[pos - 1] == '\n') return pos;
        const std::size_t lf = text.find('\n', pos);
        return lf == std::string_view::npos ? text.size() : lf + 1;
    }
    for (; pos < text.size(); ++pos) {
        const char before = text[pos - 1];
        if (before == '\n' || (before == '\r' && text[pos] != '\n')) return pos;
    }
    return text.size();
}

std::size_t LineStartBefore(TPaddedText text, std::size_t from, std::size_t bound, TLineRule rule) noexcept
{
    for (std::size_t at = bound; at > from; --at)
        if (StartsLine(text.data(), at, rule)) return at;
    return from;
}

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

std::size_t CountLineBreaks(TPaddedText text, std::size_t from, std::size_t to, TLineRule rule) noexcept
{
    if (rule == TLineRule::File) return CountLineBreaks(text, from, to);
    if (from >= to) return 0;
    return static_cast<std::size_t>(std::count(text.data() + from, text.data() + to, '\n'));
}

} // namespace Quorvels
