// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// The string, number and file helpers the reading of a colour file relies
// on, each with exactly the rule the format has: what is trimmed, which letters
// fold, how a value converts (TryParseInt32), what counts as an existing file,
// and the UTF-8 primitives beneath DecodedText.h. Strings are byte strings.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Quorvels {

// Removes every leading and trailing byte with a code of 32 or less.
inline std::string_view Trim(std::string_view s) noexcept;

// True when `s` equals `keyword` (lower case) once its ASCII letters A-Z are
// lower-cased; every other byte must match as it is.
inline bool SameTextAscii(std::string_view s, std::string_view keyword) noexcept;

std::string DecimalText(std::int64_t value);
// DecimalText of a count, a line or a colour number.
std::string NumberText(std::uint64_t value);
// DecimalText appended to `out`, with no string of its own: for output of millions of rows.
void AppendDecimal(std::string& out, std::int64_t value);
// `value` with two decimals behind `point` ("14.20", or "14,20" for a German
// text), in every locale.
void AppendTwoDecimals(std::string& out, double value, char point = '.');

// Converts a text to a 32-bit signed integer the way a colour value is read, or
// returns false. Leading spaces are skipped, then an optional "+" or "-", then
// decimal digits, or up to 8 significant hexadecimal digits behind "$", "x" or
// "0x" (x in either case; the value wraps into the signed range, so "$FFFFFFFF"
// is -1). Anything else, or a decimal value out of range, fails.
[[nodiscard]] bool TryParseInt32(std::string_view s, std::int32_t& value) noexcept;

// True only for an existing regular file (symbolic links are followed), so
// directories, FIFOs and devices count as missing.
bool FileExists(const std::filesystem::path& name) noexcept;

// The last part of a path as given: behind its last "/" (or "\\" on Windows).
std::string_view BaseName(std::string_view path) noexcept;

// True when `s` is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view s) noexcept;

// The length of the well-formed UTF-8 sequence at `at` (< s.size()) of `s`,
// 1 to 4; 0 when the byte there starts none.
inline std::size_t Utf8SequenceLength(std::string_view s, std::size_t at) noexcept;

// Lower-case hexadecimal digits, by value.
inline constexpr char HexDigits[] = "0123456789abcdef";

// Appends `c`, a character of the Basic Multilingual Plane, to `out` as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

// The bytes of `utf8` up to the start of a character its end cuts off: a
// piece of a long text may end inside a character, which then waits for the
// next piece. All of it when it ends on a whole character (or a stray byte).
std::size_t WholeCharacters(std::string_view utf8) noexcept;

// The value of hex digit `c` (either case), or -1.
constexpr int HexDigit(char c) noexcept
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The functions below run once or more for every line of a file: inline.

namespace Detail {
// What Trim removes: every byte with a code of 32 or less.
inline bool IsBlank(char c) noexcept { return static_cast<unsigned char>(c) <= ' '; }
} // namespace Detail

inline std::string_view Trim(std::string_view s) noexcept
{
    // Pointers, not offsets and substr: a few instructions less for each text
    // of every row, which a million-line load feels.
    const char* first = s.data();
    const char* last = first + s.size();
    while (first < last && Detail::IsBlank(*first)) ++first;
    while (last > first && Detail::IsBlank(last[-1])) --last;
    return std::string_view(first, static_cast<std::size_t>(last - first));
}

// Inline: the per-character step of every decoding and check of a text.
inline std::size_t Utf8SequenceLength(std::string_view s, std::size_t at) noexcept
{
    const auto* p = reinterpret_cast<const unsigned char*>(s.data()) + at;
    const std::size_t left = s.size() - at;
    const unsigned char c = *p;
    if (c < 0x80) return 1;
    std::size_t length;
    char32_t min;
    char32_t code;
    if ((c & 0xE0) == 0xC0) { length = 2; min = 0x80; code = c & 0x1Fu; }
    else if ((c & 0xF0) == 0xE0) { length = 3; min = 0x800; code = c & 0x0Fu; }
    else if ((c & 0xF8) == 0xF0) { length = 4; min = 0x10000; code = c & 0x07u; }
    else return 0;
    if (left < length) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((p[k] & 0xC0) != 0x80) return 0;
        code = (code << 6) | (p[k] & 0x3Fu);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

inline bool SameTextAscii(std::string_view s, std::string_view keyword) noexcept
{
    if (s.size() != keyword.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != keyword[i]) return false;
    }
    return true;
}

} // namespace Quorvels
