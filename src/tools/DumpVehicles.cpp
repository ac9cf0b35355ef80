// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "DumpVehicles.h"

#include <cstdint>
#include <new>
#include <string>

#include "ColorLine.h"
#include "DumpIo.h"
#include "DumpStatus.h"
#include "DumpText.h"
#include "TError.h"
#include "Strings.h"
#include "TOutputSink.h"
#include "TFileBuffer.h"
#include "TLoadedFile.h"
#include "TTextCodec.h"
#include "TVehicleTable.h"

using namespace Quorvels;

namespace {

enum class TVehicleFormat { Tsv, Csv, Json };

bool ParseVehicleFormat(std::string_view name, TVehicleFormat& format)
{
    if (name == "tsv") format = TVehicleFormat::Tsv;
    else if (name == "csv") format = TVehicleFormat::Csv;
    else if (name == "json") format = TVehicleFormat::Json;
    else return false;
    return true;
}

// One combination of a vehicle line.
struct TRecord {
    const TVehicle& Vehicle;
    std::size_t Combination; // from 1
    std::span<const std::uint32_t> Colors;
};

std::string Number(std::uint64_t value)
{
    return DecimalText(static_cast<std::int64_t>(value));
}

// The colour numbers joined with `separator`.
std::string JoinColors(std::span<const std::uint32_t> colors, std::string_view separator)
{
    std::string out;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        if (i > 0) out += separator;
        out += Number(colors[i]);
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

void WriteRecord(TVehicleFormat format, const TVehicleTable& table, const TTextCodec& codec, const TRecord& record,
                 bool first, std::string& out)
{
    const TVehicle& vehicle = record.Vehicle;
    switch (format) {
    case TVehicleFormat::Tsv:
        AppendTsvEscaped(out, vehicle.Name);
        out += '\t';
        out += SectionName(vehicle.Section);
        out += '\t' + Number(vehicle.Line) + '\t' + Number(record.Combination) + '\t';
        out += JoinColors(record.Colors, ",");
        out += '\t';
        out += JoinHex(table, record.Colors, ",", false, "");
        out += '\n';
        break;
    case TVehicleFormat::Csv:
        AppendCsvField(out, codec.ToUtf8(vehicle.Name));
        out += ',';
        out += SectionName(vehicle.Section);
        out += ',' + Number(vehicle.Line) + ',' + Number(record.Combination) + ',';
        AppendCsvField(out, JoinColors(record.Colors, ","));
        out += ',';
        AppendCsvField(out, JoinHex(table, record.Colors, ",", false, ""));
        out += "\r\n";
        break;
    case TVehicleFormat::Json:
        out += first ? "\n    {\"vehicle\": " : ",\n    {\"vehicle\": ";
        AppendJsonString(out, codec.ToUtf8(vehicle.Name));
        out += ", \"section\": \"";
        out += SectionName(vehicle.Section);
        out += "\", \"line\": " + Number(vehicle.Line) + ", \"combination\": " + Number(record.Combination);
        out += ", \"colors\": [" + JoinColors(record.Colors, ", ") + "], \"hex\": [";
        out += JoinHex(table, record.Colors, ", ", true, "null");
        out += "]}";
        break;
    }
}

void WriteVehicles(TVehicleFormat format, std::string_view fileName, const TVehicleTable& table,
                   const TTextCodec& codec, TOutputSink& out)
{
    if (format == TVehicleFormat::Csv) out.Text += "vehicle,section,line,combination,colors,hex\r\n";
    if (format == TVehicleFormat::Json) {
        out.Text += "{\n  \"file\": ";
        AppendJsonString(out.Text, TTextCodec::NameText(fileName));
        out.Text += ",\n  \"encoding\": ";
        AppendJsonString(out.Text, codec.Name());
        out.Text += ",\n  \"vehicles\": [";
    }
    bool first = true;
    for (const TVehicle& vehicle : table.Vehicles()) {
        const std::span<const std::uint32_t> numbers = table.Numbers(vehicle);
        const std::size_t size = CombinationSize(vehicle.Section);
        for (std::size_t combination = 0; combination < vehicle.CombinationCount(); ++combination) {
            WriteRecord(format, table, codec, {vehicle, combination + 1, numbers.subspan(combination * size, size)},
                        first, out.Text);
            first = false;
            out.Spill();
        }
    }
    if (format == TVehicleFormat::Json) out.Text += first ? "]\n}\n" : "\n  ]\n}\n";
}

} // namespace

int DumpVehicles(std::span<const std::string_view> arguments)
{
    TVehicleFormat format = TVehicleFormat::Tsv;
    if (arguments.size() == 3 && arguments[0] == "--format") {
        if (!ParseVehicleFormat(arguments[1], format)) return -1;
        arguments = arguments.subspan(2);
    }
    if (arguments.size() != 1 || arguments[0].empty() || (arguments[0][0] == '-' && arguments[0] != "-")) return -1;
    const std::string_view name = arguments[0];

    TFileBuffer lines;
    try {
        const auto path = ArgumentPath(name);
        if (!FileExists(path) || !lines.LoadFromFile(path)) return ReportNotAFile(name, path);
    } catch (const TError& error) {
        return ReportFileFailure(name, ToolMessage(error));
    } catch (const std::bad_alloc&) {
        return ReportFileFailure(name, ToolMessage(TError(TErrorKind::OutOfMemory)));
    }
    // The names are decoded in the file's code page, as the colour dump and the viewer decode its texts.
    const TLoadedFile file(std::move(lines));
    TOutputSink out(WriteOut);
    WriteVehicles(format, name, file.Vehicles(), file.Codec(), out);
    out.Flush();
    FinishOut();
    if (file.Sections().HasColorSection()) return ExitOk;
    // The message is the status's reason: without it the tool has failed.
    if (!WriteErr(ToolMessage(TError(TErrorKind::InvalidFile)) + "\n")) return ExitFailed;
    return ExitBrokenFile;
}
