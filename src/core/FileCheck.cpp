// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "FileCheck.h"


namespace Quorvels {

void CheckFileLines(const TLoadedFile& file, const TReportSink& onReport, const TModelReader& readModels)
{
    CheckVehicleLines(file, onReport, MaxQuotedValue, readModels,
                      [&] { CheckColorLines(file, onReport, MaxQuotedValue); });
}

std::vector<TCheckReport> CheckFile(const TLoadedFile& file, const TModelReader& readModels)
{
    std::vector<TCheckReport> reports;
    CheckFileLines(file, [&](const TCheckReport& report) { reports.push_back(report); }, readModels);
    return reports;
}

} // namespace Quorvels
