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
#include "GameCheck.h"
#include "GameFormats.h"
#include "TError.h"
#include "Strings.h"
#include "VehicleLine.h"
#include "TSectionIndex.h"
#include "LineSlices.h"
#include "ThreadPolicy.h"
#include "OrderedWork.h"
#include "RowChunks.h"
#include "TOutputSink.h"
#include "TFileBuffer.h"
#include "TLoadedFile.h"
#include "TTextCodec.h"
#include "TVehicleTable.h"
#include "VehicleCheck.h"
#include "VehicleWalk.h"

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

// A vehicle format's record: Head(dump, vehicle, index, head) writes the part of its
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

void WriteTsvHead(const TVehicleDump&, const TVehicle& vehicle, std::size_t, std::string& head)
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
    at = WriteHex(at, dump.Colors, record.Colors, ",", false, "");
    *at++ = '\n';
    out += record.Head;
    out.append(own, at);
}

void WriteCsvHead(const TVehicleDump& dump, const TVehicle& vehicle, std::size_t, std::string& head)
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
    at = WriteHex(at, dump.Colors, record.Colors, ",", false, "");
    at = WriteText(at, "\"\r\n");
    out += record.Head;
    out.append(own, at);
}

void WriteJsonHead(const TVehicleDump& dump, const TVehicle& vehicle, std::size_t index, std::string& head)
{
    head += "{\"vehicle\": ";
    AppendName(dump, vehicle.Name, head, AppendJsonString);
    if (dump.Models != nullptr) {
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
    at = WriteHex(at, dump.Colors, record.Colors, ", ", true, "null");
    at = WriteText(at, "]}");
    out += first ? std::string_view("\n    ") : std::string_view(",\n    ");
    out += record.Head;
    out.append(own, at);
}

constexpr TRecordFormat TsvRecords{WriteTsvHead, WriteTsvRecord};
constexpr TRecordFormat CsvRecords{WriteCsvHead, WriteCsvRecord};
constexpr TRecordFormat JsonRecords{WriteJsonHead, WriteJsonRecord};

// Every record of `vehicle` (`numbers` its colour numbers, `index` its place
// among the vehicles), written with `format`.
template <typename TFormat>
void WriteVehicleRecords(const TVehicleDump& dump, const TVehicle& vehicle, std::span<const std::uint32_t> numbers,
                         std::size_t index, bool& first, TOutputSink& out, std::string& head, const TFormat& format)
{
    head.clear();
    format.Head(dump, vehicle, index, head);
    const std::size_t size = CombinationSize(vehicle.Section);
    for (std::size_t combination = 0; combination < vehicle.CombinationCount(); ++combination) {
        format.Record(dump, {vehicle, combination + 1, numbers.subspan(combination * size, size), head}, first,
                      out.Text);
        first = false;
        out.Spill();
    }
}

// Calls onVehicle(vehicle, numbers, index) for each vehicle line of `sections`
// that fits, numbered from `known`; `index` counts on from `firstIndex`.
template <typename TOnVehicleLine>
void WalkFittingVehicles(TPaddedText text, std::span<const TVehicleSectionBounds> sections, TLinePlace known,
                         std::size_t firstIndex, std::vector<std::uint32_t>& numbers, TOnVehicleLine&& onVehicle)
{
    std::size_t index = firstIndex;
    WalkVehicleLines(
        text, sections, TLineRule::File,
        [&](const TVehicleLineText& vehicleLine) {
            numbers.clear();
            const TVehicleLine line = CutVehicleLine(vehicleLine.Text, vehicleLine.Section, numbers);
            if (line.Misfit != TVehicleMisfit::None) return true;
            onVehicle(TVehicle{line.Name, vehicleLine.Section, vehicleLine.Line, 0,
                               static_cast<std::uint32_t>(line.NumberCount)},
                      std::span<const std::uint32_t>(numbers), index++);
            return true;
        },
        known);
}

// The lines of the vehicle sections are cut in slices of about RowRunBytes
// bytes, each formatted on its own (on the threads, for a large file) and
// written in file order; a line longer than a slice is formatted on the
// writing thread, straight to the output.

// Every record of the vehicle lines of `slice`; `first` says whether no
// record came before.
template <typename TFormat>
void WriteRun(const TVehicleDump& dump, const TLineSlice& slice, TVehicleSection section, bool& first,
              TOutputSink& out, std::vector<std::uint32_t>& numbers, std::string& head, const TFormat& format)
{
    const TVehicleSectionBounds bounds{section, slice.Begin, slice.End};
    // The index counts for the models alone, which are written from the table.
    WalkFittingVehicles(dump.File.Text(), std::span(&bounds, 1), {slice.Begin, slice.FirstLine}, 0, numbers,
                        [&](const TVehicle& vehicle, std::span<const std::uint32_t> colors, std::size_t index) {
                            WriteVehicleRecords(dump, vehicle, colors, index, first, out, head, format);
                        });
}

// What a slice's records are written with: its vehicles' numbers and their head.
struct TRunRoom {
    std::vector<std::uint32_t> Numbers;
    std::string Head;
};

// The records of `slices` (in file order), written by
// writeSlice(slice, first, out, room), each on its own (on `threads` threads)
// and written out in order; a long slice is written on the writing thread,
// straight to the output. Returns whether there was no record.
// `firstRecordSkip`: the bytes a first record lacks in front of a later
// one's (json's comma): a slice's records start as a later one's do, and the
// first one written drops them.
template <typename TWriteSlice>
bool WriteSlices(std::span<const TLineSlice> slices, unsigned threads, TOutputSink& out, std::size_t firstRecordSkip,
                 TWriteSlice&& writeSlice)
{
    bool first = true;
    if (slices.empty()) return first;
    const std::size_t ahead = AheadFor(threads);
    struct alignas(64) TRunOutput {
        TOutputSink Sink;
        TRunRoom Room;
    };
    const auto outputs = std::make_unique<TRunOutput[]>(ahead);
    TRunRoom room;
    RunInOrder(
        slices.size(), threads, ahead,
        [&](std::size_t s) {
            if (slices[s].Long) return;
            TRunOutput& output = outputs[s % ahead];
            // Written as a later slice's records are, whatever came before.
            bool noneBefore = false;
            writeSlice(s, noneBefore, output.Sink, output.Room);
        },
        [&](std::size_t s) {
            if (slices[s].Long) {
                writeSlice(s, first, out, room);
                out.Spill();
                return true;
            }
            std::string& records = outputs[s % ahead].Sink.Text;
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

// Where vehicle `vehicle` (cut from `text`) starts in it: at its name.
std::size_t StartOf(TPaddedText text, const TVehicle& vehicle) noexcept
{
    return static_cast<std::size_t>(vehicle.Name.data() - text.data());
}

// Every combination's record in file order; returns whether there was none.
// `firstRecordSkip` as WriteSlices takes it.
template <typename TFormat>
bool WriteRecords(const TVehicleDump& dump, TOutputSink& out, std::size_t firstRecordSkip, const TFormat& format)
{
    if (dump.GameVehicles != nullptr || dump.Models != nullptr) {
        // The game's models, or the table read for the models (its lines cut
        // already), in runs: the first record is the first combination of the
        // first vehicle that has one.
        const std::size_t count = VehicleCount(dump);
        std::size_t firstWith = 0;
        TGameNumbers room;
        while (firstWith < count && VehicleAt(dump, firstWith, room).Vehicle.CombinationCount() == 0) ++firstWith;
        WriteVehicleRuns(dump, out, [&](std::size_t from, std::size_t to, TVehicleRunOutput& run) {
            TOutputSink& sink = run.Sink;
            std::string head;
            ForEachVehicle(dump, from, to,
                           [&](const TVehicle& vehicle, std::span<const std::uint32_t> numbers, std::size_t index) {
                               bool first = index == firstWith;
                               WriteVehicleRecords(dump, vehicle, numbers, index, first, sink, head, format);
                           });
        });
        return firstWith == count;
    }
    const TPaddedText text = dump.File.Text();
    const std::vector<TVehicleSectionBounds>& sections = dump.File.Sections().VehicleSections();
    std::size_t vehicleBytes = 0;
    for (const TVehicleSectionBounds& section : sections) vehicleBytes += section.End - section.Begin;
    const unsigned threads = dump.Threads > 0 ? dump.Threads : ThreadsFor(vehicleBytes);
    const std::size_t sliceBytes = dump.SliceBytes > 0 ? dump.SliceBytes : RowRunBytes;
    bool first = true;
    TRunRoom room;
    if (threads < 2) {
        WalkFittingVehicles(text, sections, {}, 0, room.Numbers,
                            [&](const TVehicle& vehicle, std::span<const std::uint32_t> colors, std::size_t index) {
                                WriteVehicleRecords(dump, vehicle, colors, index, first, out, room.Head, format);
                            });
        return first;
    }
    const TVehicleSlices lines = SliceVehicleSections(text, sections, sliceBytes, threads);
    return WriteSlices(lines.Slices, threads, out, firstRecordSkip,
                       [&](std::size_t s, bool& noneBefore, TOutputSink& sink, TRunRoom& own) {
                           WriteRun(dump, lines.Slices[s], lines.Sections[s], noneBefore, sink, own.Numbers, own.Head,
                                    format);
                       });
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

// The chosen IDE read whole before anything is printed, for the vehicles
// of a table or for a list of names. An exit status when it fails
// (reported), else none.
template <class TVehicles>
std::optional<int> ReadIde(const TVehicles& vehicles, const TIdeFile& ideFile, std::optional<TModelNumbers>& models)
{
    if (!CanOpenIde(ideFile)) return ExitFailed;
    try {
        models = ReadModels(ideFile, vehicles);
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
    const std::span<const TVehicle> vehicles = table.Vehicles();
    for (std::size_t index = 0; index < vehicles.size(); ++index) {
        if (models.Model(index)) continue;
        if (!WriteMessage(shownName + ":" + NumberText(vehicles[index].Line) + ": Warnung: "
                          + UnlistedVehicleText(DecodedCut(codec, vehicles[index].Name, MaxQuotedValue))))
            return false;
    }
    return true;
}

// The names of the game's models, in their order, for the IDE's lookup:
// filled in runs on the threads, into memory taken once and first written
// there, as a million of them cost the page faults of 16 MiB.
class TGameModelNames {
public:
    explicit TGameModelNames(const TGameReading& reading)
        : Count(reading.Models().size()),
          Memory(static_cast<std::string_view*>(
              ::operator new(std::max<std::size_t>(Count, 1) * sizeof(std::string_view))))
    {
        const std::span<const std::uint32_t> models = reading.Models();
        const std::span<const TGameVehicleLine> lines = reading.VehicleLines();
        constexpr std::size_t RunNames = std::size_t{16} << 10;
        const std::size_t runs = (Count + RunNames - 1) / RunNames;
        RunInOrder(
            runs, ThreadsFor(Count * sizeof(std::string_view)), runs,
            [&](std::size_t run) {
                for (std::size_t i = run * RunNames, end = std::min(Count, i + RunNames); i < end; ++i)
                    new (Memory.get() + i) std::string_view(reading.Name(lines[models[i]]));
            },
            [](std::size_t) { return true; });
    }

    std::span<const std::string_view> Names() const noexcept { return {Memory.get(), Count}; }

private:
    struct TFree {
        void operator()(std::string_view* names) const noexcept { ::operator delete(names); }
    };
    std::size_t Count;
    std::unique_ptr<std::string_view[], TFree> Memory;
};

// --vehicles --game: the game's table, read whole and written at once; what
// breaks the game reported behind it.
int DumpGameVehicles(std::string_view name, TVehicleWriter write, TModelUse use, std::optional<std::string_view> ide,
                     TGameProfile profile)
{
    std::optional<TIdeFile> ideFile;
    if (const std::optional<int> failed = ChooseFormatIde(name, use, ide, ideFile)) return *failed;
    return DumpGameFile(name, profile, [&](const TGameDump& dump) {
        // The vehicles are read from the reading itself; of a table only the slots' colours.
        const TGameReading& reading = dump.Reading;
        const TVehicleTable colors = TVehicleTable::GameColorsOf(reading);
        std::optional<TModelNumbers> models;
        if (ideFile) {
            const TGameModelNames names(reading);
            if (const std::optional<int> failed = ReadIde(names.Names(), *ideFile, models))
                return *failed;
        }
        const TVehicleDump vehicles{name,  dump.File, colors, dump.File.Codec(), models ? &*models : nullptr,
                                    ideFile ? std::string_view(ideFile->Name) : std::string_view(),
                                    0,     0,         false, GameProfileName(profile), &reading};
        if (!WriteGameOutput(dump, [&](TOutputSink& out) { write(vehicles, out); })) return int{ExitFailed};
        int status = ExitOk;
        for (std::size_t index = 0; index < reading.Models().size(); ++index) {
            const TGameVehicleLine& vehicle = reading.VehicleLines()[reading.Models()[index]];
            const bool tooLong = vehicle.NameTooLong();
            const bool unknown = models && !models->Model(index);
            // The name is decoded only for a vehicle that breaks: most do not.
            if (!tooLong && !unknown) continue;
            const std::string shown = DecodedCut(dump.File.Codec(), reading.Name(vehicle), MaxQuotedValue);
            std::vector<std::string> breaks;
            if (tooLong) breaks.push_back(LongNameText(shown));
            if (unknown) breaks.push_back(UnknownModelText(shown));
            for (const std::string& message : breaks) {
                if (!WriteGameError(name, vehicle.Line, message)) return int{ExitFailed};
                status = ExitBrokenFile;
            }
        }
        return status;
    });
}

} // namespace

std::size_t VehicleCount(const TVehicleDump& dump) noexcept
{
    if (dump.GameVehicles != nullptr) return dump.GameVehicles->Models().size();
    return (dump.Models != nullptr ? dump.Colors : dump.File.Vehicles()).Vehicles().size();
}

bool TVehicleRunOutput::Warn(std::string message)
{
    if (Held == nullptr) return WriteMessage(message);
    Held->push_back(std::move(message));
    return true;
}

void WriteVehicleRuns(const TVehicleDump& dump, TOutputSink& out, const TVehicleRunWriter& write)
{
    const std::size_t count = VehicleCount(dump);
    if (count == 0) return;
    // Where each vehicle's line starts, from the first one's: a game's line
    // where the reading has it, a file's where its name stands in the text.
    const TGameReading* reading = dump.GameVehicles;
    std::span<const TVehicle> vehicles;
    if (reading == nullptr) vehicles = (dump.Models != nullptr ? dump.Colors : dump.File.Vehicles()).Vehicles();
    const auto offset = [&](std::size_t index) -> std::size_t {
        if (reading != nullptr)
            return reading->VehicleLines()[reading->Models()[index]].Offset
                   - reading->VehicleLines()[reading->Models()[0]].Offset;
        return StartOf(dump.File.Text(), vehicles[index]) - StartOf(dump.File.Text(), vehicles.front());
    };
    const unsigned threads = dump.Threads > 0 ? dump.Threads : ThreadsFor(offset(count - 1));
    if (threads < 2) {
        TVehicleRunOutput run{out};
        write(0, count, run);
        return;
    }
    const std::size_t sliceBytes = dump.SliceBytes > 0 ? dump.SliceBytes : RowRunBytes;
    std::vector<std::size_t> starts;
    for (std::size_t from = 0; from < count;) {
        starts.push_back(from);
        const std::size_t end = offset(from) + sliceBytes;
        std::size_t low = from + 1;
        std::size_t high = count;
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (offset(middle) < end)
                low = middle + 1;
            else
                high = middle;
        }
        from = low;
    }
    starts.push_back(count);
    // A game's line is at most GameLineBytes: none of its runs is long. A
    // number takes two bytes at least, its separator's among them.
    const auto direct = [&](std::size_t run) {
        return reading == nullptr && starts[run] + 1 == starts[run + 1]
               && std::size_t{vehicles[starts[run]].NumberCount} * 2 > sliceBytes;
    };
    std::vector<std::vector<std::string>> held(AheadFor(threads));
    WriteRunsInOrder(
        starts.size() - 1, threads, out, direct,
        [&](std::size_t run, TOutputSink& sink) {
            TVehicleRunOutput output{sink, direct(run) ? nullptr : &held[run % held.size()]};
            write(starts[run], starts[run + 1], output);
        },
        [&](std::size_t run) {
            std::vector<std::string>& warnings = held[run % held.size()];
            for (const std::string& warning : warnings)
                if (!WriteMessage(warning)) break;
            warnings.clear();
        });
}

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
    AppendJsonHead(out.Text, dump.FileName, dump.Codec, "vehicles", dump.Game);
    // A later record starts with the comma behind the one before.
    AppendJsonListEnd(out.Text, WriteRecords(dump, out, 1, JsonRecords));
    out.Text += "\n}\n";
}

int DumpVehicles(std::string_view name, TVehicleWriter write, TModelUse models, std::optional<std::string_view> ide,
                 std::optional<TGameProfile> game)
{
    if (game) return DumpGameVehicles(name, write, models, ide, *game);
    TFileBuffer lines;
    try {
        if (!ReadNamedFile(name, lines)) return ReportNotAFile(name, ArgumentPath(name));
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
        // The model numbers need the file's vehicle table (no lookup by
        // colour: the formats ask none); without them the colours alone are read.
        const TVehicleTable colors = !ideFile ? TVehicleTable::ColorsOf(file.Text(), file.Sections())
            : file.Sections().HasVehicleSections()
            ? TVehicleTable::Read(file.Text(), file.Sections(), TVehicleTable::TLookup::Values)
            : TVehicleTable();
        std::optional<TModelNumbers> modelNumbers;
        if (ideFile)
            if (const std::optional<int> failed = ReadIde(colors, *ideFile, modelNumbers)) return *failed;
        TOutputSink out(WriteOut);
        write({name, file, colors, file.Codec(), modelNumbers ? &*modelNumbers : nullptr,
               ideFile ? std::string_view(ideFile->Name) : std::string_view()},
              out);
        out.Flush();
        FinishOut();
        // A format by model number leaves out what the IDE does not list.
        if (models == TModelUse::Needed && !ReportUnlisted(name, colors, file.Codec(), *modelNumbers))
            return ExitFailed;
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
