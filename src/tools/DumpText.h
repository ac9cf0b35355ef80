// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// How the dump tool's formats write a text, shared by the colours' and the
// vehicles' output.

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "DecodedText.h"
#include "Strings.h"
#include "TOutputSink.h"
#include "TTextCodec.h"

namespace Quorvels {

// The writers below run for every field of millions of rows: inline.

// Writes `text` at `at`, returning its end.
inline char* WriteText(char* at, std::string_view text) noexcept
{
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

// Writes `value` in decimal at `at`, which has room for 20 bytes; returns its end.
inline char* WriteDecimal(char* at, std::uint64_t value) noexcept
{
    // Colour numbers and combinations are mostly below 1000.
    if (value < 10) {
        *at = static_cast<char>('0' + value);
        return at + 1;
    }
    if (value < 100) {
        at[0] = static_cast<char>('0' + value / 10);
        at[1] = static_cast<char>('0' + value % 10);
        return at + 2;
    }
    if (value < 1000) {
        at[0] = static_cast<char>('0' + value / 100);
        at[1] = static_cast<char>('0' + value / 10 % 10);
        at[2] = static_cast<char>('0' + value % 10);
        return at + 3;
    }
    return std::to_chars(at, at + 20, value).ptr;
}

// The most bytes a number of a row (its index or line) takes.
inline constexpr std::size_t MaxNumberLength = 20;

// The rows are numbered 0, 1, 2, ... and their lines rise: such numbers'
// digits are counted on in place, row by row, instead of converted each time.
// Left-aligned, Length of them; the bytes behind are zeros.
struct TDecimalDigits {
    std::array<char, MaxNumberLength> Digits{'0'};
    std::size_t Length = 1;
};

inline void CountOn(TDecimalDigits& number) noexcept
{
    for (std::size_t i = number.Length; i-- > 0;) {
        if (number.Digits[i] != '9') {
            ++number.Digits[i];
            return;
        }
        number.Digits[i] = '0';
    }
    // All nines: "1" and as many zeros.
    number.Digits[number.Length++] = '0';
    number.Digits[0] = '1';
}

inline TDecimalDigits DigitsOf(std::size_t value) noexcept
{
    TDecimalDigits number;
    number.Length = static_cast<std::size_t>(
        std::to_chars(number.Digits.data(), number.Digits.data() + MaxNumberLength, value).ptr - number.Digits.data());
    return number;
}

// Writes the digits (room for MaxNumberLength bytes at `at`): one fixed-size copy.
inline char* WriteDigits(char* at, const TDecimalDigits& number) noexcept
{
    std::memcpy(at, number.Digits.data(), MaxNumberLength);
    return at + number.Length;
}

// tsv: the bytes as they are, with backslash, tab and control bytes escaped
// ("\\", "\t", "\xHH").
void AppendTsvEscaped(std::string& out, std::string_view text);
// The same written at `at`, which has room for MaxTsvGrowth bytes a byte of
// `text`; returns the end of what was written.
constexpr std::size_t MaxTsvGrowth = 4;
char* WriteTsvEscaped(char* at, std::string_view text) noexcept;
// The same for a text inside a TPaddedText, whose padding may be read
// behind it, with WordSlack more bytes of room at `at`: faster on short texts.
constexpr std::size_t WordSlack = 8;
char* WritePaddedTsvEscaped(char* at, std::string_view text) noexcept;

// csv (RFC 4180): a field is quoted when it holds a comma, a quote or a
// control character (a tab, say), quotes doubled.
void AppendCsvField(std::string& out, std::string_view text);
// The same written at `at`, which has room for 2 + 2 * text.size() bytes.
char* WriteCsvField(char* at, std::string_view text) noexcept;
// Whether a field of `text` is quoted; these characters are the same bytes in
// the file's code page and in UTF-8, so the file's bytes tell.
bool NeedsCsvQuotes(std::string_view text) noexcept;
// Characters of a field (or a piece of one): quotes doubled when it is quoted.
void AppendCsvChars(std::string& out, std::string_view utf8, bool quoted);
// The same written at `at`, which has room for twice the bytes of `utf8`.
char* WriteCsvChars(char* at, std::string_view utf8, bool quoted) noexcept;

// json: a UTF-8 text as a string, quotes, backslashes and control bytes escaped.
void AppendJsonString(std::string& out, std::string_view utf8);
// The escaped characters of such a string (or a piece of one), without its quotes.
void AppendJsonChars(std::string& out, std::string_view utf8);
// The same written at `at`, which has room for MaxJsonGrowth bytes a byte.
constexpr std::size_t MaxJsonGrowth = 6;
char* WriteJsonChars(char* at, std::string_view utf8) noexcept;
// The same for a text inside a TPaddedText, with WordSlack more bytes of room.
char* WritePaddedJsonChars(char* at, std::string_view utf8) noexcept;

// The opening of a json output, the same in every mode:
// {"file": NAME, "encoding": CODE PAGE, "LIST": [, with "game": GAME before
// the list for the game's reading (--game)
void AppendJsonHead(std::string& out, std::string_view fileName, const Quorvels::TTextCodec& codec,
                    std::string_view list, std::string_view game = {});
// The end of its list: "]" behind an empty one, else on a line of its own.
void AppendJsonListEnd(std::string& out, bool empty);

// Decoded characters for a terminal, escaped as the tsv formats escape:
// "\\" and "\t", and every other control character, C1 ones included, as
// \xHH, as file names are shown.
void AppendTerminalTsv(std::string& out, std::string_view utf8);

// The file's `bytes` decoded in `codec`, written a piece at a time (a comment
// or a name can be gigabytes long) in whole characters, as `append` escapes them.
template <typename TAppend>
void AppendDecoded(TOutputSink& out, const TTextCodec& codec, std::string_view bytes, TAppend&& append)
{
    std::string pending;
    codec.ToUtf8Pieces(bytes, [&](std::string_view utf8) {
        pending.append(utf8);
        const std::size_t whole = WholeCharacters(pending);
        append(out.Text, std::string_view(pending).substr(0, whole));
        pending.erase(0, whole);
        out.Spill();
    });
    append(out.Text, pending);
}

} // namespace Quorvels
