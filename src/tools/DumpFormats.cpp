// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "DumpFormats.h"

#include <cstdint>
#include <cstdio>
#include <new>

#include "ColorLoader.h"
#include "DumpIo.h"
#include "DumpText.h"
#include "Exception.h"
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

void WriteTsv(const TColorTable& table, TOutputSink& out)
{
    for (std::size_t index = 0; index < table.RowCount(); ++index) {
        const TColorRow row = table.Row(index);
        out.Text += IntToStr(static_cast<std::int64_t>(index));
        out.Text += '\t';
        if (HasSwatch(row))
            AppendHexCode(out.Text, row.Swatch);
        else
            out.Text += '-';
        for (int i = 0; i < row.TextCount; ++i) {
            out.Text += '\t';
            AppendTsvEscaped(out.Text, row.Texts[i]);
        }
        out.Text += '\n';
        out.Spill();
    }
}

// --- csv: RFC 4180, CR LF after every record. A field is quoted when it holds
// a comma, a quote or a control character (a tab, say), quotes doubled.

void WriteCsv(const TColorTable& table, TOutputSink& out)
{
    out.Text += "number,line,hex,red,green,blue,comment\r\n";
    TLineNumbers lines(table);
    const TTextCodec& codec = table.Codec();
    for (std::size_t index = 0; index < table.RowCount(); ++index) {
        const TColorRow row = table.Row(index);
        out.Text += IntToStr(static_cast<std::int64_t>(index));
        out.Text += ',';
        out.Text += IntToStr(static_cast<std::int64_t>(lines.Line(index)));
        out.Text += ',';
        if (HasSwatch(row)) AppendHexCode(out.Text, row.Swatch);
        for (int i = 0; i < TColorRow::MaxTexts; ++i) {
            out.Text += ',';
            if (i < row.TextCount) AppendCsvField(out.Text, codec.ToUtf8(row.Texts[i]));
        }
        out.Text += "\r\n";
        out.Spill();
    }
}

// --- json

// The line the error is about: the offending row's, line 1 for a file without
// a "col" line, none for an error that belongs to no line (memory, say).
bool ErrorLine(const TDumpedLoad& load, TLineNumbers& lines, std::size_t& line)
{
    const TColorTable& table = load.Table;
    if (table.SwatchCount() < table.RowCount()) {
        line = lines.Line(table.RowCount() - 1);
        return true;
    }
    if (load.Error == InvalidFileMessage) {
        line = 1;
        return true;
    }
    return false;
}

void WriteJson(const TDumpedLoad& load, TOutputSink& out)
{
    const TColorTable& table = load.Table;
    const TTextCodec& codec = table.Codec();
    out.Text += "{\n  \"file\": ";
    AppendJsonString(out.Text, DisplayText(load.FileName));
    out.Text += ",\n  \"encoding\": ";
    AppendJsonString(out.Text, codec.Name());
    out.Text += ",\n  \"colors\": [";
    TLineNumbers lines(table);
    for (std::size_t index = 0; index < table.RowCount(); ++index) {
        const TColorRow row = table.Row(index);
        out.Text += index == 0 ? "\n    {\"number\": " : ",\n    {\"number\": ";
        out.Text += IntToStr(static_cast<std::int64_t>(index));
        out.Text += ", \"line\": ";
        out.Text += IntToStr(static_cast<std::int64_t>(lines.Line(index)));
        out.Text += ", \"hex\": ";
        if (HasSwatch(row)) {
            out.Text += '"';
            AppendHexCode(out.Text, row.Swatch);
            out.Text += '"';
        } else {
            out.Text += "null";
        }
        for (int i = 0; i < row.TextCount; ++i) {
            out.Text += ", \"";
            out.Text += TextNames[i];
            out.Text += "\": ";
            AppendJsonString(out.Text, codec.ToUtf8(row.Texts[i]));
        }
        out.Text += '}';
        out.Spill();
    }
    out.Text += table.RowCount() == 0 ? "],\n  \"error\": " : "\n  ],\n  \"error\": ";
    if (load.Error.empty()) {
        out.Text += "null";
    } else {
        out.Text += "{\"message\": ";
        AppendJsonString(out.Text, ErrorBoxText(load.Error));
        out.Text += ", \"line\": ";
        std::size_t line = 0;
        if (ErrorLine(load, lines, line))
            out.Text += IntToStr(static_cast<std::int64_t>(line));
        else
            out.Text += "null";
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

// The comment without its leading "#", each run of blanks one space, trimmed.
std::string PaletteName(std::string_view comment)
{
    if (!comment.empty() && comment[0] == '#') comment.remove_prefix(1);
    comment = Trim(comment);
    std::string name;
    name.reserve(comment.size());
    bool blank = false;
    for (const char c : comment) {
        if (static_cast<unsigned char>(c) <= ' ') {
            blank = true;
            continue;
        }
        if (blank) name += ' ';
        blank = false;
        name += c;
    }
    return name;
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
    out.Text += DisplayText(BaseName(load.FileName));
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
        const std::string name = PaletteName(row.TextCount > 3 ? row.Texts[3] : std::string_view());
        out.Text += name.empty() ? IntToStr(static_cast<std::int64_t>(index)) : codec.ToUtf8(name);
        out.Text += '\n';
        out.Spill();
    }
}

} // namespace

bool ParseDumpFormat(std::string_view name, TDumpFormat& format)
{
    static constexpr struct {
        std::string_view Name;
        TDumpFormat Format;
    } Formats[] = {
        {"tsv", TDumpFormat::Tsv},
        {"csv", TDumpFormat::Csv},
        {"json", TDumpFormat::Json},
        {"gpl", TDumpFormat::Gpl},
    };
    for (const auto& entry : Formats) {
        if (entry.Name == name) {
            format = entry.Format;
            return true;
        }
    }
    return false;
}

void WriteRows(TDumpFormat format, const TDumpedLoad& load, TOutputSink& out)
{
    switch (format) {
    case TDumpFormat::Tsv: WriteTsv(load.Table, out); break;
    case TDumpFormat::Csv: WriteCsv(load.Table, out); break;
    case TDumpFormat::Json: WriteJson(load, out); break;
    case TDumpFormat::Gpl: WriteGpl(load, out); break;
    case TDumpFormat::Count:
        out.Text += IntToStr(static_cast<std::int64_t>(load.Table.RowCount()));
        out.Text += '\n';
        break;
    }
}

int DumpColorFile(std::string_view name, TDumpFormat format)
{
    TColorTable table;
    TDumpedLoad load{name, table, {}};
    try {
        if (!LoadColorFile(ArgumentPath(name), table)) {
            WriteErr("quorvels-dump: " + std::string(name) + ": keine Datei\n");
            return 2;
        }
    } catch (const Exception& e) {
        load.Error = e.Message;
    } catch (const std::bad_alloc&) {
        load.Error = OutOfMemoryMessage;
    }

    {
        TOutputSink out(WriteOut);
        WriteRows(format, load, out);
    }
    if (load.Error.empty()) return 0;
    WriteErr(ErrorBoxText(load.Error) + "\n");
    return 1;
}
