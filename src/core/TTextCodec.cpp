// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TTextCodec.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Strings.h"
#include "TextCodecDetail.h"

namespace Quorvels {

namespace {

constexpr int Utf8CodePage = 65001;
constexpr int FallbackCodePage = 1252;

// The detector sees at most this much: the lines with high bytes of a whole
// game file fit many times over, and a huge file costs no more than a small one.
constexpr std::size_t SampleLimit = 16 * 1024;

// How far before its first high byte a sampled line's start is looked for; a
// longer run of ASCII tells the detector nothing.
constexpr std::size_t LineStartSearch = 256;

// Position of the first byte >= 0x80 at or after `from`, or npos. Eight bytes
// at a time: most colour files are ASCII from end to end.
std::size_t FindHighByte(std::string_view bytes, std::size_t from) noexcept
{
    constexpr std::uint64_t highBits = 0x8080808080808080ull;
    std::size_t i = from;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, sizeof word);
        if ((word & highBits) != 0) break;
    }
    for (; i < bytes.size(); ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80) return i;
    return std::string_view::npos;
}

// The lines holding high bytes, from the one at `firstHigh` on, up to SampleLimit
// bytes: the ASCII lines (numbers, English names) tell a detector nothing. A
// line is searched only as far as the sample can take it, since one line can
// be gigabytes long.
std::string HighByteLines(std::string_view bytes, std::size_t firstHigh)
{
    std::string sample;
    for (std::size_t high = firstHigh; high != std::string_view::npos && sample.size() < SampleLimit;) {
        const std::size_t room = SampleLimit - sample.size();
        const std::size_t from = high - std::min({high, room - 1, LineStartSearch});
        const std::size_t lineStart = bytes.substr(from, high - from).find_last_of("\r\n");
        const std::size_t start = lineStart == std::string_view::npos ? from : from + lineStart + 1;
        const std::string_view line = bytes.substr(start, room);
        const std::size_t lineEnd = line.find_first_of("\r\n", high - start);
        const std::size_t end = start + (lineEnd == std::string_view::npos ? line.size() : lineEnd);
        sample.append(bytes.substr(start, end - start));
        sample += '\n';
        high = FindHighByte(bytes, end);
    }
    return sample;
}

} // namespace

namespace Detail {

int CodePageOfCharset(std::string_view name) noexcept
{
    struct TEntry {
        std::string_view Name;
        int CodePage;
    };
    // The files are written on Windows, whose editors save in the system's ANSI
    // code page (or UTF-8): an ISO-8859 or other answer names the script, and
    // the text is read in that script's Windows code page. Upper-case Russian
    // in Windows-1251 is taken for KOI8-R, so every Cyrillic answer is 1251.
    // Names in lower case, matched whatever the case of the detector's answer.
    static constexpr TEntry Entries[] = {
        {"utf-8", Utf8CodePage},
        {"windows-1250", 1250}, {"iso-8859-2", 1250}, {"iso-8859-16", 1250},
        {"windows-1251", 1251}, {"iso-8859-5", 1251}, {"koi8-r", 1251}, {"koi8-u", 1251},
        {"ibm866", 1251}, {"ibm855", 1251}, {"mac-cyrillic", 1251}, {"x-mac-cyrillic", 1251},
        {"windows-1252", 1252}, {"iso-8859-1", 1252}, {"iso-8859-15", 1252},
        {"windows-1253", 1253}, {"iso-8859-7", 1253},
        {"windows-1254", 1254}, {"iso-8859-9", 1254},
        {"windows-1255", 1255}, {"iso-8859-8", 1255}, {"iso-8859-8-i", 1255},
        {"windows-1256", 1256}, {"iso-8859-6", 1256},
        {"windows-1257", 1257}, {"iso-8859-4", 1257}, {"iso-8859-13", 1257},
        {"windows-1258", 1258},
    };
    for (const TEntry& entry : Entries)
        if (SameTextAscii(name, entry.Name)) return entry.CodePage;
    return 0;
}

} // namespace Detail

TTextCodec::TTextCodec() noexcept : CodePage(FallbackCodePage), High{}
{
    Detail::CodePageHighChars(FallbackCodePage, High);
}

TTextCodec TTextCodec::Detect(std::string_view sectionBytes)
{
    TTextCodec codec;
    const std::size_t firstHigh = FindHighByte(sectionBytes, 0);
    // Everything before the first high byte is ASCII, and so valid UTF-8.
    if (firstHigh == std::string_view::npos || IsValidUtf8(sectionBytes.substr(firstHigh))) {
        codec.CodePage = Utf8CodePage;
        return codec;
    }
    const int codePage = Detail::CodePageOfCharset(Detail::DetectCharset(HighByteLines(sectionBytes, firstHigh)));
    std::array<char16_t, 128> high;
    if (codePage == Utf8CodePage) {
        codec.CodePage = codePage;
    } else if (codePage != 0 && codePage != FallbackCodePage && Detail::CodePageHighChars(codePage, high)) {
        codec.CodePage = codePage;
        codec.High = high;
    }
    return codec;
}

std::string_view TTextCodec::Name() const noexcept
{
    static constexpr std::string_view Windows[] = {
        "windows-1250", "windows-1251", "windows-1252", "windows-1253", "windows-1254",
        "windows-1255", "windows-1256", "windows-1257", "windows-1258",
    };
    if (CodePage == Utf8CodePage) return "UTF-8";
    return Windows[CodePage - 1250];
}

std::string TTextCodec::ToUtf8(std::string_view bytes) const
{
    if (IsUtf8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() * 2);
    AppendInCodePage(bytes, out);
    return out;
}

bool TTextCodec::IsUtf8(std::string_view bytes) noexcept { return IsValidUtf8(bytes); }

void TTextCodec::AppendInCodePage(std::string_view bytes, std::string& out) const
{
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80)
            out += ch;
        else
            AppendUtf8(out, High[c - 0x80]);
    }
}

} // namespace Quorvels
