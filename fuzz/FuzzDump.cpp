// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// Writes arbitrary bytes to a file and runs the dump tool's own code on it,
// in-process, in every format, with --vehicles, --nearest, --check and --diff, and checks
// what can be known of the output without a second implementation of it:
// json parses strictly, csv parses strictly with the header's field count on
// every record, every output meant as text is valid UTF-8, each text of csv
// and json is the row's bytes decoded in the table's code page, and each
// line number is a plain count of the line breaks up to the row; written on
// threads, each format's output is the same as on one thread. With --game,
// for each game, json's rows and --vehicles' records are those of the
// step-by-step reading of the games' rules (ReferenceGame.h). Any
// difference, crash or sanitizer report is a finding.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "CapturedDumpIo.h"
#include "ChunkedWriteCheck.h"
#include "ColorLoader.h"
#include "DecodedText.h"
#include "DumpCheck.h"
#include "DumpDiff.h"
#include "DumpRegistry.h"
#include "DumpStatus.h"
#include "DumpVehicles.h"
#include "ScriptFormats.h"
#include "TError.h"
#include "GameFormats.h"
#include "ReferenceGame.h"
#include "ReferenceReading.h"
#include "ReferenceVehicles.h"
#include "StrictCsv.h"
#include "StrictJson.h"
#include "StrictUtf8.h"
#include "Strings.h"
#include "TTextCodec.h"

using namespace Quorvels;
using Quorvels::Fuzz::TJsonValue;

namespace {

// The functions below report a failed expectation through this one. The condition is worked out
// before the call, so a pointer must be tested before it is followed, as in `x != nullptr &&
// x->Text == ...`. Once a call has returned, the code after it may rely on what was checked, such
// as a pointer not being null or an index being in range.
void Check(bool condition, const char* what)
{
    if (condition) return;
    std::fprintf(stderr, "finding: %s\n", what);
    // An abort rather than an exception: no catch block on the way can swallow it, and libFuzzer
    // takes the signal as a crash and keeps the input.
    std::abort();
}

// The input's file, one name per process; each run removes it again.
const std::string& InputPath()
{
    // Initialised on the first call and kept for the life of the process, so views and references
    // to it stay valid. The random number keeps fuzzing processes that share a temp directory from
    // writing to one another's file.
    static const std::string path = [] {
        std::random_device random;
        const auto file = std::filesystem::temp_directory_path()
                          / ("quorvels-fuzz-dump-" + std::to_string(random()) + ".dat");
        return file.string();
    }();
    return path;
}

// Plain decimal without padding. Json numbers are compared with it as text, so a row number
// written "7.0" would not pass for 7.
std::string Number(std::size_t value)
{
    return std::to_string(value);
}

// Red is in the lowest byte, then green, then blue. The colour 77,132,149 is the swatch 0x95844D
// and gives "#4d8495".
std::string HexCode(std::uint32_t swatch)
{
    // Seven characters and the terminating zero fill this exactly. The masks below hold a
    // component to two digits; without them higher bits would lengthen the text and it would be
    // cut off.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", swatch & 0xFFu, (swatch >> 8) & 0xFFu, (swatch >> 16) & 0xFFu);
    return text;
}

// What the dump must show of the input, from a load of its own and from the
// plain reading of its lines.
struct TExpected {
    // Still used when the load throws: the rows it held by then are what the dump is expected to
    // show before its error.
    TColorTable Table;
    // Empty when the load ended well. The checks choose the expected exit status, standard error
    // and json error by it.
    std::optional<TError> Error;
    // Each row's 1-based line: the line breaks before it, plainly counted, plus one.
    std::vector<std::size_t> RowLines;
    // Read from the bytes by the reference reading, not taken from the load above, so it is there
    // for a broken colour section too.
    Reference::TVehicles Vehicles;
};

// The load reads the file at InputPath() while the line count reads `bytes`, so the file must
// already hold exactly these bytes. `expected` must be fresh, because the row lines are appended
// to it.
void Expect(std::string_view bytes, TExpected& expected)
{
    // A TError is an ordinary outcome for arbitrary bytes and is kept for the later checks.
    // Another type of exception is not caught here and leaves the function.
    try {
        Check(LoadColorFile(InputPath(), expected.Table), "the input file is not loaded");
    } catch (const TError& error) {
        Check(ExitStatusOf(error) == ExitBrokenFile, "the load fails with an exit status other than 1");
        expected.Error = error;
    }
    // Reference::Lines splits at CR, LF and CR LF alike: line i is preceded by i breaks.
    const std::vector<std::string> lines = Reference::Lines(bytes);
    // Turns true at the first "col" line and is not reset; the loop ends at the "end" after it, so
    // a second colour section adds no rows.
    bool inSection = false;
    // Stopping at the table's row count leaves out the lines after the place where a broken load
    // gave up; they are colour lines too, but the table has no rows for them.
    for (std::size_t i = 0; i < lines.size() && expected.RowLines.size() < expected.Table.RowCount(); ++i) {
        const std::string line = Reference::LowerCase(Reference::Trim(lines[i]));
        if (!inSection) {
            // The heading is skipped along with the lines before it, since the next step is taken
            // whether or not it matched.
            inSection = line == "col";
            continue;
        }
        if (line == "end") break;
        if (line.empty() || line[0] == '#') continue;
        expected.RowLines.push_back(i + 1);
    }
    // The loop cannot collect more lines than there are rows, so a mismatch means too few. Passing
    // this is what lets the checks below index RowLines by row number.
    Check(expected.RowLines.size() == expected.Table.RowCount(), "the rows are not the section's colour lines");
    expected.Vehicles = Reference::ReadVehicles(bytes);
}

// Runs a dump function and returns its status; the output is then in `output`.
template <typename TRun>
int Run(TRun&& run, TCapturedOutput& output)
{
    (void)TakeCapturedOutput();
    // The capture has just been emptied, so what is taken after the call comes from this run
    // alone, even if an earlier run threw and left text behind.
    const int status = run();
    // Replaces what the caller's `output` held. A caller that needs something of an earlier run
    // must have worked it out before the next one.
    output = TakeCapturedOutput();
    return status;
}

// A colour dump's status and standard error: the load's error box text, if any.
void CheckEnding(const TExpected& expected, int status, const TCapturedOutput& output)
{
    // A broken file fails the run but does not end the comparison: the callers go on to check the
    // rows written before the error.
    Check(status == (expected.Error ? ExitBrokenFile : ExitOk), "the exit status is not the load's");
    // An exact comparison, so a load without an error must leave standard error empty, and one
    // with an error must write the message once with one line break.
    Check(output.Err == (expected.Error ? TerminalText(ToolMessage(*expected.Error)) + "\n" : std::string()),
          "standard error is not the error box's text");
    Check(Fuzz::IsValidUtf8(output.Err), "standard error is not UTF-8");
}

// Walks the output line by line. A row with the swatch 77,132,149 and number 2 must start "2",
// tab, "#4d8495", followed by a tab before each of its texts. Only the number of texts is compared
// here; csv and json compare what they say.
void CheckTsv(const TExpected& expected, const std::string& out)
{
    const TColorTable& table = expected.Table;
    std::size_t index = 0;
    // `index` moves on in the loop's head and `at` in its body, just past the line break. Empty
    // output skips the loop and is right for a table without rows.
    for (std::size_t at = 0; at < out.size(); ++index) {
        const std::size_t end = out.find('\n', at);
        Check(end != std::string::npos, "tsv does not end with a line break");
        const std::string_view line = std::string_view(out).substr(at, end - at);
        at = end + 1;
        Check(line.find('\r') == std::string_view::npos, "tsv holds a raw CR");
        // Comes before the table is asked for this row, as the lookups below need a number within
        // range.
        Check(index < table.RowCount(), "tsv has more lines than rows");
        std::uint32_t swatch = 0;
        const std::string start = Number(index) + '\t' + (table.RowSwatch(index, swatch) ? HexCode(swatch) : "-");
        Check(line.substr(0, start.size()) == start, "a tsv line does not start with its number and swatch");
        // What is left begins with the tab before the first text, so the tabs number the same as
        // the texts. A raw tab inside a text would make one too many.
        const std::string_view texts = line.substr(start.size());
        Check(static_cast<std::size_t>(std::count(texts.begin(), texts.end(), '\t'))
                  == static_cast<std::size_t>(table.Row(index).TextCount),
              "a tsv line does not have one field a text");
    }
    // The loop has ruled out too many lines; this rules out too few.
    Check(index == table.RowCount(), "tsv does not have one line a row");
}

// Unlike tsv, csv has a fixed number of columns, so a value the row lacks shows as an empty field
// rather than a missing one.
void CheckCsv(const TExpected& expected, const std::string& out)
{
    Check(Fuzz::IsValidUtf8(out), "csv is not UTF-8");
    std::vector<std::vector<std::string>> records;
    Check(Fuzz::ParseStrictCsv(out, records), "csv is not RFC 4180");
    const TColorTable& table = expected.Table;
    // The one extra record is the header. This also makes records[0] and records[index + 1] exist
    // for the steps below.
    Check(records.size() == table.RowCount() + 1, "csv does not have one record a row");
    // Seven names, the last four being the row's texts in order. That is where the 3 in the loop
    // over the texts comes from: the fields 3 to 6 are red, green, blue and comment.
    Check(records[0] == std::vector<std::string>{"number", "line", "hex", "red", "green", "blue", "comment"},
          "csv's header");
    for (std::size_t index = 0; index < table.RowCount(); ++index) {
        const std::vector<std::string>& record = records[index + 1];
        const TColorRow row = table.Row(index);
        std::uint32_t swatch = 0;
        const bool hasSwatch = table.RowSwatch(index, swatch);
        Check(record[0] == Number(index), "csv's number");
        Check(record[1] == Number(expected.RowLines[index]), "csv's line is not the count of line breaks");
        // A row without a swatch has an empty field here, where tsv writes "-" and json writes
        // null.
        Check(record[2] == (hasSwatch ? HexCode(swatch) : std::string()), "csv's hex");
        // Runs over the fixed columns, not over the row's own texts. For a row with three texts,
        // fields 3 to 5 must be those texts decoded and field 6 must be empty.
        for (int i = 0; i < TColorRow::MaxTexts; ++i)
            Check(record[3 + static_cast<std::size_t>(i)]
                      == (i < row.TextCount ? table.Codec().ToUtf8(row.Texts[i]) : std::string()),
                  "a csv text is not the row's bytes decoded");
    }
}

// Members are looked up by name, so their order and further members make no difference. A member
// that must be there is tested for null before its value is read.
void CheckJson(const TExpected& expected, const std::string& out)
{
    Check(Fuzz::IsValidUtf8(out), "json is not UTF-8");
    TJsonValue document;
    Check(Fuzz::ParseStrictJson(out, document), "json is not RFC 8259");
    Check(document.Kind == TJsonValue::TKind::Object, "json is no object");
    const TJsonValue* file = document.Member("file");
    Check(file != nullptr && file->Text == TerminalText(InputPath()), "json's file");
    const TColorTable& table = expected.Table;
    const TJsonValue* encoding = document.Member("encoding");
    Check(encoding != nullptr && encoding->Text == table.Codec().Name(), "json's encoding");
    const TJsonValue* colors = document.Member("colors");
    Check(colors != nullptr && colors->Kind == TJsonValue::TKind::Array, "json's colors");
    // Also the bound for the loop below, which takes the row's number as the index into this list.
    Check(colors->Items.size() == table.RowCount(), "json does not have one color a row");
    // In the order of TColorRow's texts: textNames[i] is the json name of row.Texts[i].
    constexpr const char* textNames[TColorRow::MaxTexts] = {"red", "green", "blue", "comment"};
    for (std::size_t index = 0; index < table.RowCount(); ++index) {
        const TJsonValue& color = colors->Items[index];
        const TColorRow row = table.Row(index);
        const TJsonValue* number = color.Member("number");
        Check(number != nullptr && number->Text == Number(index), "json's number");
        const TJsonValue* line = color.Member("line");
        Check(line != nullptr && line->Text == Number(expected.RowLines[index]),
              "json's line is not the count of line breaks");
        std::uint32_t swatch = 0;
        const TJsonValue* hex = color.Member("hex");
        // A row with a swatch has both "hex" and "rgb". One without has "hex" present as null and
        // no "rgb" member at all.
        if (table.RowSwatch(index, swatch)) {
            Check(hex != nullptr && hex->Kind == TJsonValue::TKind::String && hex->Text == HexCode(swatch), "json's hex");
            const TJsonValue* rgb = color.Member("rgb");
            Check(rgb != nullptr && rgb->Items.size() == 3, "json's rgb");
            for (std::size_t i = 0; i < 3; ++i) {
                // Compared with the numbers parsed from the row's texts, not with the swatch. A
                // swatch keeps eight bits of a component and could not tell 300 from 44.
                std::int32_t value = 0;
                Check(TryParseInt32(row.Texts[i], value) && rgb->Items[i].Text == std::to_string(value),
                      "json's rgb is not the converted values");
            }
        } else {
            Check(hex != nullptr && hex->Kind == TJsonValue::TKind::Null, "json's hex of a row without a swatch");
            Check(color.Member("rgb") == nullptr, "json's rgb of a row without a swatch");
        }
        for (int i = 0; i < TColorRow::MaxTexts; ++i) {
            const TJsonValue* text = color.Member(textNames[i]);
            if (i >= row.TextCount) {
                // A text the row does not have must be left out, not written as "" or null, so
                // that an empty comment and no comment stay distinct.
                Check(text == nullptr, "json has a text the row lacks");
                continue;
            }
            Check(text != nullptr && text->Kind == TJsonValue::TKind::String
                      && text->Text == table.Codec().ToUtf8(row.Texts[i]),
                  "a json text is not the row's bytes decoded");
        }
    }
    const TJsonValue* error = document.Member("error");
    // Required whether or not the load failed; it is null when it did not.
    Check(error != nullptr, "json's error");
    if (!expected.Error) {
        Check(error->Kind == TJsonValue::TKind::Null, "json has an error the load had not");
        return;
    }
    const TJsonValue* message = error->Member("message");
    // The message as ToolMessage gives it, without the TerminalText step that CheckEnding expects
    // on standard error.
    Check(message != nullptr && message->Text == ToolMessage(*expected.Error), "json's error message");
    const TJsonValue* line = error->Member("line");
    // The fallback keeps back() from being called on an empty list.
    const std::size_t lastLine = expected.RowLines.empty() ? 1 : expected.RowLines.back();
    // A load stops at its last row's line, or, before any colour line, at line 1 (no "col") or at the row.
    const bool stoppedOnRow = table.SwatchCount() < table.RowCount();
    Check(line != nullptr && line->Text == Number(stoppedOnRow ? lastLine : 1), "json's error line");
}

// Works in two passes: first the form of the lines, with their colours collected, then those
// colours against the table. Rows without a swatch have no line here, so a line's place is not its
// row's number.
void CheckGpl(const TExpected& expected, const std::string& out)
{
    Check(Fuzz::IsValidUtf8(out), "gpl is not UTF-8");
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < out.size();) {
        const std::size_t end = out.find('\n', at);
        Check(end != std::string::npos, "gpl does not end with a line break");
        lines.emplace_back(std::string_view(out).substr(at, end - at));
        at = end + 1;
    }
    // Four heading lines come before the colours. This makes lines[0] to lines[3] exist and gives
    // the second pass a colour for each swatch counted by the table.
    Check(lines.size() == 4 + expected.Table.SwatchCount(), "gpl does not have one line a swatch");
    Check(lines[0] == "GIMP Palette" && lines[2] == "Columns: 8" && lines[3] == "#", "gpl's header");
    std::vector<std::string_view> swatches;
    for (std::size_t i = 4; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // "rrr ggg bbb" TAB name: the name one word after another, single spaces between.
        Check(line.size() > 12 && line[11] == '\t', "a gpl colour line");
        // Three columns of three characters and two spaces make 11, the tab is at 11 and the name
        // starts at 12. The size test above leaves at least one character in the name, which
        // front() and back() below need.
        swatches.push_back(line.substr(0, 11));
        const std::string_view name = line.substr(12);
        Check(name.front() != ' ' && name.back() != ' ' && name.find("  ") == std::string_view::npos,
              "a gpl name has blanks at its ends or in a row");
        // The cast matters: where char is signed, the bytes of a non-ASCII UTF-8 character are
        // negative and would be taken for control characters.
        for (const char c : name)
            Check(static_cast<unsigned char>(c) >= ' ' && c != 0x7F, "a gpl name holds a control character");
    }
    const TColorTable& table = expected.Table;
    // Counts swatches while `index` counts rows. If the middle one of three rows has no swatch,
    // rows 0 and 2 are compared with colours 0 and 1.
    std::size_t next = 0;
    for (std::size_t index = 0; index < table.RowCount(); ++index) {
        std::uint32_t swatch = 0;
        if (!table.RowSwatch(index, swatch)) continue;
        // Room for the 11 characters and the terminating zero. Numbers are padded on the left:
        // 77,132,149 becomes " 77 132 149".
        char rgb[16];
        std::snprintf(rgb, sizeof rgb, "%3u %3u %3u", swatch & 0xFFu, (swatch >> 8) & 0xFFu, (swatch >> 16) & 0xFFu);
        Check(swatches[next++] == rgb, "a gpl colour is not its row's swatch");
    }
}

// The expected status comes from the output itself: one error line makes it 1, warnings alone
// leave it 0. The load's own result is then compared only as a lower bound.
void CheckChecked(const TExpected& expected, int status, const TCapturedOutput& output)
{
    Check(Fuzz::IsValidUtf8(output.Out), "--check is not UTF-8");
    Check(output.Err.empty(), "--check wrote to standard error");
    // A path may hold a colon of its own, so the name is matched whole and the line number sought
    // after its length, not after the first colon.
    const std::string prefix = TerminalText(InputPath()) + ":";
    bool anyError = false;
    for (std::size_t at = 0; at < output.Out.size();) {
        const std::size_t end = output.Out.find('\n', at);
        Check(end != std::string::npos, "--check does not end with a line break");
        const std::string_view line = std::string_view(output.Out).substr(at, end - at);
        at = end + 1;
        Check(line.substr(0, prefix.size()) == prefix, "a --check line does not start with the file's name");
        // For "x.dat:12: Fehler: ..." the prefix is 6 characters long, the digits end at 8, and
        // `rest` starts with the colon after the 12.
        std::size_t digits = prefix.size();
        while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
        Check(digits > prefix.size(), "a --check line has no line number");
        const std::string_view rest = line.substr(digits);
        // 10 and 11 are the lengths of the two markers compared. A shorter rest gives a shorter
        // piece and so matches neither.
        const bool error = rest.substr(0, 10) == ": Fehler: ";
        Check(error || rest.substr(0, 11) == ": Warnung: ", "a --check line is neither error nor warning");
        anyError = anyError || error;
    }
    Check(status == (anyError ? ExitBrokenFile : ExitOk), "--check's exit status");
    // Checked in this direction only: --check may report an error in a file whose load ended well.
    if (expected.Error) Check(anyError, "--check finds no error where the load stopped");
}

std::string SectionName(const Reference::TVehicle& vehicle)
{
    return vehicle.Car4 ? "car4" : "car";
}

// Needs `from + count` to be within the list. From 34 34 35 35 with from 2, count 2 and a comma it
// makes "35,35"; a count of 0 gives an empty text.
std::string JoinNumbers(const std::vector<std::uint64_t>& numbers, std::size_t from, std::size_t count, const char* separator)
{
    std::string joined;
    for (std::size_t i = from; i < from + count; ++i) {
        if (i > from) joined += separator;
        joined += std::to_string(numbers[i]);
    }
    return joined;
}

// Calls record(vehicle, combination from 1, its first number's index, its count) per combination.
template <typename TRecord>
void ForEachCombination(const TExpected& expected, TRecord&& record)
{
    // The order of this walk, vehicle by vehicle and then combination by combination, is the order
    // the csv and json records are held to, as their checks step through both side by side.
    for (const Reference::TVehicle& vehicle : expected.Vehicles.Fitting) {
        // Numbers must come in whole groups of this size, since the callbacks read up to `first +
        // size - 1` without a test. For "admiral 34 34 35 35" the calls are combination 1 at index
        // 0 and combination 2 at index 2, with 2 numbers each.
        const std::size_t size = vehicle.Car4 ? 4 : 2;
        for (std::size_t first = 0; first < vehicle.Numbers.size(); first += size)
            record(vehicle, first / size + 1, first, size);
    }
}

// The lines of `out`, each without its "\n"; false when the last has none.
bool SplitLines(std::string_view out, std::vector<std::string_view>& lines)
{
    // The entries are views into `out`, which must outlive them. Empty output gives true and no
    // lines.
    lines.clear();
    for (std::size_t at = 0; at < out.size();) {
        const std::size_t end = out.find('\n', at);
        if (end == std::string_view::npos) return false;
        lines.push_back(out.substr(at, end - at));
        at = end + 1;
    }
    return true;
}

// pawn and lua: UTF-8, one line per row between the heading lines, and no
// control character that could end a comment early.
void CheckScript(const TExpected& expected, std::string_view format, const std::string& out)
{
    Check(Fuzz::IsValidUtf8(out), "a script format is not UTF-8");
    std::vector<std::string_view> lines;
    Check(SplitLines(out, lines), "a script format's last line has no end");
    // Rows without a swatch count too: a script format has an entry for each row, unlike gpl.
    const std::size_t rows = expected.Table.RowCount();
    // Pawn has no empty array: a table without rows writes one entry.
    const std::size_t entries = format == "pawn" ? std::max<std::size_t>(rows, 1) : rows;
    // Three lines stand around the entries. For a table without rows pawn therefore has 4 lines
    // and the other format 3.
    Check(lines.size() == entries + 3, "a script format has not one line a row");
    for (const std::string_view line : lines)
        for (const char c : line)
            Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, "a script format has a control character");
    // In Pawn a backslash at the end of a line joins the next line to it, so a comment ending in
    // one would swallow the entry that follows.
    if (format == "pawn")
        for (const std::string_view line : lines)
            Check(line.empty() || line.back() != '\\', "a pawn line ends in a backslash");
}

// mta and pawn by model number, with the file as its own vehicles.ide: the
// load's status, UTF-8, mta's lines comments or numbers, each read whole by
// MTA's reader, the last a comment.
void CheckByModel(const TExpected& expected, std::string_view format, int status, const TCapturedOutput& output)
{
    // The same condition as in CheckVehicles. A load that stopped at a colour row has an error but
    // does not make this run fail, because the vehicles can still be read.
    const bool broken = expected.Error && expected.Table.RowCount() == 0 && expected.Error->Line == 0;
    Check(status == (broken ? ExitBrokenFile : ExitOk), "a format by model number's exit status");
    Check(Fuzz::IsValidUtf8(output.Out) && Fuzz::IsValidUtf8(output.Err), "a format by model number is not UTF-8");
    std::vector<std::string_view> lines;
    Check(SplitLines(output.Out, lines), "a format by model number's last line has no end");
    for (const std::string_view line : lines) {
        for (const char c : line)
            Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, "a format by model number has a control character");
        // An mta line is either a comment starting with "# " or made of digits and spaces alone.
        if (format == "mta" && !line.starts_with("# "))
            Check(line.find_first_not_of("0123456789 ") == std::string_view::npos, "an mta line is not numbers");
        // The length is without the line break and must stay below the limit, not reach it.
        if (format == "mta") Check(line.size() < MaxMtaLineBytes, "an mta line is longer than MTA reads");
    }
    // Empty output is a finding as well: the closing comment is expected even if no vehicle is
    // written.
    if (format == "mta") Check(!lines.empty() && lines.back().starts_with("# "), "an mta file ends in a combination");
}

// csv and json are compared combination by combination with the reference reading, while the
// remaining format is only counted. Records must come in the order of ForEachCombination, with
// none missing and none left over.
void CheckVehicles(const TExpected& expected, std::string_view format, int status, const TCapturedOutput& output)
{
    // Only a file without a colour section is broken here; its vehicles are still written.
    const bool broken = expected.Error && expected.Table.RowCount() == 0 && expected.Error->Line == 0;
    Check(status == (broken ? ExitBrokenFile : ExitOk), "--vehicles' exit status");
    // The text is that of a plain InvalidFile error, not of the load's own. A load that stopped at
    // a colour row leaves standard error empty here, though the colour dumps report it.
    Check(output.Err == (broken ? ToolMessage(TError(TErrorKind::InvalidFile)) + "\n" : std::string()),
          "--vehicles' standard error");
    // The vehicles' names are decoded in the code page found for the colour table, so one file is
    // not shown in two encodings.
    const TTextCodec& codec = expected.Table.Codec();
    if (format == "csv") {
        Check(Fuzz::IsValidUtf8(output.Out), "--vehicles' csv is not UTF-8");
        std::vector<std::vector<std::string>> records;
        Check(Fuzz::ParseStrictCsv(output.Out, records), "--vehicles' csv is not RFC 4180");
        Check(!records.empty()
                  && records[0] == std::vector<std::string>{"vehicle", "section", "line", "combination", "colors", "hex"},
              "--vehicles' csv header");
        // Starts past the header. The callback moves it on once per combination, after testing
        // that the record exists.
        std::size_t next = 1;
        ForEachCombination(expected, [&](const Reference::TVehicle& vehicle, std::size_t combination, std::size_t first,
                                         std::size_t count) {
            Check(next < records.size(), "--vehicles' csv lacks a combination");
            const std::vector<std::string>& record = records[next++];
            Check(record[0] == codec.ToUtf8(vehicle.Name), "--vehicles' csv name is not the bytes decoded");
            Check(record[1] == SectionName(vehicle), "--vehicles' csv section");
            Check(record[2] == Number(vehicle.Line), "--vehicles' csv line is not the count of line breaks");
            Check(record[3] == Number(combination), "--vehicles' csv combination");
            // The numbers of one combination share a field, separated by commas: "34,34" for a
            // car, four numbers for a car4.
            Check(record[4] == JoinNumbers(vehicle.Numbers, first, count, ","), "--vehicles' csv colors");
        });
        // The callback has ruled out too few records; this rules out too many.
        Check(next == records.size(), "--vehicles' csv has records of no combination");
    } else if (format == "json") {
        Check(Fuzz::IsValidUtf8(output.Out), "--vehicles' json is not UTF-8");
        TJsonValue document;
        Check(Fuzz::ParseStrictJson(output.Out, document), "--vehicles' json is not RFC 8259");
        const TJsonValue* encoding = document.Member("encoding");
        Check(encoding != nullptr && encoding->Text == codec.Name(), "--vehicles' json encoding is not the comments'");
        const TJsonValue* vehicles = document.Member("vehicles");
        Check(vehicles != nullptr && vehicles->Kind == TJsonValue::TKind::Array, "--vehicles' json vehicles");
        std::size_t next = 0;
        ForEachCombination(expected, [&](const Reference::TVehicle& vehicle, std::size_t combination, std::size_t first,
                                         std::size_t count) {
            Check(next < vehicles->Items.size(), "--vehicles' json lacks a combination");
            const TJsonValue& record = vehicles->Items[next++];
            const TJsonValue* name = record.Member("vehicle");
            Check(name != nullptr && name->Text == codec.ToUtf8(vehicle.Name),
                  "--vehicles' json name is not the bytes decoded");
            const TJsonValue* section = record.Member("section");
            Check(section != nullptr && section->Text == SectionName(vehicle), "--vehicles' json section");
            const TJsonValue* line = record.Member("line");
            Check(line != nullptr && line->Text == Number(vehicle.Line),
                  "--vehicles' json line is not the count of line breaks");
            const TJsonValue* number = record.Member("combination");
            Check(number != nullptr && number->Text == Number(combination), "--vehicles' json combination");
            const TJsonValue* colors = record.Member("colors");
            const TJsonValue* hex = record.Member("hex");
            // Both lists must have one entry per number before the loop below indexes them. Of
            // "hex" only the length is compared.
            Check(colors != nullptr && colors->Items.size() == count && hex != nullptr && hex->Items.size() == count,
                  "--vehicles' json colors");
            for (std::size_t i = 0; i < count; ++i)
                Check(colors->Items[i].Text == std::to_string(vehicle.Numbers[first + i]), "--vehicles' json colors");
        });
        Check(next == vehicles->Items.size(), "--vehicles' json has records of no combination");
    } else {
        std::size_t records = 0;
        // Adds 1 for each line break. There is no header line to take off, unlike in csv.
        for (const char c : output.Out) records += c == '\n';
        std::size_t combinations = 0;
        ForEachCombination(expected, [&](const Reference::TVehicle&, std::size_t, std::size_t, std::size_t) {
            ++combinations;
        });
        Check(records == combinations, "--vehicles' tsv does not have one line a combination");
    }
}

// --nearest asked for `count` colours: the first rows with a swatch by
// distance, each with its number, hex code, line and comment as the colours'
// own output has them.
void CheckNearest(const TExpected& expected, std::string_view format, std::size_t count, const std::string& out)
{
    const TColorTable& table = expected.Table;
    std::size_t swatches = 0;
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        std::uint32_t swatch = 0;
        swatches += table.RowSwatch(row, swatch) ? 1 : 0;
    }
    // Asking for 4 colours in a table with 2 swatches must give 2 answers, and a table without
    // swatches none.
    const std::size_t answers = std::min(count, swatches);
    Check(Fuzz::IsValidUtf8(out), "--nearest's output is not UTF-8");
    if (format == "json") {
        TJsonValue document;
        Check(Fuzz::ParseStrictJson(out, document), "--nearest's json is not RFC 8259");
        const TJsonValue* matches = document.Member("matches");
        Check(matches != nullptr && matches->Items.size() == answers, "--nearest's json has not the matches asked for");
        for (const TJsonValue& match : matches->Items) {
            const TJsonValue* number = match.Member("number");
            Check(number != nullptr && number->Kind == TJsonValue::TKind::Number, "--nearest's json number");
            // The match names its row by number, and the hex code, line and comment are then
            // looked up by it, so a match is held to its own row wherever it stands in the list.
            const std::size_t row = std::stoul(number->Text);
            std::uint32_t swatch = 0;
            // The range is tested first, as RowSwatch and RowLines need a valid row. The call also
            // fills `swatch` for the hex comparison below.
            Check(row < table.RowCount() && table.RowSwatch(row, swatch), "--nearest names a row without a swatch");
            const TJsonValue* hex = match.Member("hex");
            Check(hex != nullptr && hex->Text == HexCode(swatch), "--nearest's hex is not the row's");
            const TJsonValue* line = match.Member("line");
            Check(line != nullptr && line->Text == Number(expected.RowLines[row]), "--nearest's line");
            const TJsonValue* comment = match.Member("comment");
            // Text 3 is the comment, after red, green and blue.
            Check(comment != nullptr && comment->Text == table.Codec().ToUtf8(table.Text(row, 3)),
                  "--nearest's comment is not the row's");
        }
    } else {
        Check(static_cast<std::size_t>(std::count(out.begin(), out.end(), '\n')) == answers,
              "--nearest's tsv has not one line a match");
    }
}

// A stock-like file to compare the input with, written once per process.
const std::string& StockPath()
{
    static const std::string path = [] {
        // Named after the input's file, so it is as particular to this process, but it is not
        // removed with it: later inputs are compared with the same file.
        const std::string file = InputPath() + ".stock";
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << "col\n0,0,0 # 0 black\n245,245,245 # 1 white\n77,132,149 # 2 malachite poly\nend\n"
               "car\nadmiral 34 34 35 35\nlandstal 4 1 123 1\nend\ncar4\nstretch 1 1 1 1\nend\n";
        // Flushing here makes a failed write show; the stream's destructor would close the file
        // without reporting it.
        Check(static_cast<bool>(out.flush()), "the stock file cannot be written");
        return file;
    }();
    return path;
}

// The entries of one list of --diff's json, or none when it does not parse.
std::optional<std::size_t> DiffEntries(const std::string& out, const char* list)
{
    TJsonValue document;
    Check(Fuzz::ParseStrictJson(out, document), "--diff's json is not RFC 8259");
    const TJsonValue* items = document.Member(list);
    Check(items != nullptr && items->Kind == TJsonValue::TKind::Array, "--diff's json lacks a list");
    // Check has ended the process if the json does not parse or the list is missing, so the result
    // has a value whenever this returns. The caller dereferences it on that ground.
    return items->Items.size();
}

// --diff: the input against itself is equal (status 0, nothing written) in
// every reading; against a stock-like file the text has a line a change and a
// summary, json as many entries, and turned around the same number of changes.
void CheckDiff(std::string_view path, TCapturedOutput& output)
{
    const TOutputFormat* text = FindOutputFormat(TDumpMode::Diff, "text");
    const TOutputFormat* json = FindOutputFormat(TDumpMode::Diff, "json");
    // Two games' readings and, as the empty value, the file's own.
    for (const std::optional<TGameProfile> game : {std::optional<TGameProfile>(TGameProfile::SanAndreas),
                                                   std::optional<TGameProfile>(TGameProfile::Three),
                                                   std::optional<TGameProfile>()}) {
        const int same = Run([&] { return DumpDiff(path, path, game, std::get<TDiffWriter>(text->Writer)); }, output);
        Check(same == ExitOk && output.Out.empty() && output.Err.empty(), "--diff of a file with itself is not empty");
        std::size_t changes[2] = {0, 0};
        // The first turn goes from the stock file to the input, the second from the input to the
        // stock file.
        for (int turned = 0; turned < 2; ++turned) {
            const std::string_view from = turned == 0 ? std::string_view(StockPath()) : path;
            const std::string_view to = turned == 0 ? path : std::string_view(StockPath());
            const int status = Run([&] { return DumpDiff(from, to, game, std::get<TDiffWriter>(text->Writer)); }, output);
            Check(status == ExitOk || status == ExitDifferent, "--diff's status");
            Check(Fuzz::IsValidUtf8(output.Out), "--diff's output is not UTF-8");
            const auto lines = static_cast<std::size_t>(std::count(output.Out.begin(), output.Out.end(), '\n'));
            Check((status == ExitOk) == (lines == 0), "--diff writes nothing only when equal");
            // The last line is the summary, so 5 lines are 4 changes. No lines means equal files,
            // and taking 1 from that would wrap around to a huge number.
            changes[turned] = lines == 0 ? 0 : lines - 1;
            const int jsonStatus = Run([&] { return DumpDiff(from, to, game, std::get<TDiffWriter>(json->Writer)); }, output);
            Check(jsonStatus == status, "--diff's json status is not the text's");
            // For equal files only the json's status is compared, not its content.
            if (status == ExitOk) continue;
            // `output` now holds the json, as the second run replaced the text; the text's changes
            // were counted before that.
            Check(*DiffEntries(output.Out, "colors") + *DiffEntries(output.Out, "vehicles") == changes[turned],
                  "--diff's json has not the text's changes");
        }
        // An entry added in one direction is one removed in the other, so the kinds may differ but
        // not the total.
        Check(changes[0] == changes[1], "--diff turned around has not the same changes");
    }
}

} // namespace

// The games' reading through the tool: json's rows and --vehicles' records
// as the step-by-step reading has them, --check's findings in UTF-8 with the
// room's error at most once.
void CheckGame(std::string_view bytes, std::string_view path, TCapturedOutput& output)
{
    const std::string_view names[] = {path};
    for (const TGameProfile profile : GameProfiles) {
        // The reference reads `bytes` and the tool reads the file at `path`, so the two must have
        // the same content.
        const Reference::TGameResult expected = Reference::ReadAsGame(bytes, std::string(GameProfileName(profile)));
        // Exactly as many colours as the game has room for is still fine. One more makes the exit
        // status 1, yet the json must still list them all, as the size check below shows.
        const bool pastRoom = expected.Colors.size() > GameColorRoom(profile);
        const int status = Run([&] { return DumpGameColors(path, profile, &WriteJsonGameColors); }, output);
        Check(status == (pastRoom ? ExitBrokenFile : ExitOk), "--game's exit status is not the room's");
        TJsonValue document;
        Check(Fuzz::ParseStrictJson(output.Out, document), "--game's json is not RFC 8259");
        const TJsonValue* colors = document.Member("colors");
        Check(colors != nullptr && colors->Items.size() == expected.Colors.size(), "--game's json has not the game's slots");
        for (std::size_t i = 0; i < expected.Colors.size(); ++i) {
            const TJsonValue* rgb = colors->Items[i].Member("rgb");
            Check(rgb != nullptr && rgb->Items.size() == 3, "--game's json rgb");
            for (std::size_t c = 0; c < 3; ++c) {
                const std::optional<int>& value = expected.Colors[i].Value[c];
                // A component the game's reading leaves without a value must be null in the json,
                // not 0.
                Check(value ? rgb->Items[c].Text == Number(static_cast<std::size_t>(*value))
                            : rgb->Items[c].Kind == TJsonValue::TKind::Null,
                      "--game's json component is not the game's");
            }
            Check(colors->Items[i].Member("line")->Text == Number(expected.Colors[i].Line), "--game's json line");
        }
        const int vehicles =
            Run([&] { return DumpVehicles(path, &WriteJsonVehicles, TModelUse::None, std::nullopt, profile); }, output);
        Check(vehicles == ExitOk || vehicles == ExitBrokenFile, "--vehicles --game's exit status");
        // The document is parsed into again, so `colors` from above must not be used from here on.
        Check(Fuzz::ParseStrictJson(output.Out, document), "--vehicles --game's json is not RFC 8259");
        std::size_t records = 0;
        // A model's numbers are divided by its group size: 8 numbers in groups of 2 are 4 records.
        for (const Reference::TGameVehicle& model : expected.Models)
            records += model.Numbers.size() / static_cast<std::size_t>(model.Size);
        Check(document.Member("vehicles")->Items.size() == records, "--vehicles --game's records are not the game's");
        (void)Run([&] { return CheckColorFiles(names, std::nullopt, profile); }, output);
        Check(Fuzz::IsValidUtf8(output.Out), "--check --game is not UTF-8");
        // The first and the last place found are the same when the text occurs once, and both are
        // npos when it does not occur.
        Check(output.Out.find("keinen Platz") == output.Out.rfind("keinen Platz"), "the room's error more than once");
    }
}

// libFuzzer calls this again and again in one process. The input file is written first, the
// expected result is read from it once, and then the tool's modes run one after another on the
// same file, with the captured output replaced by each run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    {
        // Truncating drops what a longer earlier input left behind. The block closes the stream
        // before the tool opens the file, and the flush makes a failed write show first.
        std::ofstream file(InputPath(), std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        Check(static_cast<bool>(file.flush()), "the input file cannot be written");
    }
    TExpected expected;
    // Must follow the writing of the file, which it loads, and precede the checks, which compare
    // with its result.
    Expect(bytes, expected);
    const std::string_view path = InputPath();
    TCapturedOutput output;

    // These two modes share the colour writer type, so one loop can run both.
    for (const TDumpMode mode : {TDumpMode::Colors, TDumpMode::Count}) {
        for (const TOutputFormat* format : OutputFormats(mode)) {
            const int status = Run([&] { return DumpColorFile(path, std::get<TColorWriter>(format->Writer)); }, output);
            CheckEnding(expected, status, output);
            const std::string_view name = format->Name;
            // The mode is tested before the name, so a count format is not taken for a colour
            // format of the same name. A colour format not named here is checked as a script
            // format, with that check's rules on lines and control characters.
            if (mode == TDumpMode::Count) Check(output.Out == Number(expected.Table.RowCount()) + "\n", "--count");
            else if (name == "tsv") CheckTsv(expected, output.Out);
            else if (name == "csv") CheckCsv(expected, output.Out);
            else if (name == "json") CheckJson(expected, output.Out);
            else if (name == "gpl") CheckGpl(expected, output.Out);
            else CheckScript(expected, name, output.Out);
        }
    }

    // The same bytes with the rows written in runs on threads, the runs cut
    // small enough that every row can start one.
    const TRowChunkSplit split{3 + static_cast<unsigned>(size % 3), size % 23, 1 + size % 5};
    // The split depends on the input's size alone, so a finding can be repeated from its input. A
    // size of 28 gives 4, 5 and 4. The answer describes a difference, and an empty one means there
    // is none.
    Check(ChunkedWriteCheck::Disagreement(bytes, split).empty(), "the rows written on threads are not one thread's");

    const std::string_view names[] = {path};
    // The file's own reading; the game's is CheckGame's.
    const int checked = Run([&] { return CheckColorFiles(names, std::nullopt, std::nullopt); }, output);
    CheckChecked(expected, checked, output);
    CheckGame(bytes, path, output);

    for (const TOutputFormat* format : OutputFormats(TDumpMode::Vehicles)) {
        const auto write = std::get<TVehicleWriter>(format->Writer);
        // A format that needs model numbers gets the input again as the file to take them from;
        // the others get none.
        if (format->Models == TModelUse::Needed) {
            const int status = Run([&] { return DumpVehicles(path, write, format->Models, path); }, output);
            CheckByModel(expected, format->Name, status, output);
        } else {
            const int status = Run([&] { return DumpVehicles(path, write, format->Models, std::nullopt); }, output);
            CheckVehicles(expected, format->Name, status, output);
        }
    }
    for (const TOutputFormat* format : OutputFormats(TDumpMode::Nearest)) {
        // The number asked for goes from 1 to 4 with the input's size, so tables with fewer
        // swatches than that come up as well.
        const TNearestRequest request{"#808080", 1 + size % 4, TNearestPalette::File, path};
        const int status =
            Run([&] { return DumpNearest(request, std::get<TNearestWriter>(format->Writer), std::nullopt); }, output);
        // --nearest reports a broken load as the colour dumps do, so the same check serves for
        // both.
        CheckEnding(expected, status, output);
        CheckNearest(expected, format->Name, request.Count, output.Out);
    }
    CheckDiff(path, output);
    std::error_code ignored;
    // Last, because the runs above open the file by its path. The error_code overload keeps a
    // failed removal from throwing; the next input overwrites the file anyway.
    std::filesystem::remove(InputPath(), ignored);
    return 0;
}
