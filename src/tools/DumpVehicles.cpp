// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "DumpVehicles.h"

#include <cstdint>
#include <new>
#include <string>

#include "ColorLine.h"
#include "ColorLoader.h"
#include "DumpFiles.h"
#include "DumpIo.h"
#include "DumpStatus.h"
#include "DumpText.h"
#include "TError.h"
#include "Strings.h"
#include "TColorTable.h"
#include "TOutputSink.h"
#include "TFileBuffer.h"
#include "TTextCodec.h"
#include "TVehicleTable.h"

using namespace Quorvels;

namespace {

// One combination of a vehicle line.
struct TRecord {
    const TVehicle& Vehicle;
    std::size_t Combination; // from 1
    std::span<const std::uint32_t> Colors;
};

// The colour numbers joined with `separator`.
std::string JoinColors(std::span<const std::uint32_t> colors, std::string_view separator)
{
    std::string out;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        if (i > 0) out += separator;
        out += NumberText(colors[i]);
    }
    return out;
}

// The hex codes joined with `separator`, in quotes when `quoted`; `missing`
// stands for a colour without one.
std::string JoinHex(const TVehicleTable& table, std::span<const std::uint32_t> colors, std::string_view separator,
                    bool quoted, std::string_view missing)
{
    std::string out;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        if (i > 0) out += separator;
        std::uint32_t value = 0;
        if (!table.ColorValue(colors[i], value)) {
            out += missing;
            continue;
        }
        if (quoted) out += '"';
        AppendHexCode(out, value);
        if (quoted) out += '"';
    }
    return out;
}

void WriteTsvRecord(const TVehicleDump& dump, const TRecord& record, bool, std::string& out)
{
    const TVehicle& vehicle = record.Vehicle;
    AppendTsvEscaped(out, vehicle.Name);
    out += '\t';
    out += SectionName(vehicle.Section);
    out += '\t' + NumberText(vehicle.Line) + '\t' + NumberText(record.Combination) + '\t';
    out += JoinColors(record.Colors, ",");
    out += '\t';
    out += JoinHex(dump.Table, record.Colors, ",", false, "");
    out += '\n';
}

void WriteCsvRecord(const TVehicleDump& dump, const TRecord& record, bool, std::string& out)
{
    const TVehicle& vehicle = record.Vehicle;
    AppendCsvField(out, dump.Codec.ToUtf8(vehicle.Name));
    out += ',';
    out += SectionName(vehicle.Section);
    out += ',' + NumberText(vehicle.Line) + ',' + NumberText(record.Combination) + ',';
    AppendCsvField(out, JoinColors(record.Colors, ","));
    out += ',';
    AppendCsvField(out, JoinHex(dump.Table, record.Colors, ",", false, ""));
    out += "\r\n";
}

void WriteJsonRecord(const TVehicleDump& dump, const TRecord& record, bool first, std::string& out)
{
    const TVehicle& vehicle = record.Vehicle;
    out += first ? "\n    {\"vehicle\": " : ",\n    {\"vehicle\": ";
    AppendJsonString(out, dump.Codec.ToUtf8(vehicle.Name));
    out += ", \"section\": \"";
    out += SectionName(vehicle.Section);
    out += "\", \"line\": " + NumberText(vehicle.Line) + ", \"combination\": " + NumberText(record.Combination);
    out += ", \"colors\": [" + JoinColors(record.Colors, ", ") + "], \"hex\": [";
    out += JoinHex(dump.Table, record.Colors, ", ", true, "null");
    out += "]}";
}

// Calls write(dump, record, first, out) for every combination in file order;
// returns whether there was none.
template <typename TWriteRecord>
bool WriteRecords(const TVehicleDump& dump, TOutputSink& out, TWriteRecord&& write)
{
    bool first = true;
    for (const TVehicle& vehicle : dump.Table.Vehicles()) {
        const std::span<const std::uint32_t> numbers = dump.Table.Numbers(vehicle);
        const std::size_t size = CombinationSize(vehicle.Section);
        for (std::size_t combination = 0; combination < vehicle.CombinationCount(); ++combination) {
            write(dump, {vehicle, combination + 1, numbers.subspan(combination * size, size)}, first, out.Text);
            first = false;
            out.Spill();
        }
    }
    return first;
}

// The code page the colour dump and the viewer decode the comments in: the
// load's rows decide it, so a load that stops at a line decides on those it kept.
TTextCodec CommentCodec(const std::filesystem::path& path)
{
    TColorTable colors;
    try {
        (void)LoadColorFile(path, colors);
    } catch (const TError& error) {
        if (ExitStatusOf(error) != ExitBrokenFile) throw;
    }
    return colors.Codec();
}

// The same for text already read, which the load leaves as it is.
TTextCodec CommentCodec(const TFileBuffer& lines)
{
    TFileBuffer copy;
    copy.SetText(lines.Text());
    TColorTable colors;
    try {
        LoadColorLines(copy, colors);
    } catch (const TError& error) {
        if (ExitStatusOf(error) != ExitBrokenFile) throw;
    }
    return colors.Codec();
}

} // namespace

void WriteTsvVehicles(const TVehicleDump& dump, TOutputSink& out)
{
    (void)WriteRecords(dump, out, WriteTsvRecord);
}

void WriteCsvVehicles(const TVehicleDump& dump, TOutputSink& out)
{
    out.Text += "vehicle,section,line,combination,colors,hex\r\n";
    (void)WriteRecords(dump, out, WriteCsvRecord);
}

void WriteJsonVehicles(const TVehicleDump& dump, TOutputSink& out)
{
    AppendJsonHead(out.Text, dump.FileName, dump.Codec, "vehicles");
    AppendJsonListEnd(out.Text, WriteRecords(dump, out, WriteJsonRecord));
    out.Text += "\n}\n";
}

int DumpVehicles(std::string_view name, TVehicleWriter write)
{
    TFileBuffer lines;
    TTextCodec codec;
    try {
        if (IsStandardInput(name)) {
            // Standard input can be read only once.
            lines.LoadFromStandardInput();
            codec = CommentCodec(lines);
        } else {
            const auto path = ArgumentPath(name);
            if (!FileExists(path)) return ReportNotAFile(name, path);
            // Decided before the lines are read, so the file is in memory only once at a time.
            codec = CommentCodec(path);
            if (!lines.LoadFromFile(path)) return ReportNotAFile(name, path);
        }
    } catch (const TError& error) {
        return ReportFileFailure(name, ToolMessage(error));
    } catch (const std::bad_alloc&) {
        return ReportOutOfMemory(name);
    }
    bool hasColorSection = false;
    try {
        const TVehicleTable table = TVehicleTable::Read(lines.Text());
        hasColorSection = table.HasColorSection();
        TOutputSink out(WriteOut);
        write({name, table, codec}, out);
        out.Flush();
        FinishOut();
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
