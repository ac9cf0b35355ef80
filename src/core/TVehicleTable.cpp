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
            table.ColorValues.push_back({row.Swatch, row.HasColorTexts && row.HasSwatch});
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

    table.BuildLookup();
    return table;
}

bool TVehicleTable::HasSectionsIn(std::string_view text) noexcept
{
    bool found = false;
    std::size_t colorStart = text.size();
    TSectionWalker head;
    WalkSections(text, head, [&](TLineRole role, const TLineCut& cut, std::size_t) {
        if (role == TLineRole::VehicleStart) found = true;
        if (role != TLineRole::ColorStart) return true;
        colorStart = cut.Next;
        return false;
    });
    if (found) return true;
    // Behind the colour section: its first "end" line, then any "car" line.
    TKeywordLine end{text.size(), text.size()};
    FindKeywordLine(text, colorStart, "end", end);
    TKeywordLine car{};
    return FindKeywordLine(text, end.Next, "car", car);
}

void TVehicleTable::BuildLookup()
{
    // Pairs of (colour, vehicle), each vehicle once per colour, sorted by
    // colour and then by vehicle. Colour numbers are usually small: then one
    // counting pass places every pair, in file order since the vehicles are
    // taken in it. A file naming huge numbers sorts its pairs instead.
    std::uint32_t maxColor = 0;
    for (const std::uint32_t color : AllNumbers) maxColor = std::max(maxColor, color);
    if (AllNumbers.empty()) return;
    const auto vehicleCount = static_cast<std::uint32_t>(VehicleList.size());
    if (maxColor <= AllNumbers.size() * 4 + 4096) {
        const std::size_t buckets = std::size_t{maxColor} + 1;
        std::vector<std::uint32_t> next(buckets + 1, 0);
        std::vector<std::uint32_t> lastVehicle(buckets, vehicleCount);
        const auto forEachPair = [&](auto&& onPair) {
            for (std::uint32_t vehicle = 0; vehicle < vehicleCount; ++vehicle)
                for (const std::uint32_t color : Numbers(VehicleList[vehicle]))
                    if (lastVehicle[color] != vehicle) {
                        lastVehicle[color] = vehicle;
                        onPair(color, vehicle);
                    }
        };
        forEachPair([&](std::uint32_t color, std::uint32_t) { ++next[color + 1]; });
        for (std::size_t bucket = 0; bucket < buckets; ++bucket) next[bucket + 1] += next[bucket];
        UserColors.resize(next[buckets]);
        UserVehicles.resize(next[buckets]);
        std::fill(lastVehicle.begin(), lastVehicle.end(), vehicleCount);
        forEachPair([&](std::uint32_t color, std::uint32_t vehicle) {
            const std::uint32_t at = next[color]++;
            UserColors[at] = color;
            UserVehicles[at] = vehicle;
        });
        return;
    }
    std::vector<std::uint64_t> pairs;
    pairs.reserve(AllNumbers.size());
    for (std::uint32_t vehicle = 0; vehicle < vehicleCount; ++vehicle)
        for (const std::uint32_t color : Numbers(VehicleList[vehicle]))
            pairs.push_back(std::uint64_t{color} << 32 | vehicle);
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    for (const std::uint64_t pair : pairs) {
        UserColors.push_back(static_cast<std::uint32_t>(pair >> 32));
        UserVehicles.push_back(static_cast<std::uint32_t>(pair));
    }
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
