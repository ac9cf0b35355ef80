// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "DumpDiff.h"

#include <new>
#include <string>

#include "ColorLine.h"
#include "DecodedText.h"
#include "DumpFiles.h"
#include "DumpIo.h"
#include "DumpStatus.h"
#include "DumpText.h"
#include "Strings.h"
#include "TFileBuffer.h"
#include "TLoadedFile.h"

namespace Quorvels {

namespace {

// Each file has its own codec, so a comment or name must be decoded with the codec of the side it
// was taken from.
const TTextCodec& CodecOf(const TFileComparison& comparison, bool fromOld)
{
    return (fromOld ? comparison.OldFile() : comparison.NewFile()).Codec();
}

// A colour that one side lacks becomes a bare null; a present one is a quoted hex string.
void AppendJsonColor(std::string& out, const std::optional<std::uint32_t>& color)
{
    if (!color) {
        out += "null";
        return;
    }
    out += '"';
    AppendHexCode(out, *color);
    out += '"';
}

// [[34, 34], [35, 35]], or null for a side without the vehicle.
void AppendJsonCombinations(TOutputSink& out, const TVehicleSide& side)
{
    if (!side.Exists) {
        out.Text += "null";
        return;
    }
    out.Text += '[';
    // The numbers lie flat and are grouped by the section's combination size. With size 2 and 34,
    // 34, 35, 35, index 0 writes "[", index 2 closes and reopens with "], [", and the odd ones
    // write ", ". A vehicle that exists without numbers gives "[]", which stays distinct from
    // null.
    const std::size_t size = CombinationSize(side.Section);
    for (std::size_t at = 0; at < side.NumberCount; ++at) {
        out.Text += at == 0 ? "[" : at % size == 0 ? "], [" : ", ";
        AppendDecimal(out.Text, side.Number(at));
        out.Spill();
    }
    out.Text += side.NumberCount > 0 ? "]]" : "]";
}

} // namespace

void WriteTextDiff(const TDiffDump& dump, TOutputSink& out)
{
    const TFileComparison& comparison = dump.Comparison;
    // The walk both prints the changes and yields the counts, so the summary can only be written
    // after it.
    const TComparisonCounts counts = comparison.WalkColors([&](const TColorChange& change) {
        const std::string_view comment = change.Comment();
        AppendColorChangeHead(out.Text, change, !comment.empty());
        // The comment shown may come from either file; CommentFromOld tells which codec fits it.
        AppendDecoded(out, CodecOf(comparison, change.CommentFromOld()), comment, AppendTerminalTsv);
        out.Text += '\n';
        out.Spill();
        return true;
    });
    for (const TVehicleChange& change : comparison.VehicleChanges()) {
        AppendChangeMark(out.Text, change.Kind);
        // The new file's codec is used whenever the vehicle exists there, the old one's only for a
        // vehicle that is gone from the new file.
        AppendDecoded(out, CodecOf(comparison, !change.New.Exists), change.Name(), AppendTerminalTsv);
        AppendVehicleCombinations(out.Text, change);
        out.Text += '\n';
        out.Spill();
    }
    out.Text += comparison.SummaryText(counts);
    out.Text += '\n';
}

void WriteJsonDiff(const TDiffDump& dump, TOutputSink& out)
{
    const TFileComparison& comparison = dump.Comparison;
    out.Text += "{\n  \"old\": ";
    // Names are made printable first and escaped for JSON second, so the document holds them as
    // the terminal would show them.
    AppendJsonString(out.Text, TerminalText(dump.OldName));
    out.Text += ",\n  \"new\": ";
    AppendJsonString(out.Text, TerminalText(dump.NewName));
    out.Text += ",\n  \"game\": ";
    AppendJsonString(out.Text, comparison.Profile() ? GameProfileName(*comparison.Profile()) : "file");
    out.Text += ",\n  \"colors\": [";
    // Chooses between opening the first entry and putting a comma before a later one, and tells
    // AppendJsonListEnd whether the list stayed empty. It is set again before the vehicles.
    bool first = true;
    comparison.WalkColors([&](const TColorChange& change) {
        out.Text += first ? "\n    {\"number\": " : ",\n    {\"number\": ";
        first = false;
        AppendDecimal(out.Text, static_cast<std::int64_t>(change.Number));
        out.Text += ", \"old\": ";
        AppendJsonColor(out.Text, change.Old);
        out.Text += ", \"new\": ";
        AppendJsonColor(out.Text, change.New);
        out.Text += ", \"delta_e\": ";
        if (change.DeltaE)
            AppendTwoDecimals(out.Text, *change.DeltaE);
        else
            out.Text += "null";
        out.Text += '}';
        out.Spill();
        return true;
    });
    AppendJsonListEnd(out.Text, first);
    out.Text += ",\n  \"vehicles\": [";
    first = true;
    for (const TVehicleChange& change : comparison.VehicleChanges()) {
        out.Text += first ? "\n    {\"vehicle\": \"" : ",\n    {\"vehicle\": \"";
        first = false;
        // Only the characters are written here: the opening quote ends the text before, the
        // closing one starts the text after.
        AppendDecoded(out, CodecOf(comparison, !change.New.Exists), change.Name(), AppendJsonChars);
        out.Text += "\", \"old\": ";
        AppendJsonCombinations(out, change.Old);
        out.Text += ", \"new\": ";
        AppendJsonCombinations(out, change.New);
        out.Text += '}';
        out.Spill();
    }
    AppendJsonListEnd(out.Text, first);
    out.Text += "\n}\n";
}

int DumpDiff(std::string_view oldName, std::string_view newName, std::optional<TGameProfile> game,
             TDiffWriter write)
{
    // Both read before anything is written: a file that cannot be read leaves
    // standard output empty.
    TFileBuffer oldLines;
    TFileBuffer newLines;
    // The old file is read first, and the first failure ends the run with the status that reading
    // returned. Both are read beyond a NUL even when no game is given.
    for (const auto& [name, lines] : {std::pair{oldName, &oldLines}, std::pair{newName, &newLines}})
        if (const std::optional<int> failed = ReadReportedFile(name, *lines, TFileBuffer::TExtent::Whole))
            return *failed;
    try {
        // Declared before the comparison, which hands out references to them, so they outlive it.
        const TLoadedFile oldFile(std::move(oldLines));
        const TLoadedFile newFile(std::move(newLines));
        const TFileComparison comparison(oldFile, newFile, game);
        // Equal files produce no output in any format, not even an empty JSON document; the exit
        // status alone tells.
        if (comparison.Equal()) return ExitOk;
        TOutputSink out(WriteOut);
        write({oldName, newName, comparison}, out);
        out.Flush();
        FinishOut();
        return ExitDifferent;
    } catch (const std::bad_alloc&) {
        // Memory can also run out while the writer is at work, so part of the diff may already be
        // written when this is reached.
        FinishOut();
        return ReportOutOfMemory(newName);
    }
}

} // namespace Quorvels
