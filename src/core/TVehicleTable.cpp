// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TVehicleTable.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace Quorvels {

namespace {

// The name with its ASCII letters lower-cased: the key of the repeat check.
std::string NameKey(std::string_view name)
{
    std::string key(name);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

} // namespace

TVehicleTable TVehicleTable::Read(std::string_view text)
{
    TVehicleTable table;
    TSectionWalker walker;
    // Where each name stood first, per kind of section (a second "car"
    // section goes on with the first one's names).
    std::unordered_map<std::string, std::size_t> seen[2];
    WalkSections(text, walker, [&](TLineRole role, const TLineCut& cut, std::size_t lineNumber) {
        switch (role) {
        case TLineRole::ColorStart:
            table.ColorSection = true;
            break;
        case TLineRole::ColorLine: {
            const TColorRow row = ColorRow(cut);
            table.ColorValues.push_back({row.Swatch, row.HasImageIndex && row.HasSwatch});
            const char* from = table.ColorBytes.empty() ? cut.Line + cut.Lead : table.ColorBytes.data();
            table.ColorBytes = std::string_view(from, static_cast<std::size_t>(cut.Line + cut.Tail - from));
            break;
        }
        case TLineRole::VehicleStart:
            ++table.SectionCount;
            break;
        case TLineRole::VehicleLine: {
            const TVehicleSection section = walker.Section();
            const auto first = static_cast<std::uint32_t>(table.AllNumbers.size());
            const TVehicleLine line = CutVehicleLine(cut.Trimmed(), section, table.AllNumbers);
            if (line.Misfit != TVehicleMisfit::None) {
                table.MisfitList.push_back({line, section, lineNumber});
                break;
            }
            const std::size_t index = table.VehicleList.size();
            table.VehicleList.push_back(
                {line.Name, section, lineNumber, first, static_cast<std::uint32_t>(line.NumberCount)});
            const auto [at, added] = seen[static_cast<int>(section)].emplace(NameKey(line.Name), index);
            if (!added) table.RepeatList.push_back({index, at->second});
            break;
        }
        default:
            break;
        }
        return true;
    });

    // The lookup: each vehicle's distinct colours, then all sorted by colour;
    // the sort is stable, so each colour's vehicles stay in file order.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    pairs.reserve(table.AllNumbers.size());
    std::vector<std::uint32_t> colors;
    for (std::size_t index = 0; index < table.VehicleList.size(); ++index) {
        const std::span<const std::uint32_t> numbers = table.Numbers(table.VehicleList[index]);
        colors.assign(numbers.begin(), numbers.end());
        std::sort(colors.begin(), colors.end());
        colors.erase(std::unique(colors.begin(), colors.end()), colors.end());
        for (const std::uint32_t color : colors) pairs.emplace_back(color, static_cast<std::uint32_t>(index));
    }
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    table.UserColors.reserve(pairs.size());
    table.UserVehicles.reserve(pairs.size());
    for (const auto& [color, vehicle] : pairs) {
        table.UserColors.push_back(color);
        table.UserVehicles.push_back(vehicle);
    }
    return table;
}

bool TVehicleTable::ColorValue(std::uint64_t number, std::uint32_t& value) const noexcept
{
    if (number >= ColorValues.size() || !ColorValues[number].Converts) return false;
    value = ColorValues[number].Value;
    return true;
}

std::span<const std::uint32_t> TVehicleTable::Users(std::uint64_t color) const noexcept
{
    if (color > MaxColorNumber) return {};
    const auto [from, to] = std::equal_range(UserColors.begin(), UserColors.end(), static_cast<std::uint32_t>(color));
    return std::span<const std::uint32_t>(UserVehicles)
        .subspan(static_cast<std::size_t>(from - UserColors.begin()), static_cast<std::size_t>(to - from));
}

bool TVehicleTable::Uses(std::size_t vehicle, std::uint64_t color) const noexcept
{
    const std::span<const std::uint32_t> users = Users(color);
    return std::binary_search(users.begin(), users.end(), static_cast<std::uint32_t>(vehicle));
}

} // namespace Quorvels
