// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// The colour file read step by step the way the loader's description numbers
// the steps, with 1-based positions (FindFrom, Substring) as that description
// counts them: the reference the product's cutter is checked against, by the
// tests and by the fuzz target.
// Deliberately plain: strings are copied, lines are split into a vector.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ColorLine.h"
#include "ColorLoader.h"
#include "TError.h"
#include "Strings.h"

namespace Reference {

// Removes every leading and trailing byte with a code of 32 or less.
inline std::string Trim(std::string_view s)
{
    std::size_t first = 0;
    std::size_t last = s.size();
    while (first < last && static_cast<unsigned char>(s[first]) <= ' ') ++first;
    while (last > first && static_cast<unsigned char>(s[last - 1]) <= ' ') --last;
    return std::string(s.substr(first, last - first));
}

// Lower-cases the ASCII letters A-Z only; every other byte stays as it is.
inline std::string LowerCase(std::string_view s)
{
    std::string result(s);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return result;
}

// 1-based position of the first `sub` in `s` at or after `offset`; 0 when there
// is none, when `s` or `sub` is empty, or when `offset` is 0 or less.
inline std::int64_t FindFrom(std::string_view sub, std::string_view s, std::int64_t offset)
{
    if (sub.empty() || s.empty() || offset <= 0) return 0;
    for (std::int64_t i = offset; i + static_cast<std::int64_t>(sub.size()) - 1 <= static_cast<std::int64_t>(s.size()); ++i)
        if (s.substr(static_cast<std::size_t>(i - 1), sub.size()) == sub) return i;
    return 0;
}

// Up to `count` bytes of `s` from the 1-based `index`, cut short at the end of
// `s`; an index below 1 counts as 1 and a count of 0 or less gives "".
inline std::string Substring(std::string_view s, std::int64_t index, std::int64_t count)
{
    if (index < 1) index = 1;
    if (count <= 0 || static_cast<std::uint64_t>(index) > s.size()) return {};
    return std::string(s.substr(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count)));
}

// The component conversion, throwing its error.
inline std::int32_t ConvertComponent(std::string_view s)
{
    std::int32_t value = 0;
    if (!Quorvels::TryParseInt32(s, value)) throw Quorvels::TError::NotAnInteger(s, Quorvels::TTextCodec());
    return value;
}

// The text's lines: CR, LF or CR LF end a line; the text ends at a NUL;
// a UTF-8 byte-order mark at the start is not part of the first line.
inline std::vector<std::string> Lines(std::string_view bytes)
{
    bytes = bytes.substr(0, bytes.find('\0'));
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t j = i;
        while (j < bytes.size() && bytes[j] != '\r' && bytes[j] != '\n') ++j;
        lines.emplace_back(bytes.substr(i, j - i));
        i = j + (j + 1 < bytes.size() && bytes[j] == '\r' && bytes[j + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

// An error by its kind and the value it names, whatever the code page its
// message is shown in: what a reading and the load must agree on.
inline std::string ErrorName(const Quorvels::TError& error)
{
    switch (error.Kind) {
    case Quorvels::TErrorKind::InvalidFile: return "InvalidFile";
    case Quorvels::TErrorKind::NotAnInteger: return "NotAnInteger " + error.Value;
    default: return error.what();
    }
}

struct TRow {
    std::vector<std::string> Texts;
    bool HasColorTexts = false;
    bool HasSwatch = false;
    std::uint32_t Swatch = 0;
};

struct TReading {
    std::vector<TRow> Rows;
    std::string Error; // ErrorName of the error that stopped the load; "" when it succeeded
};

inline TReading Read(std::string_view bytes)
{
    TReading reading;
    try {
        const std::vector<std::string> lines = Lines(bytes);
        std::size_t first = lines.size() + 1;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (LowerCase(Trim(lines[i])) == "col") {
                first = i + 1;
                break;
            }
        }
        if (first > lines.size()) throw Quorvels::TError(Quorvels::TErrorKind::InvalidFile);

        for (std::size_t i = first; i < lines.size(); ++i) {
            const std::string line = Trim(lines[i]);
            if (LowerCase(line) == "end") break;
            // AddColorLine
            if (line.empty() || line[0] == '#') continue;
            TRow& row = reading.Rows.emplace_back();
            const std::int64_t p1 = FindFrom(",", line, 1);
            if (p1 > 0) row.Texts.push_back(Trim(Substring(line, 1, p1 - 1)));
            const std::int64_t s2 = p1 + 1;
            const std::int64_t p2 = FindFrom(",", line, s2);
            if (p2 > 0) row.Texts.push_back(Trim(Substring(line, s2, p2 - s2)));
            const std::int64_t s3 = p2 + 1;
            const std::int64_t p3 = FindFrom("#", line, s3);
            if (p3 > 0) {
                row.Texts.push_back(Trim(Substring(line, s3, p3 - s3)));
                row.Texts.push_back(Substring(line, p3, static_cast<std::int64_t>(line.size())));
            }
            if (row.Texts.size() < 3) throw Quorvels::TError(Quorvels::TErrorKind::InvalidFile);
            row.HasColorTexts = true;
            const std::int32_t red = ConvertComponent(row.Texts[0]);
            const std::int32_t green = ConvertComponent(row.Texts[1]);
            const std::int32_t blue = ConvertComponent(row.Texts[2]);
            row.HasSwatch = true;
            row.Swatch = Quorvels::ComposeColor(red, green, blue);
        }
    } catch (const Quorvels::TError& e) {
        reading.Error = ErrorName(e);
    }
    return reading;
}

// The table's rows in the reference's form, for comparing.
inline std::vector<TRow> Rows(const Quorvels::TColorTable& table)
{
    std::vector<TRow> rows;
    for (std::size_t i = 0; i < table.RowCount(); ++i) {
        const Quorvels::TColorRow row = table.Row(i);
        TRow& out = rows.emplace_back();
        for (int t = 0; t < row.TextCount; ++t) out.Texts.emplace_back(row.Texts[t]);
        out.HasColorTexts = row.HasColorTexts;
        out.HasSwatch = table.RowSwatch(i, out.Swatch);
    }
    return rows;
}

inline bool operator==(const TRow& a, const TRow& b)
{
    return a.Texts == b.Texts && a.HasColorTexts == b.HasColorTexts && a.HasSwatch == b.HasSwatch
        && a.Swatch == b.Swatch;
}

} // namespace Reference
