// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "Strings.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <vector>

namespace Quorvels {

// Turns numbers and characters into text, reads integers back, and answers small questions about
// paths and UTF-8 bytes, keeping no state between calls. The appending functions write behind what
// the caller's string already holds, and the functions that return a number's text are built on
// them. The parser and the UTF-8 checks walk a view by index and report bad input through their
// result instead of throwing.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+00E4 becomes C3 A4: the bits above the low six go into the lead byte, the low six into
        // the continuation byte.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string NumberText(std::uint64_t value)
{
    return DecimalText(static_cast<std::int64_t>(value));
}

std::string DecimalText(std::int64_t value)
{
    std::string text;
    AppendDecimal(text, value);
    return text;
}

void AppendDecimal(std::string& out, std::int64_t value)
{
    // Decimal in every locale.
    char digits[24];
    // The longest value, -9223372036854775808, takes 20 characters, so the buffer always suffices
    // and the error code needs no check.
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end.ptr);
}

void AppendTwoDecimals(std::string& out, double value, char point)
{
    char digits[32];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2);
    const std::size_t from = out.size();
    out.append(digits, end.ptr);
    // Starts at `from`, so points already in `out` stay as they are.
    if (point != '.') std::replace(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), '.', point);
}

// `value` is written only on success.
bool TryParseInt32(std::string_view s, std::int32_t& value) noexcept
{
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && s[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < n && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // No digits left: empty text, a lone sign, "$" or "0x" fail here.
    if (i >= n) return false;

    if (hex) {
        // Up to 8 significant digits; the 32 bits are then read as signed.
        std::uint32_t acc = 0;
        int significant = 0;
        for (; i < n; ++i) {
            const int digit = HexDigit(s[i]);
            if (digit < 0) return false;
            // Leading zeros do not count towards the eight digits: "$0000000012" gives 18.
            if (significant == 0 && digit == 0) continue;
            if (++significant > 8) return false;
            acc = (acc << 4) | static_cast<std::uint32_t>(digit);
        }
        // Unsigned negation wraps without undefined behaviour: "-$1" gives 0xFFFFFFFF, read as -1.
        value = static_cast<std::int32_t>(negative ? 0u - acc : acc);
        return true;
    }

    std::uint64_t acc = 0;
    for (; i < n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        acc = acc * 10 + static_cast<std::uint64_t>(s[i] - '0');
        // Checked after each digit, so `acc` cannot overflow however long the text is. 2147483648
        // still passes, as -2147483648 needs it.
        if (acc > 2147483648u) return false;
    }
    if (!negative && acc > 2147483647u) return false;
    const auto magnitude = static_cast<std::uint32_t>(acc);
    value = static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
    return true;
}

bool FileExists(const std::filesystem::path& name) noexcept
{
    // Taking the error code keeps a failed query from throwing; it then counts as false.
    std::error_code error;
    return !name.empty() && std::filesystem::is_regular_file(name, error);
}

std::string_view BaseName(std::string_view path) noexcept
{
#ifdef _WIN32
    const std::size_t slash = path.find_last_of("/\\");
#else
    const std::size_t slash = path.rfind('/');
#endif
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool IsValidUtf8(std::string_view s) noexcept
{
    for (std::size_t at = 0; at < s.size();) {
        // ASCII, most of every text, without the sequence check.
        if (static_cast<unsigned char>(s[at]) < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(s, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::size_t WholeCharacters(std::string_view utf8) noexcept
{
    // A cut-off character has at most three of its four bytes here.
    for (std::size_t back = 1; back <= 3 && back <= utf8.size(); ++back) {
        const auto c = static_cast<unsigned char>(utf8[utf8.size() - back]);
        if ((c & 0xC0u) == 0x80u) continue; // a continuation byte: its lead lies further back
        const std::size_t length = c >= 0xF0u ? 4 : c >= 0xE0u ? 3 : c >= 0xC0u ? 2 : 1;
        // A text ending in E2 82 finds the lead at `back` 2 with length 3, so both bytes are held
        // back.
        return length > back ? utf8.size() - back : utf8.size();
    }
    // Reached when empty or when only continuation bytes were seen, as behind a complete four-byte
    // character.
    return utf8.size();
}

} // namespace Quorvels
