// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "ColorCheck.h"

#include <cstdint>
#include <string_view>

#include "ColorLine.h"
#include "ColorLoader.h"
#include "Exception.h"
#include "SysUtils.h"

namespace Quorvels {

namespace {

constexpr const char* ComponentNames[3] = {"Rotwert", "Grünwert", "Blauwert"};

void Report(std::vector<TCheckReport>& reports, TCheckReport::TKind kind, std::size_t line, long long number,
            std::string message)
{
    reports.push_back(TCheckReport{kind, line, number, std::move(message)});
}

// The reports of one colour line.
void CheckColorLine(std::vector<TCheckReport>& reports, const TLineCut& line, std::size_t lineNumber,
                    long long number)
{
    const TColorRow row = ColorRow(line);
    if (!row.HasImageIndex) {
        Report(reports, TCheckReport::TKind::Error, lineNumber, number, ErrorBoxText(InvalidFileMessage));
        return;
    }
    if (!row.HasSwatch) {
        Report(reports, TCheckReport::TKind::Error, lineNumber, number,
               ErrorBoxText(ConversionErrorMessage(row.Texts[row.FailedText])));
        return;
    }
    for (int i = 0; i < 3; ++i) {
        std::int32_t value = 0;
        TryStrToInt(row.Texts[i], value);
        if (value < 0 || value > 255)
            Report(reports, TCheckReport::TKind::Warning, lineNumber, number,
                   std::string(ComponentNames[i]) + " " + IntToStr(value) + " liegt außerhalb von 0–255");
    }
}

} // namespace

std::vector<TCheckReport> CheckColorLines(const TStringList& lines)
{
    std::vector<TCheckReport> reports;
    long long number = 0;
    const bool sectionFound = WalkColorSection(lines.Text(), [&](const TLineCut& line, std::size_t lineNumber) {
        CheckColorLine(reports, line, lineNumber, number);
        ++number;
        return true;
    });
    if (!sectionFound) Report(reports, TCheckReport::TKind::Error, 1, -1, ErrorBoxText(InvalidFileMessage));
    return reports;
}

} // namespace Quorvels
