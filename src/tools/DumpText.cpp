// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "DumpText.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "Strings.h"

namespace Quorvels {

namespace {

// The bytes a format cannot write as they are, marked in a table per format,
// so that the runs between them go out in one append each.
using TByteSet = std::array<bool, 256>;

constexpr TByteSet ControlBytesAnd(std::string_view more)
{
    TByteSet set{};
    for (std::size_t c = 0; c < set.size(); ++c) set[c] = Quorvels::IsControl(static_cast<unsigned char>(c));
    for (const char c : more) set[static_cast<unsigned char>(c)] = true;
    return set;
}

// Whether one of the eight bytes of `word` is a control byte, 0x7F, `a` or
// `b`: the bit tricks for a zero byte and for a byte below a bound, exact for
// "any of them", so that a run of plain bytes goes eight at a time.
constexpr bool WordHasMarked(std::uint64_t word, unsigned char a, unsigned char b) noexcept
{
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t high = 0x8080808080808080u;
    const auto hasZero = [](std::uint64_t x) { return (x - ones) & ~x & high; };
    const std::uint64_t below = (word - ones * 0x20) & ~word & high;
    return (below | hasZero(word ^ (ones * 0x7F)) | hasZero(word ^ (ones * a)) | hasZero(word ^ (ones * b))) != 0;
}

// Copies the plain bytes of [from, end) eight at a time to `at` while no word
// holds a marked byte; moves both on past what was copied. `Padded`: the
// bytes behind `end` may be read and `at` has WordSlack bytes of room behind
// the output, so the last few bytes go as one word too, those behind `end`
// taken as plain (on little-endian machines, where they are the word's top).
template <bool Padded>
void CopyPlainWords(const char*& from, const char* end, char*& at, unsigned char a, unsigned char b) noexcept
{
    while (end - from >= 8) {
        std::uint64_t word;
        std::memcpy(&word, from, 8);
        if (WordHasMarked(word, a, b)) return;
        std::memcpy(at, from, 8);
        at += 8;
        from += 8;
    }
    if constexpr (Padded && std::endian::native == std::endian::little) {
        const auto left = static_cast<unsigned>(end - from);
        if (left == 0) return;
        std::uint64_t word;
        std::memcpy(&word, from, 8);
        const std::uint64_t keep = (std::uint64_t{1} << (8 * left)) - 1;
        word = (word & keep) | (0x4141414141414141u & ~keep);
        if (WordHasMarked(word, a, b)) return;
        std::memcpy(at, from, 8);
        at += left;
        from = end;
    }
}

constexpr TByteSet TsvMarked = ControlBytesAnd("\\");
constexpr TByteSet CsvQuoted = ControlBytesAnd(",\"");
constexpr TByteSet JsonMarked = ControlBytesAnd("\"\\");

char* WriteControlHex(char* at, const char* prefix, std::size_t prefixLength, unsigned char c) noexcept
{
    std::memcpy(at, prefix, prefixLength);
    at += prefixLength;
    *at++ = Quorvels::HexDigits[c >> 4];
    *at++ = Quorvels::HexDigits[c & 0xF];
    return at;
}

char* WriteTwo(char* at, char first, char second) noexcept
{
    at[0] = first;
    at[1] = second;
    return at + 2;
}

// Appends write(at, piece) for `text` a piece at a time, each given room for
// `growth` bytes a byte: a long text needs no room for all of it at once.
template <typename TWrite>
void AppendWritten(std::string& out, std::string_view text, std::size_t growth, TWrite&& write)
{
    constexpr std::size_t piece = Quorvels::TTextCodec::PieceBytes;
    for (std::size_t at = 0; at < text.size(); at += piece) {
        const std::string_view part = text.substr(at, piece);
        const std::size_t size = out.size();
        out.resize(size + growth * part.size());
        char* end = write(out.data() + size, part);
        out.resize(static_cast<std::size_t>(end - out.data()));
    }
}

} // namespace

template <bool Padded>
char* TsvEscaped(char* at, std::string_view text) noexcept
{
    // Into room already there: no call per byte or per run.
    const char* end = text.data() + text.size();
    for (const char* from = text.data(); from < end;) {
        CopyPlainWords<Padded>(from, end, at, '\\', '\\');
        if (from == end) break;
        const char ch = *from++;
        const auto c = static_cast<unsigned char>(ch);
        if (!TsvMarked[c]) [[likely]]
            *at++ = ch;
        else if (c == '\\')
            at = WriteTwo(at, '\\', '\\');
        else if (c == '\t')
            at = WriteTwo(at, '\\', 't');
        else
            at = WriteControlHex(at, "\\x", 2, c);
    }
    return at;
}

char* WriteTsvEscaped(char* at, std::string_view text) noexcept
{
    return TsvEscaped<false>(at, text);
}

char* WritePaddedTsvEscaped(char* at, std::string_view text) noexcept
{
    return TsvEscaped<true>(at, text);
}

void AppendTsvEscaped(std::string& out, std::string_view text)
{
    AppendWritten(out, text, MaxTsvGrowth, WriteTsvEscaped);
}

bool NeedsCsvQuotes(std::string_view text) noexcept
{
    for (const char c : text)
        if (CsvQuoted[static_cast<unsigned char>(c)]) return true;
    return false;
}

char* WriteCsvChars(char* at, std::string_view utf8, bool quoted) noexcept
{
    if (!quoted) {
        std::memcpy(at, utf8.data(), utf8.size());
        return at + utf8.size();
    }
    for (const char ch : utf8) {
        if (ch == '"') *at++ = '"';
        *at++ = ch;
    }
    return at;
}

void AppendCsvChars(std::string& out, std::string_view utf8, bool quoted)
{
    if (!quoted) {
        out += utf8;
        return;
    }
    AppendWritten(out, utf8, 2, [](char* at, std::string_view part) { return WriteCsvChars(at, part, true); });
}

char* WriteCsvField(char* at, std::string_view text) noexcept
{
    const bool quote = NeedsCsvQuotes(text);
    if (quote) *at++ = '"';
    at = WriteCsvChars(at, text, quote);
    if (quote) *at++ = '"';
    return at;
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

template <bool Padded>
char* JsonChars(char* at, std::string_view utf8) noexcept
{
    const char* end = utf8.data() + utf8.size();
    for (const char* from = utf8.data(); from < end;) {
        CopyPlainWords<Padded>(from, end, at, '"', '\\');
        if (from == end) break;
        const char ch = *from++;
        const auto c = static_cast<unsigned char>(ch);
        if (!JsonMarked[c]) [[likely]] {
            *at++ = ch;
            continue;
        }
        switch (c) {
        case '"': at = WriteTwo(at, '\\', '"'); break;
        case '\\': at = WriteTwo(at, '\\', '\\'); break;
        case '\b': at = WriteTwo(at, '\\', 'b'); break;
        case '\f': at = WriteTwo(at, '\\', 'f'); break;
        case '\n': at = WriteTwo(at, '\\', 'n'); break;
        case '\r': at = WriteTwo(at, '\\', 'r'); break;
        case '\t': at = WriteTwo(at, '\\', 't'); break;
        default: at = WriteControlHex(at, "\\u00", 4, c);
        }
    }
    return at;
}

char* WriteJsonChars(char* at, std::string_view utf8) noexcept
{
    return JsonChars<false>(at, utf8);
}

char* WritePaddedJsonChars(char* at, std::string_view utf8) noexcept
{
    return JsonChars<true>(at, utf8);
}

void AppendJsonChars(std::string& out, std::string_view utf8)
{
    AppendWritten(out, utf8, MaxJsonGrowth, WriteJsonChars);
}

void AppendJsonHead(std::string& out, std::string_view fileName, const Quorvels::TTextCodec& codec,
                    std::string_view list, std::string_view game)
{
    out += "{\n  \"file\": ";
    AppendJsonString(out, Quorvels::TerminalText(fileName));
    out += ",\n  \"encoding\": ";
    AppendJsonString(out, codec.Name());
    if (!game.empty()) {
        out += ",\n  \"game\": ";
        AppendJsonString(out, game);
    }
    out += ",\n  \"";
    out += list;
    out += "\": [";
}

void AppendJsonListEnd(std::string& out, bool empty)
{
    out += empty ? "]" : "\n  ]";
}

void AppendTerminalTsv(std::string& out, std::string_view utf8)
{
    std::size_t from = 0;
    for (std::size_t at = 0; at <= utf8.size(); ++at) {
        if (at < utf8.size() && utf8[at] != '\\' && utf8[at] != '\t') continue;
        out += TerminalText(utf8.substr(from, at - from));
        if (at < utf8.size()) out += utf8[at] == '\t' ? "\\t" : "\\\\";
        from = at + 1;
    }
}

} // namespace Quorvels
