// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "VehicleCheck.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include <cstdint>
#include <memory>

#include "DecodedText.h"
#include "LineSlices.h"
#include "OrderedWork.h"
#include "Strings.h"
#include "TRepeatedNames.h"
#include "TVehicleNames.h"
#include "TSectionIndex.h"
#include "TTextCodec.h"
#include "TVehicleTable.h"
#include "ThreadPolicy.h"
#include "VehicleWalk.h"

namespace Quorvels {

namespace {

std::string MisfitMessage(const TVehicleMisfitLine& misfit, const TTextCodec& codec, std::size_t maxQuotedChars)
{
    const TVehicleLine& cut = misfit.Cut;
    const std::string vehicle = "Fahrzeug " + DecodedCut(codec, cut.Name, maxQuotedChars);
    switch (cut.Misfit) {
    case TVehicleMisfit::NotANumber:
        return vehicle + ": '" + DecodedCut(codec, cut.Offending, maxQuotedChars) + "' ist keine Farbnummer";
    case TVehicleMisfit::TooLarge:
        return vehicle + ": Farbnummer " + DecodedCut(codec, cut.Offending, maxQuotedChars) + " ist größer als "
            + NumberText(MaxColorNumber);
    case TVehicleMisfit::PartialCombination:
        return vehicle + " hat " + NumberText(cut.NumberCount) + " Farbnummern, in " + std::string(SectionName(misfit.Section))
            + " gehören je " + NumberText(CombinationSize(misfit.Section)) + " zusammen";
    case TVehicleMisfit::NoNumber:
    case TVehicleMisfit::None:
        break;
    }
    return cut.Name.empty() ? std::string("Fahrzeugzeile ohne Namen und Farbnummern") : vehicle + " hat keine Farbnummern";
}

// Appends to `unknown` the colour numbers of `numbers` (a vehicle line's)
// that are `colorCount` or more, each once, in the order the line names them
// first. A line can name millions: sorted, not compared with each other.
void AppendUnknownColors(std::span<const std::uint32_t> numbers, std::size_t colorCount,
                         std::vector<std::uint32_t>& unknown, std::vector<std::pair<std::uint32_t, std::uint32_t>>& found)
{
    found.clear(); // (colour, place in the line)
    for (std::size_t at = 0; at < numbers.size(); ++at)
        if (numbers[at] >= colorCount) found.emplace_back(numbers[at], static_cast<std::uint32_t>(at));
    if (found.size() > 1) {
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end(),
                                [](const auto& a, const auto& b) { return a.first == b.first; }),
                    found.end());
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    }
    for (const auto& [color, at] : found) unknown.push_back(color);
}

// A vehicle line that fits, as its slice found it.
struct TFittingVehicle {
    std::string_view Name;
    std::uint64_t Hash = 0; // TVehicleNames::Hash of the name
    std::size_t Line = 0;
    std::size_t Walked = 0; // the vehicle lines of its slice before it
    std::size_t FirstUnknown = 0; // its colours the table lacks, in the slice's Unknown
    std::size_t UnknownCount = 0;
    TVehicleSection Section = TVehicleSection::Car;
};

// What the lines of one slice give, cut on a thread: what the check of each
// line alone finds, and the vehicles whose names the reporting thread looks up.
struct alignas(64) TSliceFindings {
    std::vector<TFittingVehicle> Vehicles;
    std::vector<std::uint32_t> Unknown;
    std::vector<TVehicleMisfitLine> Misfits;
    std::size_t Walked = 0; // the vehicle lines of the slice, those that do not fit among them
    // Room for the line being cut.
    std::vector<std::uint32_t> Numbers;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Found;
};

// The first word of a vehicle line, as CutVehicleLine takes its name (empty
// for a line that has none), without reading the rest.
std::string_view NameOf(std::string_view trimmed) noexcept
{
    std::size_t pos = 0;
    while (pos < trimmed.size() && Detail::IsVehicleSeparator(trimmed[pos])) ++pos;
    const std::size_t start = pos;
    while (pos < trimmed.size() && trimmed[pos] != '#' && !Detail::IsVehicleSeparator(trimmed[pos])) ++pos;
    return trimmed.substr(start, pos - start);
}

// What the lines of `slice` give: with `namesOnly` only every line's name
// (lines that do not fit among them), else the findings.
void FindInSlice(TPaddedText text, const TLineSlice& slice, TVehicleSection section, std::size_t colorCount,
                 bool namesOnly, TSliceFindings& found)
{
    found.Vehicles.clear();
    found.Unknown.clear();
    found.Misfits.clear();
    found.Walked = 0;
    const TVehicleSectionBounds bounds{section, slice.Begin, slice.End};
    WalkVehicleLines(
        text, std::span(&bounds, 1), TLineRule::File,
        [&](const TVehicleLineText& vehicleLine) {
            const std::size_t walked = found.Walked++;
            if (namesOnly) {
                found.Vehicles.push_back({NameOf(vehicleLine.Text), 0, vehicleLine.Line, walked, 0, 0, vehicleLine.Section});
                return true;
            }
            found.Numbers.clear();
            const TVehicleLine line = CutVehicleLine(vehicleLine.Text, vehicleLine.Section, found.Numbers);
            if (line.Misfit != TVehicleMisfit::None) {
                found.Misfits.push_back({line, vehicleLine.Section, vehicleLine.Line});
                return true;
            }
            const std::size_t first = found.Unknown.size();
            AppendUnknownColors(found.Numbers, colorCount, found.Unknown, found.Found);
            found.Vehicles.push_back({line.Name, TVehicleNames::Hash(line.Name), vehicleLine.Line, walked, first,
                                      found.Unknown.size() - first, vehicleLine.Section});
            return true;
        },
        TLinePlace{slice.Begin, slice.FirstLine});
}

// Cuts the lines of `sections` in slices, on the threads for many of them,
// and hands each slice's findings to onSlice in file order.
template <class OnSlice>
void FindInSections(TPaddedText text, std::span<const TVehicleSectionBounds> sections, std::size_t colorCount,
                    bool namesOnly, TLinePlace known, OnSlice&& onSlice)
{
    std::size_t bytes = 0;
    for (const TVehicleSectionBounds& section : sections) bytes += section.End - section.Begin;
    const unsigned threads = ThreadsFor(bytes);
    const TVehicleSlices cut = SliceVehicleSections(text, sections, CheckSliceBytes, threads, known);
    const std::size_t ahead = AheadFor(threads);
    const auto found = std::make_unique<TSliceFindings[]>(ahead);
    RunInOrder(
        cut.Slices.size(), threads, ahead,
        [&](std::size_t s) { FindInSlice(text, cut.Slices[s], cut.Sections[s], colorCount, namesOnly, found[s % ahead]); },
        [&](std::size_t s) {
            onSlice(found[s % ahead]);
            return true;
        });
}

// How far ahead of the vehicle it reports the reporting thread asks for the
// places of names in the tables.
constexpr std::size_t PrefetchAhead = 8;

// The check of a file's vehicle sections, section after section in file order.
class TVehicleLineCheck {
public:
    TVehicleLineCheck(const TLoadedFile& file, std::size_t maxQuotedChars, const TModelReader& readModels,
                      const TReportSink& onReport)
        : File(file), MaxQuotedChars(maxQuotedChars), ReadModels(readModels), OnReport(onReport)
    {
    }

    void Check(std::span<const TVehicleSectionBounds> sections)
    {
        if (sections.empty()) return;
        if (!Prepared) Prepare();
        FindInSections(File.Text(), sections, ColorCount, false, Colors.ColorEndPlace(),
                       [&](const TSliceFindings& found) { Report(found); });
    }

private:
    // Counts the colours; with an IDE, gathers every vehicle line's name, in
    // file order, and reads their models, before the first report: a
    // vehicle's model is then found by its place among the lines, and the
    // reader's table is the one hash table of the names.
    void Prepare()
    {
        Prepared = true;
        const TSectionIndex& sections = File.Sections();
        Colors = TVehicleTable::ColorCountOf(File.Text(), sections);
        ColorCount = Colors.ColorCount();
        Range = ColorRangeText(ColorCount);
        // Room for a name of every line, so that no table is moved while it fills.
        std::size_t lines[2] = {0, 0};
        for (const TVehicleSectionBounds& section : sections.VehicleSections())
            lines[section.Section == TVehicleSection::Car4 ? 1 : 0] +=
                CountLineBreaks(File.Text(), section.Begin, section.End) + 1;
        Repeats = TRepeatedNames(lines[0], lines[1]);
        if (!ReadModels) return;
        std::vector<std::string_view> names;
        names.reserve(lines[0] + lines[1]);
        FindInSections(File.Text(), sections.VehicleSections(), ColorCount, true, Colors.ColorEndPlace(),
                       [&](const TSliceFindings& found) {
                           for (const TFittingVehicle& vehicle : found.Vehicles) names.push_back(vehicle.Name);
                       });
        Models = ReadModels(names);
    }

    void Report(const TSliceFindings& found)
    {
        constexpr auto Warning = TCheckReport::TKind::Warning;
        const TTextCodec& codec = File.Codec();
        const std::vector<TFittingVehicle>& vehicles = found.Vehicles;
        std::size_t misfit = 0;
        const auto misfitsBefore = [&](std::size_t line) {
            for (; misfit < found.Misfits.size() && found.Misfits[misfit].Line < line; ++misfit)
                OnReport({TCheckReport::TKind::Error, found.Misfits[misfit].Line, -1,
                          MisfitMessage(found.Misfits[misfit], codec, MaxQuotedChars)});
        };
        for (std::size_t v = 0; v < vehicles.size(); ++v) {
            if (v + PrefetchAhead < vehicles.size()) {
                const TFittingVehicle& later = vehicles[v + PrefetchAhead];
                Repeats.Prefetch(later.Section, later.Hash);
            }
            const TFittingVehicle& vehicle = vehicles[v];
            misfitsBefore(vehicle.Line);
            // The name as messages quote it, made once for all of the line's.
            std::string quoted;
            const auto name = [&]() -> const std::string& {
                if (quoted.empty()) quoted = DecodedCut(codec, vehicle.Name, MaxQuotedChars);
                return quoted;
            };
            for (std::size_t u = 0; u < vehicle.UnknownCount; ++u)
                OnReport({Warning, vehicle.Line, -1,
                          "Fahrzeug " + name() + " nutzt Farbe " + NumberText(found.Unknown[vehicle.FirstUnknown + u])
                              + ", " + Range});
            const std::size_t first = Repeats.Take(vehicle.Section, vehicle.Name, vehicle.Hash, vehicle.Line);
            if (first != vehicle.Line)
                OnReport({Warning, vehicle.Line, -1, "Fahrzeug " + name() + " steht schon in Zeile " + NumberText(first)});
            if (Models && !Models->Model(Walked + vehicle.Walked))
                OnReport({Warning, vehicle.Line, -1, UnlistedVehicleText(name())});
        }
        misfitsBefore(SIZE_MAX);
        Walked += found.Walked;
    }

    const TLoadedFile& File;
    const std::size_t MaxQuotedChars;
    const TModelReader& ReadModels;
    const TReportSink& OnReport;
    bool Prepared = false;
    TVehicleTable Colors;
    std::size_t ColorCount = 0;
    std::string Range; // ColorRangeText of the count
    std::optional<TModelNumbers> Models; // by vehicle line, in file order, with an IDE
    std::size_t Walked = 0;             // the vehicle lines reported on
    TRepeatedNames Repeats;
};

} // namespace

std::string ColorRangeText(std::size_t count)
{
    if (count == 0) return "die Tabelle hat keine Farben";
    if (count == 1) return "die Tabelle hat nur die Farbe 0";
    return "die Tabelle hat die Farben 0–" + NumberText(count - 1);
}

std::string UnlistedVehicleText(std::string_view name)
{
    return "Fahrzeug " + std::string(name) + " steht nicht in vehicles.ide";
}

void CheckVehicleLines(const TLoadedFile& file, const TReportSink& onReport, std::size_t maxQuotedChars,
                       const TModelReader& readModels, const std::function<void()>& checkColors)
{
    // The head knows the sections in front of the colour section; those
    // behind it are found with the rest of the index.
    // Those in front of the colour section, copied: completing the index,
    // which their check may do, moves them. (A complete head has the others too.)
    const TSectionIndex& head = file.Head();
    std::vector<TVehicleSectionBounds> front;
    if (head.HasColorSection())
        for (const TVehicleSectionBounds& section : head.VehicleSections())
            if (section.Begin < head.ColorBegin()) front.push_back(section);
    TVehicleLineCheck check(file, maxQuotedChars, readModels, onReport);
    check.Check(front);
    if (checkColors) checkColors();
    const std::vector<TVehicleSectionBounds>& sections = file.Sections().VehicleSections();
    check.Check(std::span(sections).subspan(std::min(front.size(), sections.size())));
}

void AppendVehicleReports(const TLoadedFile& file, std::vector<TCheckReport>& reports, std::size_t maxQuotedChars,
                          const TModelReader& readModels)
{
    CheckVehicleLines(file, [&](const TCheckReport& report) { reports.push_back(report); }, maxQuotedChars, readModels);
}

} // namespace Quorvels
