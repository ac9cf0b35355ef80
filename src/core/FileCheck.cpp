// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "FileCheck.h"

#include <algorithm>
#include <iterator>

#include "GameCheck.h"


namespace Quorvels {

std::vector<TCheckReport> CheckFile(const TLoadedFile& file, const TModelReader& readModels,
                                    std::optional<TGameProfile> game)
{
    std::vector<TCheckReport> colors;
    CheckColorLines(file, [&](const TCheckReport& report) { colors.push_back(report); }, MaxQuotedValue);
    std::vector<TCheckReport> vehicles;
    AppendVehicleReports(file, vehicles, MaxQuotedValue, readModels);
    if (game) {
        // The game's findings go behind the file's own on their lines.
        std::vector<TCheckReport> games;
        AppendGameReports(file, *game, games, MaxQuotedValue, readModels);
        std::vector<TCheckReport> both;
        both.reserve(vehicles.size() + games.size());
        std::merge(std::make_move_iterator(vehicles.begin()), std::make_move_iterator(vehicles.end()),
                   std::make_move_iterator(games.begin()), std::make_move_iterator(games.end()),
                   std::back_inserter(both), [](const TCheckReport& a, const TCheckReport& b) { return a.Line < b.Line; });
        vehicles = std::move(both);
    }
    // Both in file order, and never about the same line.
    std::vector<TCheckReport> reports;
    reports.reserve(colors.size() + vehicles.size());
    std::merge(std::make_move_iterator(colors.begin()), std::make_move_iterator(colors.end()),
               std::make_move_iterator(vehicles.begin()), std::make_move_iterator(vehicles.end()),
               std::back_inserter(reports),
               [](const TCheckReport& a, const TCheckReport& b) { return a.Line < b.Line; });
    return reports;
}

} // namespace Quorvels
