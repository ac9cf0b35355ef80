// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "ColorCheck.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "ColorLine.h"
#include "Exception.h"
#include "SysUtils.h"
#include "TTextCodec.h"

namespace Quorvels {

namespace {

constexpr const char* ComponentNames[3] = {"Rotwert", "Grünwert", "Blauwert"};

} // namespace

void CheckColorLines(const TStringList& lines, const std::function<void(const TCheckReport&)>& onReport,
                     std::size_t maxValueChars)
{
    const auto report = [&](TCheckReport::TKind kind, std::size_t line, long long number, std::string message) {
        onReport(TCheckReport{kind, line, number, std::move(message)});
    };
    // The code page values are shown in is the window's after the load, which
    // stops at the first error: decided from the first colour line up to that
    // error's line, once a value that does not convert needs it.
    const char* sectionStart = nullptr;
    const char* firstErrorEnd = nullptr;
    std::optional<TTextCodec> codec;
    long long number = 0;
    const bool sectionFound = WalkColorSection(lines.Text(), [&](const TLineCut& line, std::size_t lineNumber) {
        const TColorRow row = ColorRow(line);
        if (sectionStart == nullptr) sectionStart = line.Line + line.Lead;
        if (!row.HasSwatch && firstErrorEnd == nullptr) firstErrorEnd = line.Line + line.Tail;
        if (!row.HasImageIndex) {
            report(TCheckReport::TKind::Error, lineNumber, number, ErrorBoxText(Exception(TErrorKind::InvalidFile)));
        } else if (!row.HasSwatch) {
            if (!codec)
                codec = TTextCodec::Detect(
                    std::string_view(sectionStart, static_cast<std::size_t>(firstErrorEnd - sectionStart)));
            report(TCheckReport::TKind::Error, lineNumber, number,
                   ErrorBoxText(ErrorMessage(Exception::NotAnInteger(row.Texts[row.FailedText], *codec), maxValueChars)));
        } else {
            std::int32_t component[3];
            (void)ConvertComponents(row, component);
            for (int i = 0; i < 3; ++i) {
                const std::int32_t value = component[i];
                if (value < 0 || value > 255)
                    report(TCheckReport::TKind::Warning, lineNumber, number,
                           std::string(ComponentNames[i]) + " " + IntToStr(value) + " liegt außerhalb von 0–255");
            }
        }
        ++number;
        return true;
    });
    if (!sectionFound) report(TCheckReport::TKind::Error, 1, -1, ErrorBoxText(Exception(TErrorKind::InvalidFile)));
}

std::vector<TCheckReport> CheckColorLines(const TStringList& lines)
{
    std::vector<TCheckReport> reports;
    CheckColorLines(lines, [&](const TCheckReport& report) { reports.push_back(report); });
    return reports;
}

} // namespace Quorvels
