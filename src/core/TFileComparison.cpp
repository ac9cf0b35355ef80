// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TFileComparison.h"

#include <algorithm>

#include "ColorDifference.h"
#include "ColorLine.h"
#include "DecodedText.h"
#include "GameCheck.h"
#include "Strings.h"
#include "TSectionIndex.h"
#include "TVehicleTable.h"

namespace Quorvels {

namespace {

// One colour number of one file as its reading reads it.
struct TColorAt {
    // None where the reading has no whole value: a game's slot with a
    // component no line read, a line that does not convert. Two numbers
    // without one are the same, as what they show is.
    std::optional<std::uint32_t> Value;
    std::size_t Line = 0;
    // A view into the file's own text, so it stays usable only as long as that file does.
    std::string_view Comment;
};

// The colours of one file, number after number: a game's slots, or the
// colour lines of the file's colour section, cut one at a time.
class TColorCursor {
public:
    // Picks the one source the cursor walks for its whole life: Reading is set for a game and
    // stays null otherwise, and Next decides by that pointer alone.
    TColorCursor(const TLoadedFile& file, std::optional<TGameProfile> profile)
    {
        if (profile) {
            Reading = &file.Game(*profile);
            return;
        }
        Text = file.Text();
        const TSectionIndex& sections = file.Sections();
        // Without a colour section Pos and End both stay 0, an empty range with no line to cut.
        if (!sections.HasColorSection()) return;
        Pos = sections.ColorBegin();
        End = sections.ColorEnd();
        LineNumber = sections.ColorLine();
    }

    // The next number's colour; false when the file has no more.
    bool Next(TColorAt& at) noexcept
    {
        // At the end `at` is left as it was, still holding the previous colour, so a caller must
        // go by the returned bool and not by the contents.
        if (Reading != nullptr) {
            if (Slot >= Reading->Slots().size()) return false;
            const TGameSlot& slot = Reading->Slots()[Slot];
            at.Value = slot.HasColor() ? std::optional<std::uint32_t>(slot.Color()) : std::nullopt;
            at.Line = slot.Line;
            at.Comment = Reading->Comment(Slot);
            ++Slot;
            return true;
        }
        TLineCut cut;
        // Pos and LineNumber carry the place in the section from one call to the next; LineNumber
        // is read below as the line of the cut just made.
        if (!NextColorLine(Text, Pos, End, LineNumber, cut)) return false;
        const TColorRow row = ColorRow(cut);
        // The low 24 bits, which the swatch shows; a component past 255 spills into them.
        at.Value = row.HasColorTexts && row.HasSwatch ? std::optional<std::uint32_t>(row.Swatch & 0xFFFFFFu)
                                                       : std::nullopt;
        at.Line = LineNumber;
        // Hash and Tail are offsets within the cut line: with Hash 12 and Tail 20 the comment is
        // the 8 bytes from the "#" on.
        at.Comment = cut.Hash != TLineCut::NotFound ? std::string_view(cut.Line + cut.Hash, cut.Tail - cut.Hash)
                                                    : std::string_view();
        return true;
    }

private:
    const TGameReading* Reading = nullptr;
    std::size_t Slot = 0;
    TPaddedText Text;
    std::size_t Pos = 0;
    std::size_t End = 0;
    std::size_t LineNumber = 0;
};

// The colours a file has: the game's slots, or its colour lines counted.
std::size_t ColorCount(const TLoadedFile& file, std::optional<TGameProfile> profile)
{
    // A game's slots are already counted, while the file's own grammar needs a pass over the whole
    // colour section on each call.
    if (profile) return file.Game(*profile).Slots().size();
    TColorCursor cursor(file, profile);
    TColorAt at;
    std::size_t count = 0;
    while (cursor.Next(at)) ++count;
    return count;
}

// The vehicle lines of one file as its reading has them, and of those the
// ones that count, one a name: the game's models, or the last line of each
// name in the file's vehicle table.
class TVehicleLines {
public:
    // Exactly one of the two pointers is set here; the other methods test Reading and otherwise
    // use Table without a check.
    TVehicleLines(const TLoadedFile& file, std::optional<TGameProfile> profile)
    {
        if (profile)
            Reading = &file.Game(*profile);
        else
            Table = &file.Vehicles();
    }

    // Fills only one of GameNumbers and FileNumbers, since TVehicleSide::Number takes the bytes
    // whenever GameNumbers is not null. The index is one into the reading's vehicle lines or the
    // table's vehicles, as Counting gives them.
    TVehicleSide Side(std::uint32_t index) const noexcept
    {
        TVehicleSide side;
        side.Exists = true;
        if (Reading != nullptr) {
            const TGameVehicleLine& line = Reading->VehicleLines()[index];
            side.Name = Reading->Name(line);
            side.Line = line.Line;
            side.Section = line.Section;
            side.NumberCount = Reading->NumberCount(line);
            side.GameNumbers = Reading->Numbers(line);
        } else {
            const TVehicle& vehicle = Table->Vehicles()[index];
            side.Name = vehicle.Name;
            side.Line = vehicle.Line;
            side.Section = vehicle.Section;
            side.NumberCount = vehicle.NumberCount;
            side.FileNumbers = Table->Numbers(vehicle).data();
        }
        return side;
    }

    // The name alone, without building a side, because sorting and merging ask for it many times.
    std::string_view Name(std::uint32_t index) const noexcept
    {
        return Reading != nullptr ? Reading->Name(Reading->VehicleLines()[index]) : Table->Vehicles()[index].Name;
    }

    // The lines that count (indices), by name ascending: of the lines of one
    // name the last, found by sorting them by name, then by line.
    std::vector<std::uint32_t> Counting() const
    {
        std::vector<std::uint32_t> lines;
        if (Reading != nullptr) {
            lines = Reading->Models();
        } else {
            lines.resize(Table->Vehicles().size());
            for (std::uint32_t i = 0; i < lines.size(); ++i) lines[i] = i;
        }
        // Equal names fall back to the index, so that the last line of a name ends up last in its
        // group, which the loop below relies on; std::sort alone promises no order among equals.
        // Names "Admiral", "bravura", "admiral" at 0, 1, 2 sort to 0, 2, 1.
        std::sort(lines.begin(), lines.end(), [&](std::uint32_t a, std::uint32_t b) {
            if (VehicleNameLess(Name(a), Name(b))) return true;
            return !VehicleNameLess(Name(b), Name(a)) && a < b;
        });
        // Keeps an entry only when the next one has another name, so 0, 2, 1 from the example
        // above becomes 2, 1. Packing in place works because kept never runs ahead of at, so no
        // entry is overwritten before it is compared.
        std::size_t kept = 0;
        for (std::size_t at = 0; at < lines.size(); ++at)
            if (at + 1 == lines.size() || !SameVehicleName(Name(lines[at]), Name(lines[at + 1])))
                lines[kept++] = lines[at];
        lines.resize(kept);
        return lines;
    }

private:
    const TGameReading* Reading = nullptr;
    const TVehicleTable* Table = nullptr;
};

// Only a count of 1 takes the singular; 0 takes the plural.
void AppendCount(std::string& out, std::size_t count, std::string_view one, std::string_view many)
{
    out += NumberText(count);
    out += ' ';
    out += count == 1 ? one : many;
}

// The noun stands with the first count only and follows that count: 1, 2 and 0 give "1 Farbe
// geändert, 2 hinzugefügt, 0 entfernt".
void AppendCounts(std::string& out, std::size_t changed, std::size_t added, std::size_t removed,
                  std::string_view one, std::string_view many)
{
    AppendCount(out, changed, one, many);
    out += " geändert, ";
    out += NumberText(added);
    out += " hinzugefügt, ";
    out += NumberText(removed);
    out += " entfernt";
}

// A colour's value, "–" for none; padded to the hex code's width when more follows.
void AppendValue(std::string& out, const std::optional<std::uint32_t>& value, bool padded)
{
    if (value) {
        AppendHexCode(out, *value);
        return;
    }
    out += "–";
    // The dash fills one column, though it is several bytes in UTF-8, so the blanks make up the
    // rest of a hex code's width.
    if (padded) out.append(HexCodeLength - 1, ' ');
}

void AppendCombinations(std::string& out, const TVehicleSide& side)
{
    if (side.NumberCount == 0) {
        out += "–";
        return;
    }
    const std::size_t size = CombinationSize(side.Section);
    for (std::size_t at = 0; at < side.NumberCount; ++at) {
        // A blank starts each new combination and a comma parts the numbers within one: with size
        // 2, the numbers 34, 34, 35, 35 become "34,34 35,35".
        if (at > 0) out += at % size == 0 ? ' ' : ',';
        AppendDecimal(out, side.Number(at));
    }
}

// A file's text decoded, cut in its middle to `maxChars` characters unless that is npos.
std::string DecodedText(const TTextCodec& codec, std::string_view bytes, std::size_t maxChars)
{
    return maxChars == std::string::npos ? codec.ToUtf8(bytes) : DecodedCut(codec, bytes, maxChars);
}

} // namespace

bool TVehicleSide::SameCombinations(const TVehicleSide& other) const noexcept
{
    // Equal counts must be settled first, as the loop reads both sides up to this side's count.
    if (Section != other.Section || NumberCount != other.NumberCount) return false;
    for (std::size_t at = 0; at < NumberCount; ++at)
        if (Number(at) != other.Number(at)) return false;
    return true;
}

TFileComparison::TFileComparison(const TLoadedFile& oldFile, const TLoadedFile& newFile,
                                 std::optional<TGameProfile> profile)
    : Old(&oldFile), New(&newFile), GameProfile(profile)
{
    const TVehicleLines oldLines(oldFile, profile);
    const TVehicleLines newLines(newFile, profile);
    // Both lists come sorted by VehicleNameLess with one entry a name; the merge below depends on
    // both.
    const std::vector<std::uint32_t> olds = oldLines.Counting();
    const std::vector<std::uint32_t> news = newLines.Counting();
    std::size_t o = 0;
    std::size_t n = 0;
    // Merges the two lists, taking the smaller name each round. With admiral, oldcar against
    // admiral, newcar, the admirals are paired, then newcar is added and last oldcar removed, so
    // the changes come out in name order.
    while (o < olds.size() || n < news.size()) {
        TVehicleChange change;
        if (n == news.size() || (o < olds.size() && VehicleNameLess(oldLines.Name(olds[o]), newLines.Name(news[n])))) {
            change.Kind = TChangeKind::Removed;
            change.Old = oldLines.Side(olds[o++]);
        } else if (o == olds.size() || VehicleNameLess(newLines.Name(news[n]), oldLines.Name(olds[o]))) {
            change.Kind = TChangeKind::Added;
            change.New = newLines.Side(news[n++]);
        } else {
            // Neither name is less, so they match. Both indices move on before the continue,
            // without which an unchanged vehicle would be met forever. Kind keeps its default,
            // Changed.
            change.Old = oldLines.Side(olds[o++]);
            change.New = newLines.Side(news[n++]);
            if (change.Old.SameCombinations(change.New)) continue;
        }
        Vehicles.push_back(change);
    }
    Vehicles.shrink_to_fit();
}

std::size_t TFileComparison::OldColorCount() const
{
    return ColorCount(*Old, GameProfile);
}

std::size_t TFileComparison::NewColorCount() const
{
    return ColorCount(*New, GameProfile);
}

bool TFileComparison::NewPastRoom() const
{
    // Numbers count from 0, so this agrees with PastRoom in WalkColors: with a room of 100, 100
    // colours still fit, and a 101st has number 100, the first one past it.
    return GameProfile && NewColorCount() > GameColorRoom(*GameProfile);
}

TComparisonCounts TFileComparison::WalkColors(const std::function<bool(const TColorChange&)>& onChange) const
{
    TComparisonCounts counts;
    // The vehicles are counted before any colour is walked, so their counts are complete even when
    // onChange stops the walk early.
    for (const TVehicleChange& vehicle : Vehicles) {
        std::size_t& count = vehicle.Kind == TChangeKind::Changed ? counts.VehiclesChanged
            : vehicle.Kind == TChangeKind::Added                  ? counts.VehiclesAdded
                                                                  : counts.VehiclesRemoved;
        ++count;
    }
    TColorCursor olds(*Old, GameProfile);
    TColorCursor news(*New, GameProfile);
    const std::size_t room = GameProfile ? GameColorRoom(*GameProfile) : 0;
    TColorAt oldAt;
    TColorAt newAt;
    // Both cursors step once each round, so the loop's number is the same colour number in both
    // files; the shorter file simply stops giving colours while the other goes on.
    for (std::size_t number = 0;; ++number) {
        const bool hasOld = olds.Next(oldAt);
        const bool hasNew = news.Next(newAt);
        if (!hasOld && !hasNew) break;
        // Comparing the optionals makes two missing values equal and a missing one differ from any
        // colour. Only values count: a colour whose line or comment alone changed is passed over.
        if (hasOld && hasNew && oldAt.Value == newAt.Value) continue;
        TColorChange change;
        change.Number = number;
        change.PastRoom = GameProfile && number >= room;
        if (hasOld) {
            change.Old = oldAt.Value;
            change.OldLine = oldAt.Line;
            change.OldComment = oldAt.Comment;
        }
        if (hasNew) {
            change.New = newAt.Value;
            change.NewLine = newAt.Line;
            change.NewComment = newAt.Comment;
        }
        if (!hasOld) {
            change.Kind = TChangeKind::Added;
            ++counts.ColorsAdded;
        } else if (!hasNew) {
            change.Kind = TChangeKind::Removed;
            ++counts.ColorsRemoved;
        } else {
            ++counts.ColorsChanged;
            if (change.Old && change.New) change.DeltaE = DeltaE2000(SrgbToLab(*change.Old), SrgbToLab(*change.New));
        }
        // The change that stops the walk is already in the counts.
        if (!onChange(change)) break;
    }
    return counts;
}

TComparisonCounts TFileComparison::Counts() const
{
    return WalkColors([](const TColorChange&) { return true; });
}

bool TFileComparison::Equal() const
{
    // The colours are walked only if no vehicle differs, and the walk ends at its first change,
    // which leaves Colors() at 1.
    return Vehicles.empty() && WalkColors([](const TColorChange&) { return false; }).Colors() == 0;
}

std::string TFileComparison::ColorChangeText(const TColorChange& change, std::size_t maxTextChars) const
{
    std::string text;
    const std::string_view comment = change.Comment();
    AppendColorChangeHead(text, change, !comment.empty());
    // The bytes must be decoded with the codec of the file they come from, the one Comment()
    // chose; the two files may differ in code page.
    text += DecodedText((change.CommentFromOld() ? Old : New)->Codec(), comment, maxTextChars);
    return text;
}

std::string TFileComparison::VehicleChangeText(const TVehicleChange& change, std::size_t maxTextChars) const
{
    std::string text;
    AppendChangeMark(text, change.Kind);
    // Tests New.Exists just as Name() does, so that name and codec belong to the same file.
    text += DecodedText((change.New.Exists ? New : Old)->Codec(), change.Name(), maxTextChars);
    AppendVehicleCombinations(text, change);
    return text;
}

std::string TFileComparison::SummaryText(const TComparisonCounts& counts) const
{
    std::string text;
    AppendCounts(text, counts.ColorsChanged, counts.ColorsAdded, counts.ColorsRemoved, "Farbe", "Farben");
    text += "; ";
    AppendCounts(text, counts.VehiclesChanged, counts.VehiclesAdded, counts.VehiclesRemoved, "Fahrzeug",
                 "Fahrzeuge");
    // True only under a game's reading, so GameProfile has a value where it is dereferenced below.
    if (NewPastRoom()) {
        text += "; ";
        text += GameRoomText(New->Game(*GameProfile));
    }
    return text;
}

void AppendChangeMark(std::string& out, TChangeKind kind)
{
    out += kind == TChangeKind::Changed ? "~ " : kind == TChangeKind::Added ? "+ " : "- ";
}

void AppendColorChangeHead(std::string& out, const TColorChange& change, bool withComment)
{
    AppendChangeMark(out, change.Kind);
    // The number's width is measured from here, as out may already hold other text.
    const std::size_t numberAt = out.size();
    AppendDecimal(out, static_cast<std::int64_t>(change.Number));
    // 98 gets one blank and 127 none. The test keeps a number of four or more digits from wrapping
    // the unsigned subtraction round to a huge count.
    out.append(out.size() - numberAt < 3 ? 3 - (out.size() - numberAt) : 0, ' ');
    out += ' ';
    switch (change.Kind) {
    case TChangeKind::Changed:
        AppendValue(out, change.Old, true);
        out += " → ";
        // Padded only if a ΔE or a comment follows, so that a line ending in "–" has no trailing
        // blanks; the old value before the arrow is always padded.
        AppendValue(out, change.New, change.DeltaE.has_value() || withComment);
        if (change.DeltaE) {
            out += "  ΔE ";
            AppendTwoDecimals(out, *change.DeltaE, ',');
        }
        break;
    case TChangeKind::Added: AppendValue(out, change.New, withComment); break;
    case TChangeKind::Removed: AppendValue(out, change.Old, withComment); break;
    }
    if (withComment) out += "  ";
}

void AppendVehicleCombinations(std::string& out, const TVehicleChange& change)
{
    out += "  ";
    // The arrow needs both sides, so an added or removed vehicle shows just its own combinations.
    if (change.Old.Exists) AppendCombinations(out, change.Old);
    if (change.Old.Exists && change.New.Exists) out += " → ";
    if (change.New.Exists) AppendCombinations(out, change.New);
}

} // namespace Quorvels
