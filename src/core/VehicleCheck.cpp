// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "VehicleCheck.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "DecodedText.h"
#include "Strings.h"
#include "TSectionIndex.h"
#include "TTextCodec.h"
#include "TVehicleTable.h"

namespace Quorvels {

namespace {

std::string MisfitMessage(const TVehicleMisfitLine& misfit, const TTextCodec& codec, std::size_t maxQuotedChars)
{
    const TVehicleLine& cut = misfit.Cut;
    const std::string vehicle = "Fahrzeug " + DecodedCut(codec, cut.Name, maxQuotedChars);
    switch (cut.Misfit) {
    case TVehicleMisfit::NotANumber:
        return vehicle + ": '" + DecodedCut(codec, cut.Offending, maxQuotedChars) + "' ist keine Farbnummer";
    case TVehicleMisfit::TooLarge:
        return vehicle + ": Farbnummer " + DecodedCut(codec, cut.Offending, maxQuotedChars) + " ist größer als "
            + NumberText(MaxColorNumber);
    case TVehicleMisfit::PartialCombination:
        return vehicle + " hat " + NumberText(cut.NumberCount) + " Farbnummern, in " + std::string(SectionName(misfit.Section))
            + " gehören je " + NumberText(CombinationSize(misfit.Section)) + " zusammen";
    case TVehicleMisfit::NoNumber:
    case TVehicleMisfit::None:
        break;
    }
    return cut.Name.empty() ? std::string("Fahrzeugzeile ohne Namen und Farbnummern") : vehicle + " hat keine Farbnummern";
}

// The colour numbers of `vehicle` the colour section lacks, each once, in
// the order the line names them first. A line can name millions: sorted, not
// compared with each other.
void UnknownColors(const TVehicleTable& table, const TVehicle& vehicle, std::vector<std::uint32_t>& unknown)
{
    unknown.clear();
    const std::span<const std::uint32_t> numbers = table.Numbers(vehicle);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> found; // (colour, place in the line)
    for (std::size_t at = 0; at < numbers.size(); ++at)
        if (numbers[at] >= table.ColorCount()) found.emplace_back(numbers[at], static_cast<std::uint32_t>(at));
    if (found.size() > 1) {
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end(),
                                [](const auto& a, const auto& b) { return a.first == b.first; }),
                    found.end());
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    }
    for (const auto& [color, at] : found) unknown.push_back(color);
}

} // namespace

std::string ColorRangeText(std::size_t count)
{
    if (count == 0) return "die Tabelle hat keine Farben";
    if (count == 1) return "die Tabelle hat nur die Farbe 0";
    return "die Tabelle hat die Farben 0–" + NumberText(count - 1);
}

std::string UnlistedVehicleText(std::string_view name)
{
    return "Fahrzeug " + std::string(name) + " steht nicht in vehicles.ide";
}

void AppendVehicleReports(const TLoadedFile& file, std::vector<TCheckReport>& reports, std::size_t maxQuotedChars,
                          const TModelReader& readModels)
{
    const TSectionIndex& sections = file.Sections();
    if (!sections.HasVehicleSections()) return;
    const TVehicleTable table = TVehicleTable::Read(file.Text(), sections, TVehicleTable::TLookup::None);
    const TTextCodec& codec = file.Codec();
    constexpr auto Error = TCheckReport::TKind::Error;
    constexpr auto Warning = TCheckReport::TKind::Warning;

    for (const TVehicleMisfitLine& misfit : table.Misfits())
        reports.push_back({Error, misfit.Line, -1, MisfitMessage(misfit, codec, maxQuotedChars)});

    std::vector<std::uint32_t> unknown;
    for (const TVehicle& vehicle : table.Vehicles()) {
        UnknownColors(table, vehicle, unknown);
        for (const std::uint32_t color : unknown)
            reports.push_back({Warning, vehicle.Line, -1,
                               "Fahrzeug " + DecodedCut(codec, vehicle.Name, maxQuotedChars) + " nutzt Farbe " + NumberText(color) + ", "
                                   + ColorRangeText(table.ColorCount())});
    }
    const std::vector<TVehicle>& vehicles = table.Vehicles();
    for (const TVehicleRepeat& repeat : table.Repeats())
        reports.push_back({Warning, vehicles[repeat.Vehicle].Line, -1,
                           "Fahrzeug " + DecodedCut(codec, vehicles[repeat.Vehicle].Name, maxQuotedChars) + " steht schon in Zeile "
                               + NumberText(vehicles[repeat.First].Line)});

    if (readModels) {
        const TModelNumbers models = readModels(VehicleNames(table));
        for (std::size_t index = 0; index < vehicles.size(); ++index)
            if (!models.Model(index))
                reports.push_back({Warning, vehicles[index].Line, -1,
                                   UnlistedVehicleText(DecodedCut(codec, vehicles[index].Name, maxQuotedChars))});
    }

    std::stable_sort(reports.begin(), reports.end(),
                     [](const TCheckReport& a, const TCheckReport& b) { return a.Line < b.Line; });
}

} // namespace Quorvels
