// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "DumpFormats.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <new>

#include "ColorLoader.h"
#include "DumpIo.h"
#include "DumpStatus.h"
#include "DumpText.h"
#include "SysUtils.h"
#include "TLineNumbers.h"

using namespace Quorvels;

namespace {

constexpr const char* TextNames[TColorRow::MaxTexts] = {"red", "green", "blue", "comment"};

bool HasSwatch(const TColorRow& row) noexcept
{
    return row.HasImageIndex && row.HasSwatch;
}

// --- tsv: the file's bytes, with backslash, tab and control bytes escaped.

// Calls write(part) for `text` a piece at a time, handing on the output after
// each: a long text never stands in memory whole a second time.
template <typename TWritePart>
void InPieces(std::string_view text, TOutputSink& out, TWritePart&& write)
{
    constexpr std::size_t piece = TTextCodec::PieceBytes;
    if (text.size() <= piece) {
        write(text); // the usual text: the row's own Spill follows
        return;
    }
    for (std::size_t at = 0; at < text.size(); at += piece) {
        write(std::string_view(text.data() + at, std::min(piece, text.size() - at)));
        out.Spill();
    }
}

void WriteTsv(const TColorTable& table, TOutputSink& out)
{
    for (std::size_t index = 0; index < table.RowCount(); ++index) {
        const TColorRow row = table.Row(index);
        AppendIntToStr(out.Text, static_cast<std::int64_t>(index));
        out.Text += '\t';
        if (HasSwatch(row))
            AppendHexCode(out.Text, row.Swatch);
        else
            out.Text += '-';
        for (int i = 0; i < row.TextCount; ++i) {
            out.Text += '\t';
            InPieces(row.Texts[i], out, [&](std::string_view part) { AppendTsvEscaped(out.Text, part); });
        }
        out.Text += '\n';
        out.Spill();
    }
}

// --- csv: RFC 4180, CR LF after every record. A field is quoted when it holds
// a comma, a quote or a control character (a tab, say), quotes doubled.

// The field of the file's `bytes`, decoded and written in pieces. Whether it
// is quoted is seen in the bytes: a comma, a quote and the control bytes stand
// for themselves in every code page.
void AppendCsvField(TOutputSink& out, std::string_view bytes, const TTextCodec& codec)
{
    const bool quote = NeedsCsvQuotes(bytes);
    if (quote) out.Text += '"';
    codec.ToUtf8Pieces(bytes, [&](std::string_view utf8) {
        AppendCsvChars(out.Text, utf8, quote);
        out.Spill();
    });
    if (quote) out.Text += '"';
}

void WriteCsv(const TColorTable& table, TOutputSink& out)
{
    out.Text += "number,line,hex,red,green,blue,comment\r\n";
    TLineNumbers lines(table);
    const TTextCodec& codec = table.Codec();
    for (std::size_t index = 0; index < table.RowCount(); ++index) {
        const TColorRow row = table.Row(index);
        AppendIntToStr(out.Text, static_cast<std::int64_t>(index));
        out.Text += ',';
        AppendIntToStr(out.Text, static_cast<std::int64_t>(lines.Line(index)));
        out.Text += ',';
        if (HasSwatch(row)) AppendHexCode(out.Text, row.Swatch);
        for (int i = 0; i < TColorRow::MaxTexts; ++i) {
            out.Text += ',';
            if (i < row.TextCount) AppendCsvField(out, row.Texts[i], codec);
        }
        out.Text += "\r\n";
        out.Spill();
    }
}

// --- json

// `", "rgb": [r, g, b]`: the converted values as numbers, as they are (no
// range check).
void AppendRgb(std::string& out, const TColorRow& row)
{
    std::int32_t component[3];
    (void)ConvertComponents(row, component);
    // Made in one piece, as it comes once a row: a prefix of 10 characters,
    // then each number (at most 11) with its separator (2).
    constexpr std::string_view prefix = "\", \"rgb\": [";
    char field[prefix.size() + 3 * (11 + 2)];
    std::memcpy(field, prefix.data(), prefix.size());
    char* end = field + prefix.size();
    for (int i = 0; i < 3; ++i) {
        end = std::to_chars(end, end + 11, component[i]).ptr;
        std::memcpy(end, i < 2 ? ", " : "]", 2);
        end += i < 2 ? 2 : 1;
    }
    out.append(field, end);
}

// A text of the file as a JSON string, decoded and written in pieces.
void AppendJsonText(TOutputSink& out, std::string_view bytes, const TTextCodec& codec)
{
    out.Text += '"';
    codec.ToUtf8Pieces(bytes, [&](std::string_view utf8) {
        AppendJsonChars(out.Text, utf8);
        out.Spill();
    });
    out.Text += '"';
}

void WriteJson(const TDumpedLoad& load, TOutputSink& out)
{
    const TColorTable& table = load.Table;
    const TTextCodec& codec = table.Codec();
    out.Text += "{\n  \"file\": ";
    AppendJsonString(out.Text, TTextCodec::NameText(load.FileName));
    out.Text += ",\n  \"encoding\": ";
    AppendJsonString(out.Text, codec.Name());
    out.Text += ",\n  \"colors\": [";
    TLineNumbers lines(table);
    for (std::size_t index = 0; index < table.RowCount(); ++index) {
        const TColorRow row = table.Row(index);
        out.Text += index == 0 ? "\n    {\"number\": " : ",\n    {\"number\": ";
        AppendIntToStr(out.Text, static_cast<std::int64_t>(index));
        out.Text += ", \"line\": ";
        AppendIntToStr(out.Text, static_cast<std::int64_t>(lines.Line(index)));
        out.Text += ", \"hex\": ";
        if (HasSwatch(row)) {
            out.Text += '"';
            AppendHexCode(out.Text, row.Swatch);
            AppendRgb(out.Text, row);
        } else {
            out.Text += "null";
        }
        for (int i = 0; i < row.TextCount; ++i) {
            out.Text += ", \"";
            out.Text += TextNames[i];
            out.Text += "\": ";
            AppendJsonText(out, row.Texts[i], codec);
        }
        out.Text += '}';
        out.Spill();
    }
    out.Text += table.RowCount() == 0 ? "],\n  \"error\": " : "\n  ],\n  \"error\": ";
    if (!load.Error) {
        out.Text += "null";
    } else {
        out.Text += "{\"message\": ";
        AppendJsonString(out.Text, ToolMessage(*load.Error));
        out.Text += ", \"line\": ";
        // A file without a "col" line is at fault from its first line, as --check says.
        AppendIntToStr(out.Text, static_cast<std::int64_t>(load.Error->Line != 0 ? load.Error->Line : 1));
        out.Text += '}';
    }
    out.Text += "\n}\n";
}

// --- gpl: a GIMP palette.

// The last part of a path as given.
std::string_view BaseName(std::string_view name)
{
#ifdef _WIN32
    const std::size_t slash = name.find_last_of("/\\");
#else
    const std::size_t slash = name.rfind('/');
#endif
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// The colour's name: the comment without its leading "#", each run of blanks
// and control characters one space, none at either end; decoded and written
// in pieces. False, and nothing written, when that leaves nothing.
bool AppendPaletteName(TOutputSink& out, std::string_view comment, const TTextCodec& codec)
{
    if (!comment.empty() && comment[0] == '#') comment.remove_prefix(1);
    // Blanks and control characters are ASCII, the same in the bytes and in their characters.
    bool any = false;
    bool blank = false;
    codec.ToUtf8Pieces(comment, [&](std::string_view utf8) {
        for (const char c : utf8) {
            const auto code = static_cast<unsigned char>(c);
            if (code <= ' ' || code == 0x7F) {
                blank = true;
                continue;
            }
            if (blank && any) out.Text += ' ';
            blank = false;
            any = true;
            out.Text += c;
        }
        out.Spill();
    });
    return any;
}

void AppendRightAligned(std::string& out, unsigned value)
{
    char digits[8];
    std::snprintf(digits, sizeof digits, "%3u", value);
    out += digits;
}

void WriteGpl(const TDumpedLoad& load, TOutputSink& out)
{
    const TColorTable& table = load.Table;
    const TTextCodec& codec = table.Codec();
    out.Text += "GIMP Palette\nName: ";
    out.Text += TTextCodec::NameText(BaseName(load.FileName));
    out.Text += "\nColumns: 8\n#\n";
    for (std::size_t index = 0; index < table.RowCount(); ++index) {
        const TColorRow row = table.Row(index);
        if (!HasSwatch(row)) continue;
        AppendRightAligned(out.Text, row.Swatch & 0xFFu);
        out.Text += ' ';
        AppendRightAligned(out.Text, (row.Swatch >> 8) & 0xFFu);
        out.Text += ' ';
        AppendRightAligned(out.Text, (row.Swatch >> 16) & 0xFFu);
        out.Text += '\t';
        if (!AppendPaletteName(out, row.TextCount > 3 ? row.Texts[3] : std::string_view(), codec))
            AppendIntToStr(out.Text, static_cast<std::int64_t>(index));
        out.Text += '\n';
        out.Spill();
    }
}

} // namespace

namespace {

constexpr struct {
    std::string_view Name;
    TDumpFormat Format;
} Formats[] = {
    {"tsv", TDumpFormat::Tsv},
    {"csv", TDumpFormat::Csv},
    {"json", TDumpFormat::Json},
    {"gpl", TDumpFormat::Gpl},
};

} // namespace

bool ParseDumpFormat(std::string_view name, TDumpFormat& format)
{
    for (const auto& entry : Formats) {
        if (entry.Name == name) {
            format = entry.Format;
            return true;
        }
    }
    return false;
}

std::string DumpFormatNames()
{
    std::string names;
    for (const auto& entry : Formats) {
        if (!names.empty()) names += ", ";
        names += entry.Name;
    }
    return names;
}

void WriteRows(TDumpFormat format, const TDumpedLoad& load, TOutputSink& out)
{
    switch (format) {
    case TDumpFormat::Tsv: WriteTsv(load.Table, out); break;
    case TDumpFormat::Csv: WriteCsv(load.Table, out); break;
    case TDumpFormat::Json: WriteJson(load, out); break;
    case TDumpFormat::Gpl: WriteGpl(load, out); break;
    case TDumpFormat::Count:
        AppendIntToStr(out.Text, static_cast<std::int64_t>(load.Table.RowCount()));
        out.Text += '\n';
        break;
    }
}

int DumpColorFile(std::string_view name, TDumpFormat format)
{
    TColorTable table;
    TDumpedLoad load{name, table, {}};
    try {
        const auto path = ArgumentPath(name);
        if (!LoadColorFile(path, table)) return ReportNotAFile(name, path);
    } catch (const Exception& error) {
        if (ExitStatusOf(error) != ExitBrokenFile) return ReportFileFailure(name, ToolMessage(error));
        load.Error = error;
    } catch (const std::bad_alloc&) {
        return ReportFileFailure(name, ToolMessage(Exception(TErrorKind::OutOfMemory)));
    }

    TOutputSink out(WriteOut);
    WriteRows(format, load, out);
    out.Flush();
    FinishOut();
    if (!load.Error) return ExitOk;
    // The message is the status's reason: without it the tool has failed.
    if (!WriteErr(ToolMessage(*load.Error) + "\n")) return ExitFailed;
    return ExitStatusOf(*load.Error);
}
