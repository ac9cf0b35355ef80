// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "DumpText.h"

#include <array>

namespace {

constexpr char Hex[] = "0123456789abcdef";

// The bytes a format cannot write as they are, marked in a table per format,
// so that the runs between them go out in one append each.
using TByteSet = std::array<bool, 256>;

constexpr TByteSet ControlBytesAnd(std::string_view more)
{
    TByteSet set{};
    for (int c = 0; c < 0x20; ++c) set[static_cast<std::size_t>(c)] = true;
    set[0x7F] = true;
    for (const char c : more) set[static_cast<unsigned char>(c)] = true;
    return set;
}

constexpr TByteSet TsvEscaped = ControlBytesAnd("\\");
constexpr TByteSet CsvQuoted = ControlBytesAnd(",\"");
constexpr TByteSet JsonEscaped = ControlBytesAnd("\"\\");

// The position of the first byte of `text` from `at` on that `set` marks, or its size.
std::size_t NextMarked(std::string_view text, std::size_t at, const TByteSet& set) noexcept
{
    while (at < text.size() && !set[static_cast<unsigned char>(text[at])]) ++at;
    return at;
}

void AppendControlHex(std::string& out, const char* prefix, unsigned char c)
{
    const char code[2] = {Hex[c >> 4], Hex[c & 0xF]};
    out += prefix;
    out.append(code, 2);
}

} // namespace

bool IsControl(unsigned char c) noexcept
{
    return c < 0x20 || c == 0x7F;
}

void AppendTsvEscaped(std::string& out, std::string_view text)
{
    for (std::size_t at = 0;;) {
        const std::size_t marked = NextMarked(text, at, TsvEscaped);
        out.append(text.data() + at, marked - at);
        if (marked == text.size()) return;
        const auto c = static_cast<unsigned char>(text[marked]);
        if (c == '\\')
            out.append("\\\\", 2);
        else if (c == '\t')
            out.append("\\t", 2);
        else
            AppendControlHex(out, "\\x", c);
        at = marked + 1;
    }
}

bool NeedsCsvQuotes(std::string_view text) noexcept
{
    return NextMarked(text, 0, CsvQuoted) != text.size();
}

void AppendCsvChars(std::string& out, std::string_view utf8, bool quoted)
{
    if (!quoted) {
        out += utf8;
        return;
    }
    for (std::size_t at = 0;;) {
        const std::size_t quote = utf8.find('"', at);
        if (quote == std::string_view::npos) {
            out.append(utf8.data() + at, utf8.size() - at);
            return;
        }
        // The quote doubled: the run up to and with it, then the quote again.
        out.append(utf8.data() + at, quote + 1 - at);
        out += '"';
        at = quote + 1;
    }
}

void AppendCsvField(std::string& out, std::string_view text)
{
    const bool quote = NeedsCsvQuotes(text);
    if (quote) out += '"';
    AppendCsvChars(out, text, quote);
    if (quote) out += '"';
}

void AppendJsonString(std::string& out, std::string_view utf8)
{
    out += '"';
    AppendJsonChars(out, utf8);
    out += '"';
}

void AppendJsonChars(std::string& out, std::string_view utf8)
{
    for (std::size_t at = 0;;) {
        const std::size_t marked = NextMarked(utf8, at, JsonEscaped);
        out.append(utf8.data() + at, marked - at);
        if (marked == utf8.size()) return;
        const auto c = static_cast<unsigned char>(utf8[marked]);
        switch (c) {
        case '"': out.append("\\\"", 2); break;
        case '\\': out.append("\\\\", 2); break;
        case '\b': out.append("\\b", 2); break;
        case '\f': out.append("\\f", 2); break;
        case '\n': out.append("\\n", 2); break;
        case '\r': out.append("\\r", 2); break;
        case '\t': out.append("\\t", 2); break;
        default: AppendControlHex(out, "\\u00", c);
        }
        at = marked + 1;
    }
}

bool IsPlainAscii(std::string_view text) noexcept
{
    // No early exit: the compiler makes this a vector loop.
    unsigned char any = 0;
    for (const char c : text) any = static_cast<unsigned char>(any | static_cast<unsigned char>(c));
    return any < 0x80;
}
