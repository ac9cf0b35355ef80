// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "DumpFormats.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <new>

#include "ColorLoader.h"
#include "DecodedText.h"
#include "DumpFiles.h"
#include "DumpIo.h"
#include "DumpStatus.h"
#include "DumpText.h"
#include "RowChunks.h"
#include "Strings.h"
#include "TLineNumbers.h"

namespace Quorvels {

namespace {

// json's names of a row's texts, each with what comes before its value and
// the value's opening quote, in 16 bytes that are copied whole.
struct TFieldName {
    char Bytes[16] = {};
    std::size_t Size = 0;
};
constexpr TFieldName FieldName(std::string_view text) noexcept
{
    TFieldName name;
    for (const char c : text) name.Bytes[name.Size++] = c;
    return name;
}
constexpr TFieldName TextFields[TColorRow::MaxTexts] = {FieldName(", \"red\": \""), FieldName(", \"green\": \""),
                                                        FieldName(", \"blue\": \""), FieldName(", \"comment\": \"")};
// The room copying a field name takes.
constexpr std::size_t FieldNameRoom = sizeof(TFieldName::Bytes);

char* WriteFieldName(char* at, int field) noexcept
{
    std::memcpy(at, TextFields[field].Bytes, FieldNameRoom);
    return at + TextFields[field].Size;
}

bool HasSwatch(const TColorRow& row) noexcept
{
    return row.HasColorTexts && row.HasSwatch;
}

// --- tsv: the file's bytes, with backslash, tab and control bytes escaped.

// Writes `text` into `out` a piece at a time through write(at, piece), which
// has room for `growth` bytes a byte of the piece and WordSlack more, handing
// on the output after each piece but the last: a long text never stands in
// memory whole a second time, and a short one is one piece.
template <typename TWrite>
void WriteInPieces(TOutputSink& out, std::string_view text, std::size_t growth, TWrite&& write)
{
    constexpr std::size_t piece = TTextCodec::PieceBytes;
    for (std::size_t at = 0;;) {
        const std::string_view part(text.data() + at, std::min(piece, text.size() - at));
        out.Commit(write(out.Room(growth * part.size() + WordSlack), part));
        at += part.size();
        if (at >= text.size()) return;
        out.Spill();
    }
}


// Counts `number`, which stands for `value`, on to `to` (not below it): a
// step for each line between two rows, so all of them cost one step a line.
void CountOnTo(TDecimalDigits& number, std::size_t& value, std::size_t to) noexcept
{
    for (; value < to; ++value) CountOn(number);
}

// The bytes from a row's first text to the end of its last, which hold all of
// its texts: a row whose span is plain ASCII needs no decoding.
std::string_view TextSpan(const TColorRow& row) noexcept
{
    if (row.TextCount == 0) return {};
    const std::string_view last = row.Texts[row.TextCount - 1];
    return std::string_view(row.Texts[0].data(), static_cast<std::size_t>(last.data() + last.size() - row.Texts[0].data()));
}

// The room a row's texts take in the buffer from text `from` on: their
// separators, `growth` bytes a byte of each text up to a piece (a longer one
// goes in pieces), the row's end and WordSlack.
std::size_t TextsRoom(const TColorRow& row, int from, std::size_t perText, std::size_t growth) noexcept
{
    std::size_t room = 2 + WordSlack; // the row's end
    for (int i = from; i < TColorRow::MaxTexts; ++i)
        room += perText + (i < row.TextCount ? growth * std::min(row.Texts[i].size(), TTextCodec::PieceBytes) : 0);
    return room;
}

// Writes `text` at `at` through write(at, text) and returns its end: the
// usual text, written straight into the row's room. A text longer than a
// piece, or one that must be decoded (`inPlace` false), goes to `out` through
// writePieces(text) instead; then room for the rest of the row, `restRoom`
// bytes, is made anew behind it.
template <typename TWrite, typename TWritePieces>
char* WriteRowText(TOutputSink& out, char* at, std::string_view text, bool inPlace, TWrite&& write,
                   TWritePieces&& writePieces, std::size_t restRoom)
{
    if (inPlace && text.size() <= TTextCodec::PieceBytes) return write(at, text);
    out.Commit(at);
    writePieces(text);
    return out.Room(restRoom);
}

void WriteTsvRows(const TColorTable& table, const TRowRange& range, TOutputSink& out)
{
    TDecimalDigits number = DigitsOf(range.From);
    for (std::size_t index = range.From; index < range.To; ++index, CountOn(number)) {
        const TColorRow row = table.Row(index);
        char* at = out.Room(MaxNumberLength + 1 + HexCodeLength + TextsRoom(row, 0, 1, MaxTsvGrowth));
        at = WriteDigits(at, number);
        *at++ = '\t';
        if (HasSwatch(row))
            at = WriteHexCode(at, row.Swatch);
        else
            *at++ = '-';
        for (int i = 0; i < row.TextCount; ++i) {
            *at++ = '\t';
            // The row's texts lie in the table's text, whose padding may be read.
            at = WriteRowText(
                out, at, row.Texts[i], true, WritePaddedTsvEscaped,
                [&](std::string_view text) { WriteInPieces(out, text, MaxTsvGrowth, WritePaddedTsvEscaped); },
                TextsRoom(row, i + 1, 1, MaxTsvGrowth));
        }
        *at++ = '\n';
        out.Commit(at);
        out.Spill();
    }
}

// --- csv: RFC 4180, CR LF after every record. A field is quoted when it holds
// a comma, a quote or a control character (a tab, say), quotes doubled.

// The field of the file's `bytes`, decoded and written in pieces. Whether it
// is quoted is seen in the bytes: a comma, a quote and the control bytes stand
// for themselves in every code page.
void AppendDecodedCsvField(TOutputSink& out, std::string_view bytes, const TTextCodec& codec)
{
    const bool quote = NeedsCsvQuotes(bytes);
    if (quote) out.Text += '"';
    codec.ToUtf8Pieces(bytes, [&](std::string_view utf8) {
        AppendCsvChars(out.Text, utf8, quote);
        out.Spill();
    });
    if (quote) out.Text += '"';
}

void WriteCsvRows(const TColorTable& table, const TTextCodec& codec, const TRowRange& range, TOutputSink& out)
{
    TLineNumbers lines(table, range.From, range.FirstLine);
    TDecimalDigits number = DigitsOf(range.From);
    TDecimalDigits lineNumber = DigitsOf(range.FirstLine);
    std::size_t line = range.FirstLine;
    for (std::size_t index = range.From; index < range.To; ++index, CountOn(number)) {
        const TColorRow row = table.Row(index);
        CountOnTo(lineNumber, line, lines.Line(index));
        // ASCII reads the same in every code page: no decoding.
        const bool ascii = IsAscii(TextSpan(row));
        constexpr std::size_t fieldRoom = 1 + 2; // the comma and the quotes
        char* at = out.Room(2 * (MaxNumberLength + 1) + HexCodeLength + TextsRoom(row, 0, fieldRoom, 2));
        at = WriteDigits(at, number);
        *at++ = ',';
        at = WriteDigits(at, lineNumber);
        *at++ = ',';
        if (HasSwatch(row)) at = WriteHexCode(at, row.Swatch);
        for (int i = 0; i < TColorRow::MaxTexts; ++i) {
            *at++ = ',';
            if (i >= row.TextCount) continue;
            at = WriteRowText(
                out, at, row.Texts[i], ascii, WriteCsvField,
                [&](std::string_view bytes) { AppendDecodedCsvField(out, bytes, codec); }, TextsRoom(row, i + 1, fieldRoom, 2));
        }
        at = WriteText(at, "\r\n");
        out.Commit(at);
        out.Spill();
    }
}

} // namespace

void WriteCsvColors(const TDumpedLoad& load, const TRowChunkSplit& split, TOutputSink& out)
{
    const TColorTable& table = load.Table;
    out.Text += "number,line,hex,red,green,blue,comment\r\n";
    const TTextCodec& codec = table.Codec();
    WriteRowChunks(table, true, split, out,
                   [&](const TRowRange& range, TOutputSink& sink) { WriteCsvRows(table, codec, range, sink); });
}

namespace {

// --- json

// `", "rgb": [r, g, b]`: the converted values as numbers, as they are (no
// range check). Each number takes at most 11 bytes, with its separator 13; a
// plain one (three bytes at most) is copied as four, its separator as two.
constexpr std::string_view RgbPrefix = "\", \"rgb\": [";
constexpr std::size_t MaxRgbLength = RgbPrefix.size() + 3 * (11 + 2);

// A text of one to three digits without a leading zero ("0" itself, "255")
// reads as it stands: its number needs no conversion.
bool IsPlainDecimal(std::string_view text) noexcept
{
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.empty() || text.size() > 3 || (text[0] == '0' && text.size() > 1)) return false;
    return std::all_of(text.begin(), text.end(), digit);
}

char* WriteRgb(char* at, const TColorRow& row) noexcept
{
    at = WriteText(at, RgbPrefix);
    for (int i = 0; i < 3; ++i) {
        const std::string_view text = row.Texts[i];
        if (IsPlainDecimal(text)) {
            // Four bytes at once: the text lies in the table's padded text.
            std::memcpy(at, text.data(), 4);
            at += text.size();
        } else {
            std::int32_t value = 0;
            (void)ConvertPadded(text, value); // a row with a swatch converts
            at = std::to_chars(at, at + 11, value).ptr;
        }
        at[0] = i < 2 ? ',' : ']';
        at[1] = ' ';
        at += i < 2 ? 2 : 1;
    }
    return at;
}

// A text of the file as a JSON string behind its opening quote, decoded and
// written in pieces.
void AppendDecodedJsonText(TOutputSink& out, std::string_view bytes, const TTextCodec& codec)
{
    codec.ToUtf8Pieces(bytes, [&](std::string_view utf8) {
        AppendJsonChars(out.Text, utf8);
        out.Spill();
    });
    out.Text += '"';
}

void WriteJsonRows(const TColorTable& table, const TTextCodec& codec, const TRowRange& range, TOutputSink& out)
{
    TLineNumbers lines(table, range.From, range.FirstLine);
    constexpr std::string_view number = "\n    {\"number\": ";
    constexpr std::string_view line = ", \"line\": ";
    constexpr std::string_view hex = ", \"hex\": \"";
    TDecimalDigits rowNumber = DigitsOf(range.From);
    TDecimalDigits lineNumber = DigitsOf(range.FirstLine);
    std::size_t lineValue = range.FirstLine;
    for (std::size_t index = range.From; index < range.To; ++index, CountOn(rowNumber)) {
        const TColorRow row = table.Row(index);
        CountOnTo(lineNumber, lineValue, lines.Line(index));
        // ASCII reads the same in every code page and is valid UTF-8: no decoding.
        const bool ascii = IsAscii(TextSpan(row));
        constexpr std::size_t fieldRoom = FieldNameRoom + 1; // the name and the closing quote
        char* at = out.Room(number.size() + line.size() + hex.size() + 2 * MaxNumberLength + HexCodeLength + MaxRgbLength
                            + TextsRoom(row, 0, fieldRoom, MaxJsonGrowth));
        // The first row has no comma before it.
        if (index != 0) *at++ = ',';
        at = WriteText(at, number);
        at = WriteDigits(at, rowNumber);
        at = WriteText(at, line);
        at = WriteDigits(at, lineNumber);
        if (HasSwatch(row)) {
            at = WriteText(at, hex);
            at = WriteHexCode(at, row.Swatch);
            at = WriteRgb(at, row);
        } else {
            at = WriteText(at, hex.substr(0, hex.size() - 1));
            at = WriteText(at, "null");
        }
        for (int i = 0; i < row.TextCount; ++i) {
            at = WriteFieldName(at, i);
            // The row's texts lie in the table's text, whose padding may be read.
            at = WriteRowText(
                out, at, row.Texts[i], ascii,
                [](char* to, std::string_view plain) {
                    to = WritePaddedJsonChars(to, plain);
                    *to++ = '"';
                    return to;
                },
                [&](std::string_view bytes) { AppendDecodedJsonText(out, bytes, codec); },
                TextsRoom(row, i + 1, fieldRoom, MaxJsonGrowth));
        }
        *at++ = '}';
        out.Commit(at);
        out.Spill();
    }
}

} // namespace

void WriteJsonColors(const TDumpedLoad& load, const TRowChunkSplit& split, TOutputSink& out)
{
    const TColorTable& table = load.Table;
    const TTextCodec& codec = table.Codec();
    AppendJsonHead(out.Text, load.FileName, codec, "colors");
    WriteRowChunks(table, true, split, out,
                   [&](const TRowRange& range, TOutputSink& sink) { WriteJsonRows(table, codec, range, sink); });
    AppendJsonListEnd(out.Text, table.RowCount() == 0);
    out.Text += ",\n  \"error\": ";
    if (!load.Error) {
        out.Text += "null";
    } else {
        out.Text += "{\"message\": ";
        AppendJsonString(out.Text, ToolMessage(*load.Error));
        out.Text += ", \"line\": ";
        // A file without a "col" line is at fault from its first line, as --check says.
        AppendDecimal(out.Text, static_cast<std::int64_t>(load.Error->Line != 0 ? load.Error->Line : 1));
        out.Text += '}';
    }
    out.Text += "\n}\n";
}

namespace {

// --- gpl: a GIMP palette.

// The bytes of the blank or control character at `at` of `utf8`, 0 for any
// other: a blank, C0 and DEL (ASCII, the same in the bytes and in their
// characters), and the C1 controls U+0080-U+009F (0xC2 0x80-0x9F), of which
// U+009B opens an escape sequence as ESC [ does.
std::size_t PaletteBlankLength(std::string_view utf8, std::size_t at) noexcept
{
    const auto code = static_cast<unsigned char>(utf8[at]);
    if (code <= ' ' || code == 0x7F) return 1;
    if (code == 0xC2 && at + 1 < utf8.size()) {
        const auto next = static_cast<unsigned char>(utf8[at + 1]);
        if (next >= 0x80 && next <= 0x9F) return 2;
    }
    return 0;
}

// The colour's name: the comment without its leading "#", each run of blanks
// and control characters one space, none at either end; decoded and written
// in pieces. False, and nothing written, when that leaves nothing.
bool AppendPaletteName(TOutputSink& out, std::string_view comment, const TTextCodec& codec)
{
    if (!comment.empty() && comment[0] == '#') comment.remove_prefix(1);
    bool any = false;
    bool blank = false;
    // A 0xC2 that ended a piece: whether it starts a C1 control shows in the next.
    bool heldLead = false;
    const auto appendRun = [&](std::string_view run) {
        if (blank && any) out.Text += ' ';
        blank = false;
        any = true;
        out.Text += run;
    };
    // Each run between blanks goes out whole.
    const auto appendChars = [&](std::string_view utf8) {
        std::size_t at = 0;
        if (heldLead) {
            heldLead = false;
            const auto next = utf8.empty() ? 0u : static_cast<unsigned char>(utf8[0]);
            if (next >= 0x80 && next <= 0x9F) {
                blank = true;
                at = 1;
            } else {
                appendRun("\xC2");
            }
        }
        const auto endsPiece = [&](std::size_t i) { return utf8[i] == '\xC2' && i + 1 == utf8.size(); };
        while (at < utf8.size()) {
            if (const std::size_t length = PaletteBlankLength(utf8, at); length != 0) {
                blank = true;
                at += length;
                continue;
            }
            if (endsPiece(at)) {
                heldLead = true;
                break;
            }
            std::size_t end = at + 1;
            while (end < utf8.size() && PaletteBlankLength(utf8, end) == 0 && !endsPiece(end)) ++end;
            appendRun(utf8.substr(at, end - at));
            at = end;
        }
    };
    if (comment.size() <= TTextCodec::PieceBytes && IsAscii(comment)) {
        appendChars(comment); // the usual name: short ASCII, no decoding
        return any;
    }
    codec.ToUtf8Pieces(comment, [&](std::string_view utf8) {
        appendChars(utf8);
        out.Spill();
    });
    if (heldLead) appendRun("\xC2");
    return any;
}

// A colour component (0-255) as "%3u" writes it: right-aligned in three places.
char* WriteRightAligned(char* at, unsigned value) noexcept
{
    at[0] = value >= 100 ? static_cast<char>('0' + value / 100) : ' ';
    at[1] = value >= 10 ? static_cast<char>('0' + value / 10 % 10) : ' ';
    at[2] = static_cast<char>('0' + value % 10);
    return at + 3;
}

void WriteGplRows(const TColorTable& table, const TTextCodec& codec, const TRowRange& range, TOutputSink& out)
{
    for (std::size_t index = range.From; index < range.To; ++index) {
        const TColorRow row = table.Row(index);
        if (!HasSwatch(row)) continue;
        AppendGplColor(out, row.Swatch, row.TextCount > 3 ? row.Texts[3] : std::string_view(), index, codec);
    }
}

} // namespace

void AppendGplHead(std::string& out, std::string_view fileName)
{
    out += "GIMP Palette\nName: ";
    out += TerminalText(BaseName(fileName));
    out += "\nColumns: 8\n#\n";
}

void AppendGplColor(TOutputSink& out, std::uint32_t color, std::string_view comment, std::size_t number,
                    const TTextCodec& codec)
{
    char* at = out.Room(12);
    at = WriteRightAligned(at, color & 0xFFu);
    *at++ = ' ';
    at = WriteRightAligned(at, (color >> 8) & 0xFFu);
    *at++ = ' ';
    at = WriteRightAligned(at, (color >> 16) & 0xFFu);
    *at++ = '\t';
    out.Commit(at);
    if (!AppendPaletteName(out, comment, codec)) AppendDecimal(out.Text, static_cast<std::int64_t>(number));
    out.Text += '\n';
    out.Spill();
}

void WriteGplColors(const TDumpedLoad& load, const TRowChunkSplit& split, TOutputSink& out)
{
    const TColorTable& table = load.Table;
    const TTextCodec& codec = table.Codec();
    AppendGplHead(out.Text, load.FileName);
    WriteRowChunks(table, false, split, out,
                   [&](const TRowRange& range, TOutputSink& sink) { WriteGplRows(table, codec, range, sink); });
}

void WriteTsvColors(const TDumpedLoad& load, const TRowChunkSplit& split, TOutputSink& out)
{
    const TColorTable& table = load.Table;
    WriteRowChunks(table, false, split, out,
                   [&](const TRowRange& range, TOutputSink& sink) { WriteTsvRows(table, range, sink); });
}

void WriteColorCount(const TDumpedLoad& load, const TRowChunkSplit&, TOutputSink& out)
{
    AppendDecimal(out.Text, static_cast<std::int64_t>(load.Table.RowCount()));
    out.Text += '\n';
}

int DumpColorFile(std::string_view name, TColorWriter write)
{
    return DumpLoadedFile(name, [write](const TDumpedLoad& load, TOutputSink& out) {
        write(load, DefaultRowChunkSplit(load.Table), out);
    });
}

int DumpLoadedFile(std::string_view name, const std::function<void(const TDumpedLoad&, TOutputSink&)>& write)
{
    TColorTable table;
    TDumpedLoad load{name, table, {}};
    try {
        if (!LoadNamedFile(name, table)) return ReportNotAFile(name, ArgumentPath(name));
    } catch (const TError& error) {
        if (ExitStatusOf(error) != ExitBrokenFile) return ReportFileFailure(name, ToolMessage(error));
        load.Error = error;
    } catch (const std::bad_alloc&) {
        return ReportOutOfMemory(name);
    }

    try {
        TOutputSink out(WriteOut);
        write(load, out);
        out.Flush();
        FinishOut();
    } catch (const std::bad_alloc&) {
        // Memory that ran out while the rows were written: the file is still named.
        FinishOut();
        return ReportOutOfMemory(name);
    }
    if (!load.Error) return ExitOk;
    // The message is the status's reason: without it the tool has failed.
    if (!WriteMessage(ToolMessage(*load.Error))) return ExitFailed;
    return ExitStatusOf(*load.Error);
}

} // namespace Quorvels
