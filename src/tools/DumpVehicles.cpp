// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "DumpVehicles.h"

#include <algorithm>
#include <memory>
#include <vector>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>

#include "ColorLine.h"
#include "DecodedText.h"
#include "DumpFiles.h"
#include "DumpIo.h"
#include "DumpModels.h"
#include "DumpStatus.h"
#include "DumpText.h"
#include "TError.h"
#include "Strings.h"
#include "VehicleLine.h"
#include "TSectionIndex.h"
#include "ThreadedLoad.h"
#include "ThreadPolicy.h"
#include "TLineNumbers.h"
#include "OrderedWork.h"
#include "TOutputSink.h"
#include "TFileBuffer.h"
#include "TLoadedFile.h"
#include "TTextCodec.h"
#include "TVehicleTable.h"
#include "VehicleCheck.h"

namespace Quorvels {

namespace {

// One combination of a vehicle line, and what its record shares with the
// line's other records, written once per line by the format's head writer.
struct TRecord {
    const TVehicle& Vehicle;
    std::size_t Combination; // from 1
    std::span<const std::uint32_t> Colors;
    std::string_view Head;
};

// A vehicle format's record: Head(dump, vehicle, head) writes the part of its
// records that is the line's, Record(dump, record, first, out) one record.
template <typename THead, typename TRecordWriter>
struct TRecordFormat {
    THead Head;
    TRecordWriter Record;
};
// clang before 17 deduces no aggregate's arguments by itself.
template <typename THead, typename TRecordWriter>
TRecordFormat(THead, TRecordWriter) -> TRecordFormat<THead, TRecordWriter>;

// Room for one record's own part: its combination number and up to four
// colours with their hex codes, quoted and separated.
constexpr std::size_t RecordRoom = 256;

// A name in UTF-8: a plain ASCII one as it stands, any other decoded.
template <typename TAppend>
void AppendName(const TVehicleDump& dump, std::string_view name, std::string& out, TAppend&& append)
{
    if (IsAscii(name))
        append(out, name);
    else
        append(out, dump.Codec.ToUtf8(name));
}

void AppendLineNumber(std::string& out, std::size_t line)
{
    char digits[24];
    out.append(digits, WriteDecimal(digits, line));
}

// The colour numbers joined with `separator`.
char* WriteColors(char* at, std::span<const std::uint32_t> colors, std::string_view separator) noexcept
{
    for (std::size_t i = 0; i < colors.size(); ++i) {
        if (i > 0) at = WriteText(at, separator);
        at = WriteDecimal(at, colors[i]);
    }
    return at;
}

// The hex codes joined with `separator`, in quotes when `quoted`; `missing`
// stands for a colour without one.
char* WriteHex(char* at, const TVehicleTable& table, std::span<const std::uint32_t> colors,
               std::string_view separator, bool quoted, std::string_view missing) noexcept
{
    for (std::size_t i = 0; i < colors.size(); ++i) {
        if (i > 0) at = WriteText(at, separator);
        std::uint32_t value = 0;
        if (!table.ColorValue(colors[i], value)) {
            at = WriteText(at, missing);
            continue;
        }
        if (quoted) *at++ = '"';
        at = WriteHexCode(at, value);
        if (quoted) *at++ = '"';
    }
    return at;
}

void WriteTsvHead(const TVehicleDump&, const TVehicle& vehicle, std::string& head)
{
    AppendTsvEscaped(head, vehicle.Name);
    head += '\t';
    head += SectionName(vehicle.Section);
    head += '\t';
    AppendLineNumber(head, vehicle.Line);
    head += '\t';
}

void WriteTsvRecord(const TVehicleDump& dump, const TRecord& record, bool, std::string& out)
{
    char own[RecordRoom];
    char* at = WriteDecimal(own, record.Combination);
    *at++ = '\t';
    at = WriteColors(at, record.Colors, ",");
    *at++ = '\t';
    at = WriteHex(at, dump.Table, record.Colors, ",", false, "");
    *at++ = '\n';
    out += record.Head;
    out.append(own, at);
}

void WriteCsvHead(const TVehicleDump& dump, const TVehicle& vehicle, std::string& head)
{
    AppendName(dump, vehicle.Name, head, AppendCsvField);
    head += ',';
    head += SectionName(vehicle.Section);
    head += ',';
    AppendLineNumber(head, vehicle.Line);
    head += ',';
}

void WriteCsvRecord(const TVehicleDump& dump, const TRecord& record, bool, std::string& out)
{
    // The colours and the hex codes are each joined with a comma (a
    // combination has two colours at least), which quotes their fields.
    char own[RecordRoom];
    char* at = WriteDecimal(own, record.Combination);
    at = WriteText(at, ",\"");
    at = WriteColors(at, record.Colors, ",");
    at = WriteText(at, "\",\"");
    at = WriteHex(at, dump.Table, record.Colors, ",", false, "");
    at = WriteText(at, "\"\r\n");
    out += record.Head;
    out.append(own, at);
}

void WriteJsonHead(const TVehicleDump& dump, const TVehicle& vehicle, std::string& head)
{
    head += "{\"vehicle\": ";
    AppendName(dump, vehicle.Name, head, AppendJsonString);
    if (dump.Models != nullptr) {
        const auto index = static_cast<std::size_t>(&vehicle - dump.Table.Vehicles().data());
        const std::optional<std::uint16_t> model = dump.Models->Model(index);
        head += ", \"model\": ";
        head += model ? NumberText(*model) : std::string("null");
    }
    head += ", \"section\": \"";
    head += SectionName(vehicle.Section);
    head += "\", \"line\": ";
    AppendLineNumber(head, vehicle.Line);
    head += ", \"combination\": ";
}

void WriteJsonRecord(const TVehicleDump& dump, const TRecord& record, bool first, std::string& out)
{
    char own[RecordRoom];
    char* at = WriteDecimal(own, record.Combination);
    at = WriteText(at, ", \"colors\": [");
    at = WriteColors(at, record.Colors, ", ");
    at = WriteText(at, "], \"hex\": [");
    at = WriteHex(at, dump.Table, record.Colors, ", ", true, "null");
    at = WriteText(at, "]}");
    out += first ? std::string_view("\n    ") : std::string_view(",\n    ");
    out += record.Head;
    out.append(own, at);
}

constexpr TRecordFormat TsvRecords{WriteTsvHead, WriteTsvRecord};
constexpr TRecordFormat CsvRecords{WriteCsvHead, WriteCsvRecord};
constexpr TRecordFormat JsonRecords{WriteJsonHead, WriteJsonRecord};

// Every record of `vehicle` (`numbers` its colour numbers), written with `format`.
template <typename TFormat>
void WriteVehicleRecords(const TVehicleDump& dump, const TVehicle& vehicle, std::span<const std::uint32_t> numbers,
                         bool& first, TOutputSink& out, std::string& head, const TFormat& format)
{
    head.clear();
    format.Head(dump, vehicle, head);
    const std::size_t size = CombinationSize(vehicle.Section);
    for (std::size_t combination = 0; combination < vehicle.CombinationCount(); ++combination) {
        format.Record(dump, {vehicle, combination + 1, numbers.subspan(combination * size, size), head}, first,
                      out.Text);
        first = false;
        out.Spill();
    }
}

// Every record of the table's vehicles in file order; returns whether there was none.
template <typename TFormat>
bool WriteTableRecords(const TVehicleDump& dump, TOutputSink& out, const TFormat& format)
{
    bool first = true;
    std::string head;
    for (const TVehicle& vehicle : dump.Table.Vehicles())
        WriteVehicleRecords(dump, vehicle, dump.Table.Numbers(vehicle), first, out, head, format);
    return first;
}

// The lines of the vehicle sections in runs of about RunBytes bytes, each
// formatted on its own (on the threads, for a large file) and written in file
// order: the records go out as the lines are read, no table of them is made.
struct TLinesRun {
    TVehicleSection Section = TVehicleSection::Car;
    std::size_t Begin = 0; // a line's start
    std::size_t End = 0;   // a line's start, or its section's end
    std::size_t FirstLine = 0;
    // One line longer than a run: formatted on the writing thread, straight to the output.
    bool Long = false;
};

constexpr std::size_t RunBytes = RowRunBytes;

// The last place in (from, bound] where a line starts; `from` when there is none.
std::size_t LineStartBefore(TPaddedText text, std::size_t from, std::size_t bound) noexcept
{
    for (std::size_t at = bound; at > from; --at) {
        const char c = text[at - 1];
        if (c == '\n' || (c == '\r' && text[at] != '\n')) return at;
    }
    return from;
}

std::vector<TLinesRun> CutRuns(TPaddedText text, const TSectionIndex& sections)
{
    std::vector<TLinesRun> runs;
    for (const TVehicleSectionBounds& section : sections.VehicleSections()) {
        for (std::size_t pos = section.Begin; pos < section.End;) {
            TLinesRun run{section.Section, pos, section.End, 0, false};
            if (section.End - pos > RunBytes) {
                run.End = LineStartBefore(text, pos, pos + RunBytes);
                if (run.End == pos) {
                    run.End = std::min(section.End, LineStartFrom(text, pos + 1));
                    run.Long = true;
                }
            }
            runs.push_back(run);
            pos = run.End;
        }
    }
    return runs;
}

// Each run's first line, from the line breaks in front of it, counted on the threads.
void PlaceLines(TPaddedText text, std::vector<TLinesRun>& runs, unsigned threads)
{
    if (runs.empty()) return;
    runs.front().FirstLine = 1 + CountLineBreaks(text, 0, runs.front().Begin);
    std::vector<std::size_t> breaks(runs.size());
    RunInOrder(
        runs.size(), threads, runs.size(),
        [&](std::size_t r) {
            const std::size_t to = r + 1 < runs.size() ? runs[r + 1].Begin : runs[r].End;
            breaks[r] = CountLineBreaks(text, runs[r].Begin, to);
        },
        [&](std::size_t r) {
            if (r + 1 < runs.size()) runs[r + 1].FirstLine = runs[r].FirstLine + breaks[r];
            return true;
        });
}

// Every record of the vehicle lines of `run` that fit; `first` says whether
// no record came before.
template <typename TFormat>
void WriteRun(const TVehicleDump& dump, const TLinesRun& run, bool& first, TOutputSink& out,
              std::vector<std::uint32_t>& numbers, std::string& head, const TFormat& format)
{
    std::size_t lineNumber = run.FirstLine;
    for (std::size_t pos = run.Begin; pos < run.End; ++lineNumber) {
        const TLineCut cut = CutLine(dump.File->Text(), pos);
        pos = cut.Next;
        if (cut.Skipped()) continue;
        numbers.clear();
        const TVehicleLine line = CutVehicleLine(cut.Trimmed(), run.Section, numbers);
        if (line.Misfit != TVehicleMisfit::None) continue;
        const TVehicle vehicle{line.Name, run.Section, lineNumber, 0, static_cast<std::uint32_t>(line.NumberCount)};
        WriteVehicleRecords(dump, vehicle, numbers, first, out, head, format);
    }
}

// Every combination's record in file order; returns whether there was none.
// A run's records start as a later one's do (json's comma in front): the first
// one written drops what a first record lacks.
template <typename TFormat>
bool WriteLineRecords(const TVehicleDump& dump, TOutputSink& out, std::size_t firstRecordSkip, const TFormat& format)
{
    const TPaddedText text = dump.File->Text();
    std::vector<TLinesRun> runs = CutRuns(text, dump.File->Sections());
    std::size_t vehicleBytes = 0;
    for (const TLinesRun& run : runs) vehicleBytes += run.End - run.Begin;
    const unsigned threads = ThreadsFor(vehicleBytes);
    bool first = true;
    std::vector<std::uint32_t> numbers;
    std::string head;
    if (threads < 2) {
        PlaceLines(text, runs, 1);
        for (const TLinesRun& run : runs) WriteRun(dump, run, first, out, numbers, head, format);
        return first;
    }
    PlaceLines(text, runs, threads);
    const std::size_t ahead = std::size_t{threads} * AheadPerThread;
    struct alignas(64) TRunOutput {
        TOutputSink Sink;
        std::vector<std::uint32_t> Numbers;
        std::string Head;
    };
    const auto outputs = std::make_unique<TRunOutput[]>(ahead);
    RunInOrder(
        runs.size(), threads, ahead,
        [&](std::size_t r) {
            if (runs[r].Long) return;
            TRunOutput& output = outputs[r % ahead];
            // Written as a later run's records are, whatever came before.
            bool noneBefore = false;
            WriteRun(dump, runs[r], noneBefore, output.Sink, output.Numbers, output.Head, format);
        },
        [&](std::size_t r) {
            if (runs[r].Long) {
                WriteRun(dump, runs[r], first, out, numbers, head, format);
                out.Spill();
                return true;
            }
            std::string& records = outputs[r % ahead].Sink.Text;
            if (first && !records.empty()) {
                out.WriteThrough(std::string_view(records).substr(firstRecordSkip));
                first = false;
            } else {
                out.WriteThrough(records);
            }
            records.clear();
            return true;
        });
    return first;
}

// Every combination's record in file order, from the file's lines or from the
// table; returns whether there was none. `firstRecordSkip`: the bytes a first
// record lacks in front of a later one's.
template <typename TFormat>
bool WriteRecords(const TVehicleDump& dump, TOutputSink& out, std::size_t firstRecordSkip, const TFormat& format)
{
    if (dump.File != nullptr) return WriteLineRecords(dump, out, firstRecordSkip, format);
    return WriteTableRecords(dump, out, format);
}

// The IDE a format uses, if any: the one `ide` names, else one beside the
// file. An exit status when the format needs one and there is none (reported).
std::optional<int> ChooseFormatIde(std::string_view name, TModelUse use, std::optional<std::string_view> ide,
                                   std::optional<TIdeFile>& ideFile)
{
    if (use == TModelUse::None) return std::nullopt;
    ideFile = ChooseIde(name, ide);
    if (ideFile || use != TModelUse::Needed) return std::nullopt;
    (void)WriteMessage("quorvels-dump: keine vehicles.ide gefunden (--ide DATEI)");
    return ExitFailed;
}

// The chosen IDE read whole before anything is printed. An exit status when
// it fails (reported), else none.
std::optional<int> ReadIde(const TVehicleTable& table, const TIdeFile& ideFile, std::optional<TModelNumbers>& models)
{
    if (!CanOpenIde(ideFile)) return ExitFailed;
    try {
        models = ReadModels(ideFile, table);
    } catch (const TError& error) {
        return ReportFileFailure(ideFile.Name, ToolMessage(error));
    } catch (const std::bad_alloc&) {
        return ReportOutOfMemory(ideFile.Name);
    }
    if (!ReportIdeMisfits(ideFile, *models)) return ExitFailed;
    return std::nullopt;
}

// Each vehicle a format by model number left out, a warning on standard error.
bool ReportUnlisted(std::string_view name, const TVehicleTable& table, const TTextCodec& codec,
                    const TModelNumbers& models)
{
    const std::string shownName = TerminalText(name);
    const std::vector<TVehicle>& vehicles = table.Vehicles();
    for (std::size_t index = 0; index < vehicles.size(); ++index) {
        if (models.Model(index)) continue;
        if (!WriteMessage(shownName + ":" + NumberText(vehicles[index].Line) + ": Warnung: "
                          + UnlistedVehicleText(DecodedCut(codec, vehicles[index].Name, MaxQuotedValue))))
            return false;
    }
    return true;
}

} // namespace

void WriteTsvVehicles(const TVehicleDump& dump, TOutputSink& out)
{
    (void)WriteRecords(dump, out, 0, TsvRecords);
}

void WriteCsvVehicles(const TVehicleDump& dump, TOutputSink& out)
{
    out.Text += "vehicle,section,line,combination,colors,hex\r\n";
    (void)WriteRecords(dump, out, 0, CsvRecords);
}

void WriteJsonVehicles(const TVehicleDump& dump, TOutputSink& out)
{
    AppendJsonHead(out.Text, dump.FileName, dump.Codec, "vehicles");
    // A later record starts with the comma behind the one before.
    AppendJsonListEnd(out.Text, WriteRecords(dump, out, 1, JsonRecords));
    out.Text += "\n}\n";
}

int DumpVehicles(std::string_view name, TVehicleWriter write, TModelUse models, std::optional<std::string_view> ide)
{
    TFileBuffer lines;
    try {
        if (IsStandardInput(name)) {
            lines.LoadFromStandardInput();
        } else {
            const auto path = ArgumentPath(name);
            if (!FileExists(path) || !lines.LoadFromFile(path)) return ReportNotAFile(name, path);
        }
    } catch (const TError& error) {
        return ReportFileFailure(name, ToolMessage(error));
    } catch (const std::bad_alloc&) {
        return ReportOutOfMemory(name);
    }
    bool hasColorSection = false;
    try {
        // The names are decoded in the file's code page, as the colour dump and the viewer decode its texts.
        const TLoadedFile file(std::move(lines));
        hasColorSection = file.Sections().HasColorSection();
        std::optional<TIdeFile> ideFile;
        if (const std::optional<int> failed = ChooseFormatIde(name, models, ide, ideFile)) return *failed;
        if (!ideFile) {
            // Without model numbers the records are written as the lines are read.
            const TVehicleTable colors = TVehicleTable::ColorsOf(file.Text(), file.Sections());
            TOutputSink out(WriteOut);
            write({name, colors, file.Codec(), nullptr, {}, &file}, out);
            out.Flush();
            FinishOut();
        } else {
            const TVehicleTable& table = file.Vehicles();
            std::optional<TModelNumbers> modelNumbers;
            if (const std::optional<int> failed = ReadIde(table, *ideFile, modelNumbers)) return *failed;
            TOutputSink out(WriteOut);
            write({name, table, file.Codec(), &*modelNumbers, ideFile->Name}, out);
            out.Flush();
            FinishOut();
            // A format by model number leaves out what the IDE does not list.
            if (models == TModelUse::Needed && !ReportUnlisted(name, table, file.Codec(), *modelNumbers))
                return ExitFailed;
        }
    } catch (const std::bad_alloc&) {
        // Memory that ran out while the records were written: the file is still named.
        FinishOut();
        return ReportOutOfMemory(name);
    }
    if (hasColorSection) return ExitOk;
    // The message is the status's reason: without it the tool has failed.
    if (!WriteMessage(ToolMessage(TError(TErrorKind::InvalidFile)))) return ExitFailed;
    return ExitBrokenFile;
}

} // namespace Quorvels
