// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// Feeds arbitrary bytes to the loader, and checks every outcome against the
// reference reading of the numbered steps at 1-based positions: the same rows,
// texts, swatches and message. The check of the same bytes must find its first
// error where the load stopped, with the same message, and none when it did not
// stop. The load cut on threads, in slices so small that their edges fall on
// every kind of line, must give what the one-thread walk gives, and so must
// the check in such slices. The vehicle
// sections, read by the table after its load and straight from the text, must
// equal their plain reading, and so must the lookup of every colour they name.
// The games' reading of the whole bytes, for each game, must equal the
// step-by-step one of their fgets and sscanf (ReferenceGame.h), and its check
// report the room at most once. Any difference, crash or sanitizer report is
// a finding.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ColorCheck.h"
#include "ColorLoader.h"
#include "TError.h"
#include "GameCheck.h"
#include "ReferenceGame.h"
#include "ReferenceReading.h"
#include "ReferenceVehicles.h"
#include "Strings.h"
#include "TLineNumbers.h"
#include "TVehicleTable.h"
#include "ThreadedLoadCheck.h"
#include "VehicleCheck.h"

using namespace Quorvels;

namespace {

// The error that stopped the load, if any.
std::optional<TError> Load(std::string_view bytes, TColorTable& table)
{
    TFileBuffer lines;
    lines.SetText(bytes);
    try {
        LoadColorLines(lines, table);
    } catch (const TError& e) {
        return e;
    }
    return std::nullopt;
}

void Check(bool condition)
{
    if (!condition) std::abort();
}

void CheckAgreesWithLoad(std::string_view bytes, const TColorTable& table, const std::optional<TError>& error)
{
    TFileBuffer lines;
    lines.SetText(bytes);
    const TLoadedFile file(std::move(lines));
    const std::vector<TCheckReport> reports = CheckColorLines(file);
    // Checked in slices on threads, cut small enough to split at every line:
    // the same reports in the same order.
    const TLoadSplit slices{2 + static_cast<unsigned>(bytes.size() % 3), 1 + bytes.size() % 7};
    Check(CheckColorLines(file, &slices) == reports);
    const TCheckReport* firstError = nullptr;
    for (const TCheckReport& report : reports)
        if (report.Kind == TCheckReport::TKind::Error) {
            firstError = &report;
            break;
        }
    Check(!error == (firstError == nullptr));
    TLineNumbers numbers(table);
    std::size_t previous = 0;
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        const std::size_t line = numbers.Line(row);
        Check(line > previous);
        previous = line;
    }
    if (firstError == nullptr) return;
    Check(firstError->Message == ErrorBoxText(*error));
    const bool stoppedOnRow = table.SwatchCount() < table.RowCount();
    Check(firstError->Line == (stoppedOnRow ? previous : 1));
    Check(firstError->Number == (stoppedOnRow ? static_cast<long long>(table.RowCount()) - 1 : -1));
}

void CheckVehicles(std::string_view bytes, const TColorTable& table)
{
    const Reference::TVehicles plain = Reference::ReadVehicles(bytes);
    TFileBuffer lines;
    lines.SetText(bytes);
    const TVehicleTable direct = TVehicleTable::Read(lines.Text());
    Check(direct.ColorCount() == plain.ColorLines);
    Check(direct.Misfits().size() == plain.Misfits);
    Check(Reference::Vehicles(direct) == plain.Fitting);
    const TVehicleTable& kept = table.Vehicles();
    Check(kept.HasSections() == direct.HasSections());
    if (direct.HasSections()) {
        Check(kept.ColorCount() == plain.ColorLines);
        Check(Reference::Vehicles(kept) == plain.Fitting);
    }
    for (const Reference::TVehicle& vehicle : plain.Fitting)
        for (const std::uint64_t color : vehicle.Numbers) {
            const auto users = direct.Users(color);
            Check(std::vector<std::uint32_t>(users.begin(), users.end()) == Reference::Users(plain.Fitting, color));
        }
    std::vector<TCheckReport> reports;
    AppendVehicleReports(TLoadedFile(std::move(lines)), reports);
}

// The games' reading of the whole bytes as the step-by-step reading has it,
// and its findings: the room's error at most once.
void CheckGame(std::string_view bytes)
{
    TFileBuffer lines;
    lines.SetText(bytes, TFileBuffer::TExtent::Whole);
    const TLoadedFile file(std::move(lines));
    for (const TGameProfile profile : GameProfiles) {
        const Reference::TGameResult expected = Reference::ReadAsGame(bytes, std::string(GameProfileName(profile)));
        const TGameReading& reading = file.Game(profile);
        Check(reading.Slots().size() == expected.Colors.size());
        for (std::size_t i = 0; i < expected.Colors.size(); ++i) {
            const TGameSlot& slot = reading.Slots()[i];
            Check(slot.Line == expected.Colors[i].Line);
            for (int c = 0; c < 3; ++c)
                Check(((slot.Known >> c & 1u) != 0 ? std::optional<int>(slot.Value[c]) : std::nullopt)
                      == expected.Colors[i].Value[c]);
            (void)GameSlotNotes(reading, i);
        }
        Check(reading.Models().size() == expected.Models.size());
        for (std::size_t i = 0; i < expected.Models.size(); ++i) {
            const TGameVehicleLine& line = reading.VehicleLines()[reading.Models()[i]];
            Check(reading.Name(line) == expected.Models[i].Name && line.Line == expected.Models[i].Line);
            Check(std::vector<int>(reading.Numbers(line), reading.Numbers(line) + reading.NumberCount(line))
                  == expected.Models[i].Numbers);
        }
        std::vector<TCheckReport> reports;
        AppendGameReports(file, profile, reports);
        Check(std::count_if(reports.begin(), reports.end(), [](const TCheckReport& report) {
                  return report.Message.find("keinen Platz") != std::string::npos;
              }) <= 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TColorTable table;
    const std::optional<TError> error = Load(bytes, table);
    CheckAgreesWithLoad(bytes, table, error);
    const Reference::TReading reference = Reference::Read(bytes);
    Check((error ? Reference::ErrorName(*error) : std::string()) == reference.Error);
    Check(Reference::Rows(table) == reference.Rows);
    const auto swatches = std::count_if(reference.Rows.begin(), reference.Rows.end(),
                                        [](const Reference::TRow& row) { return row.HasSwatch; });
    Check(table.SwatchCount() == static_cast<std::size_t>(swatches));
    // The input's length picks the split, so the corpus tries them all.
    Check(ThreadedLoadCheck::Agrees(bytes, 2 + static_cast<unsigned>(size % 3), 1 + size % 13));
    const TTextCodec& codec = table.Codec();
    for (std::size_t row = 0; row < table.RowCount(); ++row) (void)codec.ToUtf8(table.Text(row, 3));
    CheckVehicles(bytes, table);
    CheckGame(bytes);
    return 0;
}
