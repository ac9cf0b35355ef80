// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "DumpNearest.h"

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
#include "GameFormats.h"
#include "SampPalette.h"
#include "Strings.h"
#include "TLineNumbers.h"

namespace Quorvels {

namespace {

// Answers which colours of a palette lie nearest to a given one. DumpNearest reads the colour,
// collects the matches from the SA-MP palette, a game's slots or a loaded table, and hands them to
// the writer in a TNearestDump. The writers tell the source by its pointers: Game set, Table set,
// or both null for the SA-MP palette, which has no comments or lines. A match's number doubles as
// the index of its row or slot, so it must go with the same table or reading it was found in.
constexpr int CommentText = 3;

// The comment of a match's row (or slot) decoded, written a piece at a time
// (a comment can be gigabytes long) in whole characters, as `append` escapes them.
template <typename TAppend>
void AppendComment(TOutputSink& out, const TNearestDump& dump, std::size_t row, TAppend&& append)
{
    // Game is asked first and needs Codec set beside it; a table brings its own codec. One of Game
    // and Table must be set, which both writers check before they call this.
    const TTextCodec& codec = dump.Game != nullptr ? *dump.Codec : dump.Table->Codec();
    const std::string_view comment = dump.Game != nullptr ? dump.Game->Comment(row) : dump.Table->Text(row, CommentText);
    AppendDecoded(out, codec, comment, append);
}

void Finish(TOutputSink& out)
{
    // The sink may still hold text, which has to go out before the output is finished.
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
        AppendTwoDecimals(out.Text, match.DeltaE);
        out.Text += '\t';
        // Without a file the comment stays empty, but its tab is already written, so a line has
        // four fields either way.
        if (dump.Table != nullptr || dump.Game != nullptr) AppendComment(out, dump, match.Number, AppendTerminalTsv);
        out.Text += '\n';
        out.Spill();
    }
}

void WriteJsonNearest(const TNearestDump& dump, TOutputSink& out)
{
    const TColorTable* table = dump.Table;
    const bool file = table != nullptr || dump.Game != nullptr;
    out.Text += "{\n  \"query\": \"";
    AppendHexCode(out.Text, dump.Query);
    out.Text += file ? "\",\n  \"palette\": \"file\"" : "\",\n  \"palette\": \"samp\"";
    if (file) {
        out.Text += ",\n  \"file\": ";
        AppendJsonString(out.Text, TerminalText(dump.FileName));
        out.Text += ",\n  \"encoding\": ";
        AppendJsonString(out.Text, dump.Game != nullptr ? dump.Codec->Name() : table->Codec().Name());
        if (dump.Game != nullptr) {
            out.Text += ",\n  \"game\": ";
            AppendJsonString(out.Text, GameProfileName(dump.Game->Profile()));
        }
    }
    out.Text += ",\n  \"matches\": [";
    // Built just for a table, since a game's slots carry their line themselves. Below, an empty
    // `lines` therefore means that Game is set.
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
        AppendTwoDecimals(out.Text, match.DeltaE);
        if (file) {
            out.Text += ", \"line\": ";
            AppendDecimal(out.Text, static_cast<std::int64_t>(lines ? lines->Line(match.Number)
                                                                    : dump.Game->Slots()[match.Number].Line));
            // A row with a swatch has all four texts.
            out.Text += ", \"comment\": \"";
            AppendComment(out, dump, match.Number, AppendJsonChars);
            out.Text += '"';
        }
        out.Text += '}';
        out.Spill();
    }
    // With no matches the bracket closes at once, as "[]"; otherwise it goes on a line of its own.
    AppendJsonListEnd(out.Text, dump.Matches.empty());
    out.Text += "\n}\n";
}

// Leaves `count` as it was when the text is refused: empty, zero, or with anything but digits, a
// sign included.
bool ParseTopCount(std::string_view text, std::size_t& count) noexcept
{
    if (text.empty()) return false;
    constexpr std::size_t most = std::numeric_limits<std::size_t>::max();
    std::size_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        const auto digit = static_cast<std::size_t>(c - '0');
        // Tests before multiplying, so nothing wraps. With 64 bits the largest value ends in
        // ...615: after 1844674407370955161 a 5 still fits exactly, while for a 6 the bound drops
        // to ...160 and the value becomes `most`. It then stays there, and the loop runs on so
        // that a later non-digit is still refused.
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

int DumpNearest(const TNearestRequest& request, TNearestWriter write, std::optional<TGameProfile> game)
{
    std::uint32_t color = 0;
    if (!TryParseColorText(request.Color, color)) {
        (void)WriteErr("quorvels-dump: " + UnknownColorMessage(request.Color, MaxQuotedValue) + "\n");
        return ExitFailed;
    }
    // This palette needs neither file nor game, so both are ignored here.
    if (request.Palette == TNearestPalette::Samp) {
        const std::vector<TColorMatch> matches = NearestColors(SampPalette(), color, request.Count);
        TOutputSink out(WriteOut);
        write({color, matches, {}, nullptr}, out);
        Finish(out);
        return ExitOk;
    }
    if (game)
        return DumpGameFile(request.FileName, *game, [&](const TGameDump& dump) {
            const std::vector<TColorMatch> matches = NearestSlots(dump.Reading, color, request.Count);
            // Holds `matches` by reference and points into `dump`, so it must be used up before
            // this lambda returns.
            const TNearestDump nearest{color, matches, dump.FileName, nullptr, &dump.Reading, &dump.File.Codec()};
            // The int{} makes the lambda return int rather than TExitStatus.
            return WriteGameOutput(dump, [&](TOutputSink& out) { write(nearest, out); }) ? int{ExitOk} : int{ExitFailed};
        });
    return DumpLoadedFile(request.FileName, [&](const TDumpedLoad& load, TOutputSink& out) {
        const std::vector<TColorMatch> matches = NearestRows(load.Table, color, request.Count);
        write({color, matches, load.FileName, &load.Table}, out);
    });
}

} // namespace Quorvels
