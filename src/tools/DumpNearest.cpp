// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "DumpNearest.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "ColorLine.h"
#include "ColorLoader.h"
#include "ColorText.h"
#include "DumpIo.h"
#include "DumpStatus.h"
#include "DumpText.h"
#include "SampPalette.h"
#include "Strings.h"
#include "TColorTable.h"
#include "TError.h"
#include "TLineNumbers.h"
#include "TNearestColors.h"
#include "TOutputSink.h"

using namespace Quorvels;

namespace {

constexpr int CommentText = 3;

// ΔE with two decimals and a point, in every locale.
void AppendDeltaE(std::string& out, double deltaE)
{
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, deltaE, std::chars_format::fixed, 2);
    out.append(digits, result.ptr);
}

std::vector<TColorMatch> SampMatches(std::uint32_t color, std::size_t top)
{
    return NearestColors(SampPalette(), color, top);
}

std::vector<TColorMatch> FileMatches(const TColorTable& table, std::uint32_t color, std::size_t top)
{
    TNearestColors nearest(color, top);
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        std::uint32_t swatch = 0;
        if (table.RowSwatch(row, swatch)) nearest.Offer(row, swatch);
    }
    return nearest.Matches();
}

// The row's comment decoded, written a piece at a time (a comment can be
// gigabytes long), as `append` escapes it.
template <typename TAppend>
void AppendComment(TOutputSink& out, const TColorTable& table, std::size_t row, TAppend&& append)
{
    table.Codec().ToUtf8Pieces(table.Text(row, CommentText), [&](std::string_view utf8) {
        append(out.Text, utf8);
        out.Spill();
    });
}

void WriteTsv(const std::vector<TColorMatch>& matches, const TColorTable* table, TOutputSink& out)
{
    for (const TColorMatch& match : matches) {
        AppendDecimal(out.Text, static_cast<std::int64_t>(match.Number));
        out.Text += '\t';
        AppendHexCode(out.Text, match.Color);
        out.Text += '\t';
        AppendDeltaE(out.Text, match.DeltaE);
        out.Text += '\t';
        if (table != nullptr) AppendComment(out, *table, match.Number, AppendTsvEscaped);
        out.Text += '\n';
        out.Spill();
    }
}

void WriteJson(const TNearestRequest& request, std::uint32_t color, const std::vector<TColorMatch>& matches,
               const TColorTable* table, TOutputSink& out)
{
    out.Text += "{\n  \"query\": \"";
    AppendHexCode(out.Text, color);
    out.Text += table != nullptr ? "\",\n  \"palette\": \"file\"" : "\",\n  \"palette\": \"samp\"";
    if (table != nullptr) {
        out.Text += ",\n  \"file\": ";
        AppendJsonString(out.Text, TTextCodec::NameText(request.FileName));
        out.Text += ",\n  \"encoding\": ";
        AppendJsonString(out.Text, table->Codec().Name());
    }
    out.Text += ",\n  \"matches\": [";
    std::optional<TLineNumbers> lines;
    if (table != nullptr) lines.emplace(*table);
    for (std::size_t i = 0; i < matches.size(); ++i) {
        const TColorMatch& match = matches[i];
        out.Text += i == 0 ? "\n    {\"number\": " : ",\n    {\"number\": ";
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
    out.Text += matches.empty() ? "]\n}\n" : "\n  ]\n}\n";
}

} // namespace

bool ParseTopCount(std::string_view text, std::size_t& count) noexcept
{
    if (text.empty()) return false;
    std::size_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        const auto digit = static_cast<std::size_t>(c - '0');
        value = value > (std::numeric_limits<std::size_t>::max() - digit) / 10 ? std::numeric_limits<std::size_t>::max()
                                                                               : value * 10 + digit;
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

int DumpNearest(const TNearestRequest& request)
{
    std::uint32_t color = 0;
    if (!TryParseColorText(request.Color, color)) {
        (void)WriteErr("quorvels-dump: " + UnknownColorMessage(request.Color, MaxQuotedValue) + "\n");
        return ExitFailed;
    }
    TOutputSink out(WriteOut);
    if (request.Palette == TNearestPalette::Samp) {
        const std::vector<TColorMatch> matches = SampMatches(color, request.Top);
        if (request.Json)
            WriteJson(request, color, matches, nullptr, out);
        else
            WriteTsv(matches, nullptr, out);
        out.Flush();
        FinishOut();
        return ExitOk;
    }

    const std::string_view name = request.FileName;
    TColorTable table;
    std::optional<TError> loadError;
    try {
        const auto path = ArgumentPath(name);
        if (!LoadColorFile(path, table)) return ReportNotAFile(name, path);
    } catch (const TError& error) {
        if (ExitStatusOf(error) != ExitBrokenFile) return ReportFileFailure(name, ToolMessage(error));
        loadError = error;
    } catch (const std::bad_alloc&) {
        return ReportFileFailure(name, ToolMessage(TError(TErrorKind::OutOfMemory)));
    }
    const std::vector<TColorMatch> matches = FileMatches(table, color, request.Top);
    if (request.Json)
        WriteJson(request, color, matches, &table, out);
    else
        WriteTsv(matches, &table, out);
    out.Flush();
    FinishOut();
    if (!loadError) return ExitOk;
    // The message is the status's reason: without it the tool has failed.
    if (!WriteErr(ToolMessage(*loadError) + "\n")) return ExitFailed;
    return ExitStatusOf(*loadError);
}

int DumpNearest(std::span<const std::string_view> arguments)
{
    if (arguments.empty()) return -1;
    TNearestRequest request;
    request.Color = arguments[0];
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--top") {
            if (!hasValue || !ParseTopCount(arguments[++i], request.Top)) return -1;
        } else if (argument == "--palette") {
            if (!hasValue || !ParseNearestPalette(arguments[++i], request.Palette)) return -1;
        } else if (argument == "--format") {
            if (!hasValue) return -1;
            const std::string_view format = arguments[++i];
            if (format != "tsv" && format != "json") return -1;
            request.Json = format == "json";
        } else if (request.FileName.empty() && !argument.empty() && (argument[0] != '-' || argument == "-")) {
            request.FileName = argument;
        } else {
            return -1;
        }
    }
    if (request.Palette == TNearestPalette::File && request.FileName.empty()) return -1;
    return DumpNearest(request);
}
