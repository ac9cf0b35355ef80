// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// The grammar of the vehicle sections, once, beside the colour section's
// (ColorLine.h): which lines start and end a section, and how a vehicle line is
// cut into its name and colour numbers. Where the sections lie is found once
// per file by TSectionIndex, which feeds the lines to a TSectionWalker; every
// vehicle line is cut by CutVehicleLine.
//
// A section starts at a line outside the colour section that reads "car" or
// "car4" (any case, blanks around it) and ends before the next line "end" or at
// the end of the text. Inside it, empty and "#" lines are skipped; every other
// line is a name and colour numbers, separated by commas and/or blanks, with an
// optional "#" comment behind them. "car" takes the numbers two at a time,
// "car4" four at a time. A vehicle line never touches the colour section.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "ColorLine.h"
#include "Simd.h"

namespace Quorvels {

enum class TVehicleSection : std::uint8_t { Car, Car4 };

// "car" or "car4".
constexpr std::string_view SectionName(TVehicleSection section) noexcept
{
    return section == TVehicleSection::Car ? std::string_view("car") : std::string_view("car4");
}

// How many colour numbers make one combination: 2 in "car", 4 in "car4".
constexpr std::size_t CombinationSize(TVehicleSection section) noexcept
{
    return section == TVehicleSection::Car ? 2 : 4;
}

// The largest colour number a vehicle line may name.
inline constexpr std::uint32_t MaxColorNumber = 2147483647u;

// Whether vehicle name `a` comes before `b` once their ASCII letters are
// lower-cased, bytes compared unsigned: the order SameVehicleName's equal names sort in.
constexpr bool VehicleNameLess(std::string_view a, std::string_view b) noexcept
{
    const auto lower = [](char c) {
        const auto code = static_cast<unsigned char>(c);
        return code >= 'A' && code <= 'Z' ? static_cast<unsigned char>(code - 'A' + 'a') : code;
    };
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i)
        if (lower(a[i]) != lower(b[i])) return lower(a[i]) < lower(b[i]);
    return a.size() < b.size();
}

// True when two vehicle names are the same once their ASCII letters are
// lower-cased: how a repeated vehicle is told.
constexpr bool SameVehicleName(std::string_view a, std::string_view b) noexcept
{
    if (a.size() != b.size()) return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// What keeps a vehicle line from fitting; such a line is skipped whole.
enum class TVehicleMisfit : std::uint8_t {
    None,
    NotANumber,   // a token behind the name is not plain decimal digits
    TooLarge,     // a number above MaxColorNumber
    NoNumber,     // a name (or nothing) without any number
    PartialCombination, // the count is no multiple of the combination size
};

// A vehicle line cut: its name as written, and why it does not fit, if it does not.
struct TVehicleLine {
    std::string_view Name;
    TVehicleMisfit Misfit = TVehicleMisfit::None;
    // The token that is not a number, or the number that is too large.
    std::string_view Offending;
    // The numbers the line holds, whether or not they make whole combinations
    // (up to the offending token).
    std::size_t NumberCount = 0;
};

namespace Detail {
// What separates a vehicle line's tokens: a comma or any byte of code 0-32.
constexpr bool IsVehicleSeparator(char c) noexcept
{
    return c == ',' || static_cast<unsigned char>(c) <= ' ';
}
} // namespace Detail

// The number of words (runs of bytes that are no separator) that start in
// bytes [from, to) of `text`, `from` a line's start: at least as many as the
// names and colour numbers of the vehicle lines there, which sizes a table of
// them before they are cut. `text` is padded (16 bytes readable behind its
// end).
namespace Detail {
inline std::size_t CountVehicleWordsPlain(TPaddedText text, std::size_t from, std::size_t to) noexcept
{
    std::size_t words = 0;
    bool inWord = false;
    for (std::size_t i = from; i < to; ++i) {
        const bool separator = Detail::IsVehicleSeparator(text[i]);
        words += static_cast<std::size_t>(!separator && !inWord);
        inWord = !separator;
    }
    return words;
}
} // namespace Detail

inline std::size_t CountVehicleWords(TPaddedText text, std::size_t from, std::size_t to) noexcept
{
#if defined(QUORVELS_SSE2)
    const char* p = text.data();
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i blank = _mm_set1_epi8(' ');
    std::size_t words = 0;
    unsigned before = 1; // a separator in front of the first byte
    for (std::size_t i = from; i < to; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        // Bytes of code 0-32 are those the unsigned minimum with 32 leaves alone.
        const __m128i separators =
            _mm_or_si128(_mm_cmpeq_epi8(bytes, comma), _mm_cmpeq_epi8(_mm_min_epu8(bytes, blank), bytes));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(separators));
        unsigned starts = ~mask & ((mask << 1) | before) & 0xFFFFu;
        if (to - i < 16) starts &= (1u << (to - i)) - 1;
        words += Detail::BitCount16(starts);
        before = mask >> 15;
    }
    return words;
#else
    return Detail::CountVehicleWordsPlain(text, from, to);
#endif
}

// Cuts `trimmed`, a vehicle line of section `section` (trimmed, neither empty
// nor starting with "#"). The colour numbers of a line that fits are appended
// to `numbers` (a vector of std::uint32_t, or the like); for a line that does
// not, `numbers` is left as it was.
template <class TNumbers>
TVehicleLine CutVehicleLine(std::string_view trimmed, TVehicleSection section, TNumbers& numbers)
{
    TVehicleLine line;
    if (const std::size_t hash = trimmed.find('#'); hash != std::string_view::npos)
        trimmed = trimmed.substr(0, hash);
    const char* p = trimmed.data();
    const std::size_t size = trimmed.size();
    const std::size_t start = numbers.size();
    const auto skipSeparators = [&](std::size_t pos) {
        while (pos < size && Detail::IsVehicleSeparator(p[pos])) ++pos;
        return pos;
    };
    const auto skipWord = [&](std::size_t pos) {
        while (pos < size && !Detail::IsVehicleSeparator(p[pos])) ++pos;
        return pos;
    };
    std::size_t pos = skipSeparators(0);
    const std::size_t nameStart = pos;
    pos = skipWord(pos);
    line.Name = trimmed.substr(nameStart, pos - nameStart);
    for (pos = skipSeparators(pos); pos < size; pos = skipSeparators(pos)) {
        // The digits read as they are passed, in one pass over the token.
        const std::size_t tokenStart = pos;
        std::uint64_t value = 0;
        for (unsigned digit; pos < size && (digit = static_cast<unsigned char>(p[pos]) - unsigned{'0'}) <= 9; ++pos) {
            // Saturates just above the limit, so any length of digits is read.
            if (value <= MaxColorNumber) value = value * 10 + digit;
        }
        if (pos < size && !Detail::IsVehicleSeparator(p[pos])) {
            line.Misfit = TVehicleMisfit::NotANumber;
            pos = skipWord(pos);
        } else if (value > MaxColorNumber) {
            line.Misfit = TVehicleMisfit::TooLarge;
        }
        if (line.Misfit != TVehicleMisfit::None) {
            line.Offending = trimmed.substr(tokenStart, pos - tokenStart);
            break;
        }
        numbers.push_back(static_cast<std::uint32_t>(value));
        ++line.NumberCount;
    }
    if (line.Misfit == TVehicleMisfit::None) {
        if (line.NumberCount == 0)
            line.Misfit = TVehicleMisfit::NoNumber;
        else if (line.NumberCount % CombinationSize(section) != 0)
            line.Misfit = TVehicleMisfit::PartialCombination;
    }
    if (line.Misfit != TVehicleMisfit::None) numbers.resize(start);
    return line;
}

// What a line of the text is to the sections.
enum class TLineRole : std::uint8_t {
    Outside,      // before, between or after the sections, or skipped inside one
    ColorStart,   // the first "col" line
    ColorLine,    // a colour line of the colour section
    ColorEnd,     // the "end" line closing the colour section
    VehicleStart, // a "car" or "car4" line outside the colour section
    VehicleLine,  // a line of a vehicle section, to be cut by CutVehicleLine
    VehicleEnd,   // the "end" line closing a vehicle section
};

// Follows the sections through the lines of a text, fed one line at a time in
// order. The colour section is the one WalkColorSection walks: from the first
// "col" line to the next "end" line or the end of the text.
class TSectionWalker {
public:
    // A walker starting at the first line of a text.
    TSectionWalker() = default;

    TLineRole Feed(const TLineCut& cut) noexcept
    {
        switch (State) {
        case TState::Color:
            if (cut.Skipped()) return TLineRole::Outside;
            if (cut.Is("end")) {
                State = TState::Outside;
                return TLineRole::ColorEnd;
            }
            return TLineRole::ColorLine;
        case TState::Vehicle:
            if (cut.Skipped()) return TLineRole::Outside;
            if (cut.Is("end")) {
                State = TState::Outside;
                return TLineRole::VehicleEnd;
            }
            // A section in front of the colour section gives way to it where
            // the colour load sees it start.
            if (!ColorSeen && cut.Is("col")) return StartColor();
            return TLineRole::VehicleLine;
        case TState::Outside:
            break;
        }
        if (!ColorSeen && cut.Is("col")) return StartColor();
        if (cut.Is("car")) return StartVehicles(TVehicleSection::Car);
        if (cut.Is("car4")) return StartVehicles(TVehicleSection::Car4);
        return TLineRole::Outside;
    }

    // The section of the last VehicleStart, for the lines that follow it.
    TVehicleSection Section() const noexcept { return Current; }

private:
    enum class TState : std::uint8_t { Outside, Color, Vehicle };

    TLineRole StartColor() noexcept
    {
        State = TState::Color;
        ColorSeen = true;
        return TLineRole::ColorStart;
    }
    TLineRole StartVehicles(TVehicleSection section) noexcept
    {
        State = TState::Vehicle;
        Current = section;
        return TLineRole::VehicleStart;
    }

    TState State = TState::Outside;
    TVehicleSection Current = TVehicleSection::Car;
    bool ColorSeen = false;
};

namespace Detail {

// The first i >= from with text[i, i + 3) equal to `word` (3 lower-case
// letters) once ASCII letters are lower-cased; text.size() when there is none.
// `text` is padded, so 64 bytes behind its end may be read.
inline std::size_t FindFolded(TPaddedText text, std::size_t from, const char (&word)[4]) noexcept
{
    const std::size_t size = text.size();
    if (size < 3) return size;
    const std::size_t last = size - 3; // the last position the word fits at
    const char* p = text.data();
#if defined(QUORVELS_SSE2)
    // Setting bit 5 lower-cases exactly the letters A-Z; no other byte becomes a letter.
    const __m128i fold = _mm_set1_epi8(0x20);
    const __m128i first = _mm_set1_epi8(word[0]);
    const __m128i second = _mm_set1_epi8(word[1]);
    const __m128i third = _mm_set1_epi8(word[2]);
    for (std::size_t at = from; at <= last; at += 16) {
        const auto load = [&](std::size_t offset) {
            return _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at + offset)), fold);
        };
        const __m128i hits = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(load(0), first), _mm_cmpeq_epi8(load(1), second)),
                                           _mm_cmpeq_epi8(load(2), third));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
        if (last - at < 15) mask &= (2u << (last - at)) - 1;
        if (mask != 0) return at + static_cast<std::size_t>(std::countr_zero(mask));
    }
#else
    for (std::size_t at = from; at <= last; ++at)
        if ((p[at] | 0x20) == word[0] && (p[at + 1] | 0x20) == word[1] && (p[at + 2] | 0x20) == word[2]) return at;
#endif
    return size;
}

} // namespace Detail

// A line found by FindKeywordLine: where it starts and where the next one does.
struct TKeywordLine {
    std::size_t Start;
    std::size_t Next;
};

// The first line behind `pos` whose trimmed text is `keyword` ("end", "car";
// "car" finds "car4" too) whatever the case, or none. `pos` is a line's start,
// or the rest of its line holds blanks only. Searches for the word itself
// rather than cutting every line, so a long stretch of other lines costs
// little more than reading it.
inline bool FindKeywordLine(TPaddedText text, std::size_t pos, const char (&keyword)[4], TKeywordLine& found) noexcept
{
    const auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
    const bool car = keyword[0] == 'c';
    for (std::size_t at = Detail::FindFolded(text, pos, keyword); at < text.size();
         at = Detail::FindFolded(text, at + 1, keyword)) {
        // Only blanks in front of it on its line, and behind it ("4" first for car4).
        std::size_t start = at;
        while (start > 0 && !isBreak(text[start - 1]) && Detail::IsBlank(text[start - 1])) --start;
        if (start > 0 && !isBreak(text[start - 1])) continue;
        std::size_t end = at + 3;
        if (car && end < text.size() && text[end] == '4') ++end;
        while (end < text.size() && !isBreak(text[end]) && Detail::IsBlank(text[end])) ++end;
        if (end < text.size() && !isBreak(text[end])) continue;
        found.Start = start;
        found.Next = end >= text.size() ? text.size() : CutLine(text, end).Next;
        return true;
    }
    return false;
}

} // namespace Quorvels
