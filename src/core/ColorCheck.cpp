// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "ColorCheck.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "ColorLine.h"
#include "TError.h"
#include "OrderedWork.h"
#include "Strings.h"
#include "TLineNumbers.h"
#include "TTextCodec.h"
#include "ThreadedLoad.h"

namespace Quorvels {

namespace {

constexpr const char* ComponentNames[3] = {"Rotwert", "Grünwert", "Blauwert"};

// What the walk of a slice found on one colour line, before it is a report:
// its line and colour number count within the slice.
struct TFinding {
    enum class TKind : unsigned char { Invalid, NotAnInteger, OutOfRange };
    TKind Kind = TKind::Invalid;
    int Component = 0;        // OutOfRange: which value
    std::int32_t Value = 0;   // OutOfRange: the value
    std::size_t Line = 0;     // the slice's lines up to and with this one
    std::size_t Number = 0;   // the slice's colour lines before this one
    std::string_view Text;    // NotAnInteger: the text that does not convert
    const char* LineEnd = nullptr; // Invalid, NotAnInteger: the end of its trimmed line
};

// What the walk of a slice of the section found; each on cache lines of its
// own, as the threads fill them side by side.
struct alignas(64) TCheckedSlice {
    std::vector<TFinding> Findings;
    std::size_t Breaks = 0;     // its line breaks, when it has no line "end"
    std::size_t ColorLines = 0;
    bool Ended = false;         // a line "end" ends the section in it
    const char* FirstColorLine = nullptr;
};

void CheckSlice(std::string_view text, std::size_t begin, std::size_t end, TCheckedSlice& slice)
{
    slice.Findings.clear();
    slice.ColorLines = 0;
    slice.FirstColorLine = nullptr;
    slice.Ended = !WalkColorLines(text, begin, end, 0, [&](const TLineCut& line, std::size_t lineNumber) {
        std::int32_t component[3];
        const TColorRow row = ColorRow(line, component);
        if (slice.FirstColorLine == nullptr) slice.FirstColorLine = line.Line + line.Lead;
        TFinding finding;
        finding.Line = lineNumber;
        finding.Number = slice.ColorLines++;
        finding.LineEnd = line.Line + line.Tail;
        if (!row.HasColorTexts) {
            slice.Findings.push_back(finding);
        } else if (!row.HasSwatch) {
            finding.Kind = TFinding::TKind::NotAnInteger;
            finding.Text = row.Texts[row.FailedText];
            slice.Findings.push_back(finding);
        } else {
            finding.Kind = TFinding::TKind::OutOfRange;
            for (int i = 0; i < 3; ++i) {
                if (component[i] >= 0 && component[i] <= 255) continue;
                finding.Component = i;
                finding.Value = component[i];
                slice.Findings.push_back(finding);
            }
        }
        return true;
    });
    slice.Breaks = slice.Ended ? 0 : CountLineBreaks(text, begin, end);
}

} // namespace

void CheckColorLines(const TFileBuffer& lines, const std::function<void(const TCheckReport&)>& onReport,
                     std::size_t maxValueChars, const TLoadSplit* split)
{
    const std::string_view text = lines.Text();
    std::size_t start = 0;
    std::size_t lineBase = 0; // the line before the slice being reported
    if (!FindColorSection(text, start, lineBase)) {
        onReport(TCheckReport{TCheckReport::TKind::Error, 1, -1, ErrorBoxText(TError(TErrorKind::InvalidFile))});
        return;
    }
    const TLoadSplit cut = split != nullptr ? *split : CheckSplitFor(text.size() - start);
    std::vector<std::pair<std::size_t, std::size_t>> slices;
    for (std::size_t begin = start; begin < text.size();) {
        const std::size_t end = LineStartFrom(text, std::min(text.size(), begin + std::max<std::size_t>(cut.SliceBytes, 1)));
        slices.emplace_back(begin, end);
        begin = end;
    }

    // The code page values are shown in is the window's after the load, which
    // stops at the first error: decided from the first colour line up to that
    // error's line, once a value that does not convert needs it.
    const char* sectionStart = nullptr;
    const char* firstErrorEnd = nullptr;
    std::optional<TTextCodec> codec;
    long long numberBase = 0;
    const auto report = [&](const TFinding& finding) {
        const std::size_t line = lineBase + finding.Line;
        const long long number = numberBase + static_cast<long long>(finding.Number);
        if (finding.Kind != TFinding::TKind::OutOfRange && firstErrorEnd == nullptr) firstErrorEnd = finding.LineEnd;
        switch (finding.Kind) {
        case TFinding::TKind::Invalid:
            onReport(TCheckReport{TCheckReport::TKind::Error, line, number, ErrorBoxText(TError(TErrorKind::InvalidFile))});
            break;
        case TFinding::TKind::NotAnInteger:
            if (!codec)
                codec = TTextCodec::Detect(
                    std::string_view(sectionStart, static_cast<std::size_t>(firstErrorEnd - sectionStart)));
            onReport(TCheckReport{TCheckReport::TKind::Error, line, number,
                                  ErrorBoxText(ErrorMessage(TError::NotAnInteger(finding.Text, *codec), maxValueChars))});
            break;
        case TFinding::TKind::OutOfRange:
            onReport(TCheckReport{TCheckReport::TKind::Warning, line, number,
                                  std::string(ComponentNames[finding.Component]) + " " + DecimalText(finding.Value)
                                      + " liegt außerhalb von 0–255"});
            break;
        }
    };

    const std::size_t ahead = cut.Threads > 1 ? std::size_t{cut.Threads} * AheadPerThread : 1;
    std::vector<TCheckedSlice> checked(ahead);
    RunInOrder(
        slices.size(), cut.Threads, ahead,
        [&](std::size_t s) { CheckSlice(text, slices[s].first, slices[s].second, checked[s % ahead]); },
        [&](std::size_t s) {
            const TCheckedSlice& slice = checked[s % ahead];
            if (sectionStart == nullptr) sectionStart = slice.FirstColorLine;
            for (const TFinding& finding : slice.Findings) report(finding);
            lineBase += slice.Breaks;
            numberBase += static_cast<long long>(slice.ColorLines);
            return !slice.Ended;
        });
}

std::vector<TCheckReport> CheckColorLines(const TFileBuffer& lines, const TLoadSplit* split)
{
    std::vector<TCheckReport> reports;
    CheckColorLines(lines, [&](const TCheckReport& report) { reports.push_back(report); }, std::string::npos, split);
    return reports;
}

} // namespace Quorvels
