// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "GameCheck.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <span>

#include "ColorLine.h"
#include "DecodedText.h"
#include "Strings.h"
#include "TSectionIndex.h"
#include "TTextCodec.h"
#include "TVehicleTable.h"
#include "VehicleLine.h"
#include "VehicleWalk.h"

namespace Quorvels {

namespace {

constexpr auto Error = TCheckReport::TKind::Error;
constexpr auto Warning = TCheckReport::TKind::Warning;
// The index is the component's bit in the masks below: bit 0 red, bit 1 green, bit 2 blue.
constexpr std::string_view ComponentNames[3] = {"Rot", "Grün", "Blau"};

// "Rot", "Rot und Grün", "Rot, Grün und Blau" for the components of `mask`.
std::string ComponentList(unsigned mask)
{
    std::string list;
    const int count = std::popcount(mask);
    int written = 0;
    for (int c = 0; c < 3; ++c) {
        if ((mask >> c & 1u) == 0) continue;
        // The last name gets " und ", the ones between a comma: mask 5 has two bits set, so blue
        // follows red as "Rot und Blau".
        if (written > 0) list += written + 1 == count ? " und " : ", ";
        list += ComponentNames[c];
        ++written;
    }
    return list;
}

// "77, 132, 149", "unbestimmt" for a component without a value.
std::string SlotValues(const TGameSlot& slot)
{
    std::string text;
    for (int c = 0; c < 3; ++c) {
        if (c > 0) text += ", ";
        text += (slot.Known >> c & 1u) != 0 ? NumberText(slot.Value[c]) : std::string("unbestimmt");
    }
    return text;
}

std::string InParentheses(const std::vector<std::string>& parts)
{
    // No notes give no text at all, so a message does not end in empty parentheses.
    if (parts.empty()) return {};
    std::string text = " (";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += "; ";
        text += parts[i];
    }
    return text + ")";
}

// The file's reading of one colour line: its number as the check counts them,
// and its colour when the line converts.
struct TFileColor {
    std::size_t Line = 0;
    std::size_t Number = 0;
    // Color is compared only when this is set; a line that does not convert still has its Number.
    bool Converts = false;
    std::uint32_t Color = 0;
};

// Compares one game reading with the file's own reading and appends what differs. Its three checks
// append independently, so the list is in line order only after AppendGameReports has sorted it.
// The file, the reading and the list are held by reference and must outlive the checker.
class TGameChecker {
public:
    TGameChecker(const TLoadedFile& file, const TGameReading& reading, std::vector<TCheckReport>& reports,
                 std::size_t maxQuoted)
        : File(file), Reading(reading), Codec(file.Codec()), Reports(reports), MaxQuoted(maxQuoted)
    {
    }

    void CheckColors()
    {
        const std::span<const TGameSlot> slots = Reading.Slots();
        // The reading may hold one slot past the room. That one is not compared; it only triggers
        // the error at the end of this method.
        const std::size_t compared = std::min(slots.size(), Reading.Room());
        // The file's colour lines and the game's slots, both in line order, side by side.
        std::size_t next = 0;
        // A continued slot is the rest of an overlong line and has no colour line of its own in
        // the file. It is passed over here but keeps its index, so the colours behind it show a
        // shift. Each step of `next` has to be followed by this call.
        const auto skipContinued = [&] {
            while (next < compared && slots[next].Continued) ++next;
        };
        skipContinued();
        const TSectionIndex& sections = File.Sections();
        if (sections.HasColorSection() && next < compared) {
            const TPaddedText text = File.Text();
            std::size_t number = 0;
            WalkColorLines(text, sections.ColorBegin(), sections.ColorEnd(), sections.ColorLine(),
                           [&](const TLineCut& cut, std::size_t lineNumber) {
                               // Slots on lines before this one have no colour line in the file;
                               // they are reported without a file colour.
                               for (; next < compared && slots[next].Line < lineNumber; ++next, skipContinued())
                                   CompareSlot(next, nullptr);
                               if (next >= compared) return false;
                               if (slots[next].Line == lineNumber) {
                                   const TColorRow row = ColorRow(cut);
                                   // A line counts as converted only with both its texts and its
                                   // swatch; otherwise it is passed on with its number, and
                                   // CompareSlot reports the slot.
                                   const TFileColor color{lineNumber, number, row.HasColorTexts && row.HasSwatch,
                                                          row.Swatch};
                                   CompareSlot(next, &color);
                                   ++next;
                                   skipContinued();
                               }
                               // Counts lines the game has no slot for as well. Such a line gets
                               // no report itself; the next common line shows the changed shift.
                               ++number;
                               return next < compared;
                           });
        }
        // What is left lies behind the file's last colour line, or is everything when the file has
        // no colour section.
        for (; next < compared; ++next, skipContinued()) CompareSlot(next, nullptr);
        // Slots are numbered from 0, so the index Room() is the first slot without a place. One
        // error there stands for all that follow.
        if (slots.size() > Reading.Room())
            Reports.push_back({Error, slots[Reading.Room()].Line, -1, GameRoomText(Reading)});
    }

    // The file's vehicle lines are walked beside the game's, both in line
    // order, each cut as it comes: no table of them is held beside the reading.
    void CheckVehicles(const TModelReader& readModels)
    {
        const std::span<const TGameVehicleLine> lines = Reading.VehicleLines();
        if (lines.empty()) return;
        std::optional<TModelNumbers> models;
        if (readModels) {
            std::vector<std::string_view> names;
            // Every line hands in its name, in order and unfiltered, because CheckVehicle asks for
            // a model by the index of its line.
            names.reserve(lines.size());
            for (const TGameVehicleLine& line : lines) names.push_back(Reading.Name(line));
            models = readModels(names);
        }
        // Null when there is no reader or it gave no models; CheckVehicle then leaves out the
        // model check.
        const TModelNumbers* known = models ? &*models : nullptr;
        std::size_t next = 0;
        // Kept outside the walk so its memory is reused from line to line; it holds the numbers of
        // the current line only.
        std::vector<std::uint32_t> numbers;
        WalkVehicleLines(File.Text(), File.Sections().VehicleSections(), TLineRule::File,
                         [&](const TVehicleLineText& text) {
                             // Game lines before this file line have no vehicle in the file beside
                             // them.
                             for (; next < lines.size() && lines[next].Line < text.Line; ++next)
                                 CheckVehicle(next, nullptr, {}, known);
                             if (next == lines.size()) return false;
                             // A vehicle line of the file without a game line is passed over
                             // without a report.
                             if (lines[next].Line != text.Line) return true;
                             numbers.clear();
                             const TVehicleLine cut = CutVehicleLine(text.Text, text.Section, numbers);
                             const TVehicle fileVehicle{cut.Name, text.Section, text.Line, 0,
                                                        static_cast<std::uint32_t>(cut.NumberCount)};
                             // A line that does not fit its section counts as not read by the
                             // file, so CheckVehicle gets no vehicle for it.
                             const bool fits = cut.Misfit == TVehicleMisfit::None;
                             // An overlong line can give the game several lines with the same
                             // number, so all of them are checked against this one cut before the
                             // walk goes on.
                             for (; next < lines.size() && lines[next].Line == text.Line; ++next)
                                 CheckVehicle(next, fits ? &fileVehicle : nullptr, numbers, known);
                             return next < lines.size();
                         });
        for (; next < lines.size(); ++next) CheckVehicle(next, nullptr, {}, known);
    }

    void CheckLines()
    {
        // These findings come from the reading alone and need no comparison with the file's lines,
        // so this check does not depend on the other two.
        for (const TGameUnseenWord& unseen : Reading.UnseenWords()) {
            const std::string word = "„" + std::string(unseen.Word) + "“";
            std::string message;
            switch (unseen.Why) {
            case TGameUnseenWord::TWhy::Case:
                message = "das Spiel sieht hier kein " + word + ", es liest es nur klein geschrieben";
                break;
            case TGameUnseenWord::TWhy::Indented:
                message = "das Spiel sieht hier kein " + word + ", es ist mehr als 10 Zeichen eingerückt";
                break;
            case TGameUnseenWord::TWhy::Car4AsCar:
                message = "das Spiel kennt kein „car4“ und liest den Abschnitt als „car“ (zwei Farben je Kombination)";
                break;
            }
            Reports.push_back({Warning, unseen.Line, -1, message});
        }
        for (const TGameSplitLine& split : Reading.SplitLines())
            Reports.push_back({Warning, split.Line, -1,
                               "Zeile länger als 1023 Bytes: das Spiel liest den Rest als eigene Zeile"});
    }

private:
    void CompareSlot(std::size_t index, const TFileColor* color)
    {
        const TGameSlot& slot = Reading.Slots()[index];
        // -1 stands for no colour of the file.
        const long long fileNumber = color != nullptr ? static_cast<long long>(color->Number) : -1;
        if (color != nullptr) {
            // The shift is 0 while both count alike. If the game takes one more slot before the
            // file's colour 5, that colour is its 6 and the shift becomes 1. It is reported where
            // it changes, not again for every later colour.
            const long long shift = static_cast<long long>(index) - fileNumber;
            if (shift != NumberShift) {
                Reports.push_back({Warning, slot.Line, fileNumber,
                                   "das Spiel zählt ab hier anders: Farbe " + NumberText(index)
                                       + " ist in der Datei Farbe " + NumberText(color->Number)});
                NumberShift = shift;
            }
            // Only the three components count, hence the mask. A slot with a component missing is
            // reported even if the others agree.
            if (color->Converts && slot.HasColor() && (color->Color & 0xFFFFFFu) == slot.Color()) return;
        }
        std::vector<std::string> parts = GameSlotNotes(Reading, index);
        // A missing file colour is always named. An unreadable file line is named only when the
        // slot's own notes do not already explain the report.
        if (color == nullptr)
            parts.push_back("die Datei liest hier keine Farbe");
        else if (!color->Converts && parts.empty())
            parts.push_back("die Datei liest die Zeile nicht");
        Reports.push_back({Warning, slot.Line, fileNumber,
                           "das Spiel liest Farbe " + NumberText(index) + " als " + SlotValues(slot) + InParentheses(parts)});
    }

    // The game's vehicle line `index` beside the file's vehicle on its line
    // (`numbers` its colour numbers), if the file reads one there. The name is
    // decoded only for a line that is reported: most are not.
    void CheckVehicle(std::size_t index, const TVehicle* fileVehicle, std::span<const std::uint32_t> numbers,
                      const TModelNumbers* models)
    {
        const TGameVehicleLine& line = Reading.VehicleLines()[index];
        if (!line.HasName()) return;
        const bool unknown = models != nullptr && !models->Model(index);
        // The rest of an overlong line is not compared: the file reads the line as one, so the
        // pieces could not match it.
        const bool otherwise = !line.Continued && ReadsOtherwise(line, fileVehicle, numbers);
        if (!line.NameTooLong() && !unknown && !otherwise && !line.MoreThanEight
            && line.Replaced == TGameVehicleLine::None)
            return;
        const std::string name = DecodedCut(Codec, Reading.Name(line), MaxQuoted);
        const std::string vehicle = "Fahrzeug " + name + ": ";
        // A name too long or an unknown model is an error; the findings below are warnings. One
        // line can give several reports, in this order.
        if (line.NameTooLong()) Reports.push_back({Error, line.Line, -1, LongNameText(name)});
        if (unknown) Reports.push_back({Error, line.Line, -1, UnknownModelText(name)});
        if (otherwise) Reports.push_back({Warning, line.Line, -1, vehicle + CombinationsText(line)});
        if (line.MoreThanEight)
            Reports.push_back({Warning, line.Line, -1, vehicle + "das Spiel nimmt nur die ersten 8 Kombinationen"});
        // Replaced is the index of the earlier game line, not its line number, which is looked up
        // for the message.
        if (line.Replaced != TGameVehicleLine::None)
            Reports.push_back({Warning, line.Line, -1,
                               vehicle + "Zeile " + NumberText(line.Line) + " ersetzt Zeile "
                                   + NumberText(Reading.VehicleLines()[line.Replaced].Line)});
    }

    // Whether the game keeps other combinations of a line than the file reads.
    bool ReadsOtherwise(const TGameVehicleLine& line, const TVehicle* fileVehicle,
                        std::span<const std::uint32_t> numbers) const
    {
        // The section has to match too, since it sets how many numbers make one combination.
        // Without a file vehicle the line is always reported, even if the game keeps no
        // combination.
        if (fileVehicle == nullptr || fileVehicle->Section != line.Section) return true;
        // The file's count is capped at what the game keeps, so surplus combinations alone are no
        // difference here; MoreThanEight has its own message.
        const std::size_t fileCombinations = std::min(fileVehicle->CombinationCount(), GameMaxCombinations);
        if (fileCombinations != line.Combinations) return true;
        // Section and count are equal by now, so the file has a number for each index below. The
        // game's numbers are bytes and are compared widened: a file number of 300 differs from any
        // of them.
        const std::uint8_t* gameNumbers = Reading.Numbers(line);
        for (std::size_t i = 0; i < Reading.NumberCount(line); ++i)
            if (numbers[i] != gameNumbers[i]) return true;
        return false;
    }

    std::string CombinationsText(const TGameVehicleLine& line) const
    {
        if (line.Combinations == 0) return "das Spiel liest keine Kombination";
        std::string text = "das Spiel liest ";
        text += line.Combinations == 1 ? "die Kombination" : "die Kombinationen";
        // The numbers lie flat, one combination behind the other: with a size of 2, combination 1
        // is entries 2 and 3, and 1, 2, 3, 4 print as "1,2 3,4".
        const std::size_t size = CombinationSize(line.Section);
        const std::uint8_t* numbers = Reading.Numbers(line);
        for (std::size_t combination = 0; combination < line.Combinations; ++combination) {
            text += ' ';
            for (std::size_t i = 0; i < size; ++i) {
                if (i > 0) text += ',';
                text += NumberText(numbers[combination * size + i]);
            }
        }
        return text;
    }

    const TLoadedFile& File;
    const TGameReading& Reading;
    const TTextCodec& Codec;
    std::vector<TCheckReport>& Reports;
    std::size_t MaxQuoted;
    // The game's slot number less the file's colour number, as last reported.
    long long NumberShift = 0;
};

} // namespace

std::string GameRoomText(const TGameReading& reading)
{
    // The room is also the number of the first colour without a place. The total comes from
    // SlotCount(), as Slots() may hold fewer than the file has.
    const std::string room = NumberText(reading.Room());
    return "ab Farbe " + room + " hat das Spiel keinen Platz (" + room + " Farben, die Datei hat "
        + NumberText(reading.SlotCount()) + ")";
}

// The name goes into the message as given, so the caller decodes and shortens it first, as
// CheckVehicle does; the same holds for LongNameText.
std::string UnknownModelText(std::string_view name)
{
    return "das Spiel kennt das Modell „" + std::string(name) + "“ nicht und stürzt beim Laden ab";
}

std::string LongNameText(std::string_view name)
{
    return "Fahrzeug " + std::string(name) + ": der Name ist länger als 63 Bytes, das Spiel schreibt über seinen Puffer hinaus";
}

// `slot` indexes Slots() and must be in range. The notes keep a fixed order: kept components,
// components without a value, wrapped values, then continuation and room.
std::vector<std::string> GameSlotNotes(const TGameReading& reading, std::size_t slot)
{
    std::vector<std::string> notes;
    const TGameSlot& s = reading.Slots()[slot];
    // Kept components, grouped by the colour they came from.
    std::size_t from[3] = {};
    // An entry of `from` means something only while its bit is set here; a bare 0 there would read
    // as colour 0.
    unsigned kept = 0;
    for (int c = 0; c < 3; ++c)
        if (const std::optional<std::size_t> source = reading.KeptFrom(slot, c)) {
            from[c] = *source;
            kept |= 1u << c;
        }
    for (int c = 0; c < 3; ++c) {
        if ((kept >> c & 1u) == 0) continue;
        // Gathers the components kept from the same colour. With sources 4, 4 and 7 the first
        // round gives "Rot und Grün von Farbe 4", the last "Blau von Farbe 7".
        unsigned group = 0;
        for (int d = c; d < 3; ++d)
            if ((kept >> d & 1u) != 0 && from[d] == from[c]) group |= 1u << d;
        // Taken out so that green, already named with red, does not get a note of its own.
        kept &= ~group;
        notes.push_back(ComponentList(group) + " von Farbe " + NumberText(from[c]));
    }
    // The bits missing from Known: with Known 5 the result is 2, noted as "Grün ohne Wert".
    if (const unsigned none = 7u & ~s.Known; none != 0) notes.push_back(ComponentList(none) + " ohne Wert");
    for (int c = 0; c < 3; ++c)
        if ((s.Wrapped >> c & 1u) != 0)
            if (const std::optional<std::int32_t> value = reading.ReadValue(slot, c))
                notes.push_back(std::string(ComponentNames[c]) + " " + DecimalText(*value) + " als " + NumberText(s.Value[c]));
    if (s.Continued) notes.push_back("Rest einer Zeile über 1023 Bytes");
    if (reading.PastRoom(slot)) notes.push_back("kein Platz im Spiel");
    return notes;
}

void AppendGameReports(const TLoadedFile& file, TGameProfile profile, std::vector<TCheckReport>& reports,
                       std::size_t maxQuotedChars, const TModelReader& readModels)
{
    // The check keeps the slots up to the first past the room, whatever the
    // file's size: it compares no more.
    const TGameReading reading = TGameReading::Read(file.WholeText(), profile, GameColorRoom(profile) + 1);
    // The list may already hold a caller's findings; only those from here on are sorted.
    const std::size_t first = reports.size();
    TGameChecker checker(file, reading, reports, maxQuotedChars);
    checker.CheckColors();
    checker.CheckVehicles(readModels);
    checker.CheckLines();
    // CheckFileLines merges these reports by rising line and relies on this order. The sort is
    // stable, so on one line colour findings stay before vehicle findings, and those before the
    // ones of CheckLines.
    std::stable_sort(reports.begin() + static_cast<std::ptrdiff_t>(first), reports.end(),
                     [](const TCheckReport& a, const TCheckReport& b) { return a.Line < b.Line; });
}

} // namespace Quorvels
