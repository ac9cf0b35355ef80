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

// The reports of one colour line (trimmed, not empty, not starting with "#").
void CheckColorLine(std::vector<TCheckReport>& reports, std::string_view line, std::size_t lineNumber,
                    long long number)
{
    const TColorRow row = SplitColorLine(line, FindSeparators(line));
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
    std::size_t pos = 0;
    std::size_t lineNumber = 0;
    std::string_view line;
    bool sectionFound = false;
    while (lines.NextLine(pos, line)) {
        ++lineNumber;
        if (SameTextAscii(Trim(line), "col")) {
            sectionFound = true;
            break;
        }
    }
    if (!sectionFound) {
        Report(reports, TCheckReport::TKind::Error, 1, -1, ErrorBoxText(InvalidFileMessage));
        return reports;
    }

    long long number = 0;
    while (lines.NextLine(pos, line)) {
        ++lineNumber;
        const std::string_view trimmed = Trim(line);
        if (SameTextAscii(trimmed, "end")) break;
        if (trimmed.empty() || trimmed[0] == '#') continue;
        CheckColorLine(reports, trimmed, lineNumber, number);
        ++number;
    }
    return reports;
}

} // namespace Quorvels
