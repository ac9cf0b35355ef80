// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "FileCheck.h"

#include <cstdint>

#include "GameCheck.h"

namespace Quorvels {

void CheckFileLines(const TLoadedFile& file, const TReportSink& onReport, const TModelReader& readModels,
                    std::optional<TGameProfile> game)
{
    std::vector<TCheckReport> games;
    if (game) AppendGameReports(file, *game, games, MaxQuotedValue, readModels);
    std::size_t nextGame = 0;
    // The game's findings in front of line `line`, or up to and with it.
    const auto gamesUpTo = [&](std::size_t line, bool with) {
        for (; nextGame < games.size() && (games[nextGame].Line < line || (with && games[nextGame].Line == line));
             ++nextGame)
            onReport(games[nextGame]);
    };
    // A colour line's game findings follow each of its own; a vehicle line's
    // follow all of its own.
    CheckVehicleLines(
        file,
        [&](const TCheckReport& report) {
            gamesUpTo(report.Line, false);
            onReport(report);
        },
        MaxQuotedValue, readModels,
        [&] {
            CheckColorLines(
                file,
                [&](const TCheckReport& report) {
                    gamesUpTo(report.Line, false);
                    onReport(report);
                    gamesUpTo(report.Line, true);
                },
                MaxQuotedValue);
        });
    gamesUpTo(SIZE_MAX, true);
}

std::vector<TCheckReport> CheckFile(const TLoadedFile& file, const TModelReader& readModels,
                                    std::optional<TGameProfile> game)
{
    std::vector<TCheckReport> reports;
    CheckFileLines(file, [&](const TCheckReport& report) { reports.push_back(report); }, readModels, game);
    return reports;
}

} // namespace Quorvels
