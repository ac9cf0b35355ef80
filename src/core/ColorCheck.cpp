// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "ColorCheck.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "ColorLine.h"
#include "TError.h"
#include "OrderedWork.h"
#include "Strings.h"
#include "LineSlices.h"
#include "TSectionIndex.h"
#include "TTextCodec.h"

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
};

void CheckSlice(TPaddedText text, std::size_t begin, std::size_t end, TCheckedSlice& slice)
{
    slice.Findings.clear();
    slice.ColorLines = 0;
    slice.Ended = !WalkColorLines(text, begin, end, 0, [&](const TLineCut& line, std::size_t lineNumber) {
        std::int32_t component[3];
        const TColorRow row = ColorRow(line, component);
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

void CheckColorLines(const TLoadedFile& file, const std::function<void(const TCheckReport&)>& onReport,
                     std::size_t maxValueChars, const TLoadSplit* split)
{
    const TPaddedText text = file.Text();
    const TSectionIndex& head = file.Head();
    const std::size_t start = head.ColorBegin();
    std::size_t lineBase = head.ColorLine(); // the line before the slice being reported
    if (!head.HasColorSection()) {
        onReport(TCheckReport{TCheckReport::TKind::Error, 1, -1, ErrorBoxText(TError(TErrorKind::InvalidFile))});
        return;
    }
    const TLoadSplit cut = split != nullptr ? *split : CheckSplitFor(text.size() - start);
    const std::vector<TLineSlice> slices =
        SliceLines(text, start, text.size(), std::max<std::size_t>(cut.SliceBytes, 1), TLineRule::File);

    long long numberBase = 0;
    TCheckReport warning{TCheckReport::TKind::Warning, 0, 0, {}};
    const auto report = [&](const TFinding& finding) {
        const std::size_t line = lineBase + finding.Line;
        const long long number = numberBase + static_cast<long long>(finding.Number);
        switch (finding.Kind) {
        case TFinding::TKind::Invalid:
            onReport(TCheckReport{TCheckReport::TKind::Error, line, number, ErrorBoxText(TError(TErrorKind::InvalidFile))});
            break;
        case TFinding::TKind::NotAnInteger: {
            // The file's code page, as the window's. The lines in front of
            // this one hold no "end": the section's is searched for behind it.
            (void)file.Sections(static_cast<std::size_t>(finding.LineEnd - text.data()));
            onReport(TCheckReport{TCheckReport::TKind::Error, line, number,
                                  ErrorBoxText(ErrorMessage(TError::NotAnInteger(finding.Text, file.Codec()), maxValueChars))});
            break;
        }
        case TFinding::TKind::OutOfRange:
            // The usual report of a large file, a million of them: made in the
            // room of the one before.
            warning.Line = line;
            warning.Number = number;
            warning.Message.assign(ComponentNames[finding.Component]);
            warning.Message += ' ';
            AppendDecimal(warning.Message, finding.Value);
            warning.Message += " liegt außerhalb von 0–255";
            onReport(warning);
            break;
        }
    };

    const std::size_t ahead = AheadFor(cut.Threads);
    std::vector<TCheckedSlice> checked(ahead);
    std::size_t lastSlice = 0;
    RunInOrder(
        slices.size(), cut.Threads, ahead,
        [&](std::size_t s) { CheckSlice(text, slices[s].Begin, slices[s].End, checked[s % ahead]); },
        [&](std::size_t s) {
            const TCheckedSlice& slice = checked[s % ahead];
            for (const TFinding& finding : slice.Findings) report(finding);
            lineBase += slice.Breaks;
            numberBase += static_cast<long long>(slice.ColorLines);
            lastSlice = s;
            return !slice.Ended;
        });
    // The slices in front of the last one hold no "end", so the index is
    // completed from there rather than by a search of the whole section.
    if (!slices.empty()) (void)file.Sections(slices[lastSlice].Begin);
}

std::vector<TCheckReport> CheckColorLines(const TLoadedFile& file, const TLoadSplit* split)
{
    std::vector<TCheckReport> reports;
    CheckColorLines(file, [&](const TCheckReport& report) { reports.push_back(report); }, std::string::npos, split);
    return reports;
}

} // namespace Quorvels
