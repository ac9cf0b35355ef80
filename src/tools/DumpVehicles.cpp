// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "DumpVehicles.h"

#include <cstdint>
#include <new>
#include <string>

#include "ColorLine.h"
#include "DumpFiles.h"
#include "DumpIo.h"
#include "DumpModels.h"
#include "DumpStatus.h"
#include "DumpText.h"
#include "TError.h"
#include "Strings.h"
#include "TOutputSink.h"
#include "TFileBuffer.h"
#include "TLoadedFile.h"
#include "TTextCodec.h"
#include "TVehicleTable.h"
#include "VehicleCheck.h"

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
    if (dump.Models != nullptr) {
        const auto index = static_cast<std::size_t>(&vehicle - dump.Table.Vehicles().data());
        const std::optional<std::uint16_t> model = dump.Models->Model(index);
        out += ", \"model\": ";
        out += model ? NumberText(*model) : std::string("null");
    }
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

// The IDE a format uses, if any, read whole before anything is printed. An
// exit status when it fails (reported), else none.
std::optional<int> ReadIde(std::string_view name, const TVehicleTable& table, TModelUse use,
                           std::optional<std::string_view> ide, std::optional<TIdeFile>& ideFile,
                           std::optional<TModelNumbers>& models)
{
    if (use == TModelUse::None) return std::nullopt;
    ideFile = ChooseIde(name, ide);
    if (!ideFile) {
        if (use != TModelUse::Needed) return std::nullopt;
        (void)WriteMessage("quorvels-dump: keine vehicles.ide gefunden (--ide DATEI)");
        return ExitFailed;
    }
    if (!CanOpenIde(*ideFile)) return ExitFailed;
    try {
        models = ReadModels(*ideFile, table);
    } catch (const TError& error) {
        return ReportFileFailure(ideFile->Name, ToolMessage(error));
    } catch (const std::bad_alloc&) {
        return ReportOutOfMemory(ideFile->Name);
    }
    if (!ReportIdeMisfits(*ideFile, *models)) return ExitFailed;
    return std::nullopt;
}

// Each vehicle a format by model number left out, a warning on standard error.
bool ReportUnlisted(std::string_view name, const TVehicleTable& table, const TTextCodec& codec,
                    const TModelNumbers& models)
{
    const std::string shownName = TTextCodec::NameText(name);
    const std::vector<TVehicle>& vehicles = table.Vehicles();
    for (std::size_t index = 0; index < vehicles.size(); ++index) {
        if (models.Model(index)) continue;
        if (!WriteMessage(shownName + ":" + NumberText(vehicles[index].Line) + ": Warnung: "
                          + UnlistedVehicleText(codec.ToUtf8Cut(vehicles[index].Name, MaxQuotedValue))))
            return false;
    }
    return true;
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
        const TVehicleTable& table = file.Vehicles();
        std::optional<TIdeFile> ideFile;
        std::optional<TModelNumbers> modelNumbers;
        if (const std::optional<int> failed = ReadIde(name, table, models, ide, ideFile, modelNumbers)) return *failed;
        TOutputSink out(WriteOut);
        write({name, table, file.Codec(), modelNumbers ? &*modelNumbers : nullptr,
               ideFile ? std::string_view(ideFile->Name) : std::string_view()},
              out);
        out.Flush();
        FinishOut();
        // A format by model number leaves out what the IDE does not list.
        if (models == TModelUse::Needed && !ReportUnlisted(name, table, file.Codec(), *modelNumbers)) return ExitFailed;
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
