// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "TVehicleNames.h"
#include "VehicleLine.h"

namespace Quorvels {

// Tells the vehicles whose name already stood in their kind of section, fed
// the vehicles one after the other in file order: what a repeat names is
// kept (a line, an index) with the first vehicle of each name.
class TRepeatedNames {
public:
    // Room for `cars` names of "car" sections and `cars4` of "car4" ones
    // before the tables grow.
    explicit TRepeatedNames(std::size_t cars = 0, std::size_t cars4 = 0) : Names{TVehicleNames(cars), TVehicleNames(cars4)}
    {
        Firsts[0].reserve(cars);
        Firsts[1].reserve(cars4);
    }

    // Takes the next vehicle: its section, name, the name's TVehicleNames::Hash
    // and what a later repeat of it is to name. Returns what the first vehicle
    // of its name and kind gave, or `value` itself when it is the first.
    std::size_t Take(TVehicleSection section, std::string_view name, std::uint64_t hash, std::size_t value)
    {
        const auto kind = static_cast<std::size_t>(section == TVehicleSection::Car4);
        const std::uint32_t number = Names[kind].Add(name, hash);
        if (number < Firsts[kind].size()) return Firsts[kind][number];
        Firsts[kind].push_back(value);
        return value;
    }
    void Prefetch(TVehicleSection section, std::uint64_t hash) const noexcept
    {
        Names[static_cast<std::size_t>(section == TVehicleSection::Car4)].Prefetch(hash);
    }

private:
    std::array<TVehicleNames, 2> Names;          // by kind: car, car4
    std::array<std::vector<std::size_t>, 2> Firsts; // by kind and name's number
};

} // namespace Quorvels
