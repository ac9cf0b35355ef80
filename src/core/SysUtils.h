#pragma once

// The runtime's string, number and file functions, with exactly the semantics
// the colour file format relies on. Strings are byte strings; positions are
// 1-based as in the original runtime, and 0 means "not found".

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Quorvels {

// Removes every leading and trailing byte with a code of 32 or less.
inline std::string_view Trim(std::string_view s) noexcept;

// Lower-cases the ASCII letters A-Z only; every other byte stays as it is.
std::string LowerCase(std::string_view s);

// True when LowerCase(s) == keyword; keyword must already be lower case.
inline bool SameTextAscii(std::string_view s, std::string_view keyword) noexcept;

// 1-based position of the first `sub` in `s` at or after `offset`; 0 when there
// is none, when `s` or `sub` is empty, or when `offset` is 0 or less.
std::int64_t PosEx(std::string_view sub, std::string_view s, std::int64_t offset = 1) noexcept;

// Up to `count` bytes of `s` from the 1-based `index`, cut short at the end of
// `s`; an index below 1 counts as 1 and a negative count gives "".
inline std::string_view Copy(std::string_view s, std::int64_t index, std::int64_t count) noexcept;

std::string IntToStr(std::int64_t value);

// Converts a text to a 32-bit signed integer: leading spaces are skipped, then an
// optional "+" or "-", then decimal digits, or up to 8 significant hexadecimal
// digits behind "$", "x" or "0x" (x in either case; the value wraps into the
// signed range, so "$FFFFFFFF" is -1). Anything else, or a decimal value out of
// range, throws Exception("'<text>' ist kein gültiger Integerwert").
std::int32_t StrToInt(std::string_view s);

// The message of the conversion error StrToInt raises for `s`.
std::string ConversionErrorMessage(std::string_view s);

// Throws the conversion error StrToInt raises for `s`.
[[noreturn]] void ThrowConversionError(std::string_view s);

// Like StrToInt, without throwing: false where StrToInt would throw.
bool TryStrToInt(std::string_view s, std::int32_t& value) noexcept;

// True only for an existing regular file (symbolic links are followed), so
// directories, FIFOs and devices count as missing.
bool FileExists(const std::filesystem::path& name) noexcept;

// The system's text for an error code (errno on POSIX, GetLastError on
// Windows) as UTF-8, without a line end: the reason in the open message.
std::string SystemErrorText(unsigned long code);

// True when `s` is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view s) noexcept;

// The character byte `c` stands for in Windows-1252 (the five unassigned bytes
// give the C1 control of the same value, as Windows itself does).
char16_t Windows1252Char(unsigned char c) noexcept;

// Appends `c`, a character of the Basic Multilingual Plane, to `out` as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

// The characters a file's bytes stand for, as UTF-8: the bytes themselves when
// they are valid UTF-8, otherwise each byte read as Windows-1252.
std::string DisplayText(std::string_view bytes);

// The functions below run once or more for every line of a file: inline.

namespace Detail {
inline bool IsBlank(char c) noexcept { return static_cast<unsigned char>(c) <= ' '; }
} // namespace Detail

inline std::string_view Trim(std::string_view s) noexcept
{
    std::size_t first = 0;
    std::size_t last = s.size();
    while (first < last && Detail::IsBlank(s[first])) ++first;
    while (last > first && Detail::IsBlank(s[last - 1])) --last;
    return s.substr(first, last - first);
}

inline std::string_view Copy(std::string_view s, std::int64_t index, std::int64_t count) noexcept
{
    if (index < 1) index = 1;
    if (count <= 0 || static_cast<std::uint64_t>(index) > s.size()) return {};
    return s.substr(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count));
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
