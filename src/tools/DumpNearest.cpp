// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "DumpNearest.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string>

#include "ColorLine.h"
#include "ColorText.h"
#include "DecodedText.h"
#include "DumpFormats.h"
#include "DumpIo.h"
#include "DumpStatus.h"
#include "DumpText.h"
#include "SampPalette.h"
#include "Strings.h"
#include "TLineNumbers.h"

namespace Quorvels {

namespace {

constexpr int CommentText = 3;

// ΔE with two decimals and a point, in every locale.
void AppendDeltaE(std::string& out, double deltaE)
{
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, deltaE, std::chars_format::fixed, 2);
    out.append(digits, result.ptr);
}

// Decoded characters for a terminal, escaped as the tsv formats escape:
// "\\" and "\t", and every other control character, C1 ones included, as
// \xHH, as file names are shown.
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

// The row's comment decoded, written a piece at a time (a comment can be
// gigabytes long) in whole characters, as `append` escapes them.
template <typename TAppend>
void AppendComment(TOutputSink& out, const TColorTable& table, std::size_t row, TAppend&& append)
{
    std::string pending;
    table.Codec().ToUtf8Pieces(table.Text(row, CommentText), [&](std::string_view utf8) {
        pending.append(utf8);
        const std::size_t whole = WholeCharacters(pending);
        append(out.Text, std::string_view(pending).substr(0, whole));
        pending.erase(0, whole);
        out.Spill();
    });
    append(out.Text, pending);
}

void Finish(TOutputSink& out)
{
    out.Flush();
    FinishOut();
}

} // namespace

void WriteTsvNearest(const TNearestDump& dump, TOutputSink& out)
{
    for (const TColorMatch& match : dump.Matches) {
        AppendDecimal(out.Text, static_cast<std::int64_t>(match.Number));
        out.Text += '\t';
        AppendHexCode(out.Text, match.Color);
        out.Text += '\t';
        AppendDeltaE(out.Text, match.DeltaE);
        out.Text += '\t';
        if (dump.Table != nullptr) AppendComment(out, *dump.Table, match.Number, AppendTerminalTsv);
        out.Text += '\n';
        out.Spill();
    }
}

void WriteJsonNearest(const TNearestDump& dump, TOutputSink& out)
{
    const TColorTable* table = dump.Table;
    out.Text += "{\n  \"query\": \"";
    AppendHexCode(out.Text, dump.Query);
    out.Text += table != nullptr ? "\",\n  \"palette\": \"file\"" : "\",\n  \"palette\": \"samp\"";
    if (table != nullptr) {
        out.Text += ",\n  \"file\": ";
        AppendJsonString(out.Text, TerminalText(dump.FileName));
        out.Text += ",\n  \"encoding\": ";
        AppendJsonString(out.Text, table->Codec().Name());
    }
    out.Text += ",\n  \"matches\": [";
    std::optional<TLineNumbers> lines;
    if (table != nullptr) lines.emplace(*table);
    bool first = true;
    for (const TColorMatch& match : dump.Matches) {
        out.Text += first ? "\n    {\"number\": " : ",\n    {\"number\": ";
        first = false;
        AppendDecimal(out.Text, static_cast<std::int64_t>(match.Number));
        out.Text += ", \"hex\": \"";
        AppendHexCode(out.Text, match.Color);
        out.Text += "\", \"delta_e\": ";
        AppendDeltaE(out.Text, match.DeltaE);
        if (table != nullptr) {
            out.Text += ", \"line\": ";
            AppendDecimal(out.Text, static_cast<std::int64_t>(lines->Line(match.Number)));
            // A row with a swatch has all four texts.
            out.Text += ", \"comment\": \"";
            AppendComment(out, *table, match.Number, AppendJsonChars);
            out.Text += '"';
        }
        out.Text += '}';
        out.Spill();
    }
    AppendJsonListEnd(out.Text, dump.Matches.empty());
    out.Text += "\n}\n";
}

bool ParseTopCount(std::string_view text, std::size_t& count) noexcept
{
    if (text.empty()) return false;
    constexpr std::size_t most = std::numeric_limits<std::size_t>::max();
    std::size_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        const auto digit = static_cast<std::size_t>(c - '0');
        value = value > (most - digit) / 10 ? most : value * 10 + digit;
    }
    if (value == 0) return false;
    count = value;
    return true;
}

bool ParseNearestPalette(std::string_view name, TNearestPalette& palette) noexcept
{
    if (name == "file") palette = TNearestPalette::File;
    else if (name == "samp") palette = TNearestPalette::Samp;
    else return false;
    return true;
}

int DumpNearest(const TNearestRequest& request, TNearestWriter write)
{
    std::uint32_t color = 0;
    if (!TryParseColorText(request.Color, color)) {
        (void)WriteErr("quorvels-dump: " + UnknownColorMessage(request.Color, MaxQuotedValue) + "\n");
        return ExitFailed;
    }
    if (request.Palette == TNearestPalette::Samp) {
        const std::vector<TColorMatch> matches = NearestColors(SampPalette(), color, request.Count);
        TOutputSink out(WriteOut);
        write({color, matches, {}, nullptr}, out);
        Finish(out);
        return ExitOk;
    }
    return DumpLoadedFile(request.FileName, [&](const TDumpedLoad& load, TOutputSink& out) {
        const std::vector<TColorMatch> matches = NearestRows(load.Table, color, request.Count);
        write({color, matches, load.FileName, &load.Table}, out);
    });
}

} // namespace Quorvels
