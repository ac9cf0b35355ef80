// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ColorDifference.h"
#include "TFileBuffer.h"
#include "TFileComparison.h"
#include "TLoadedFile.h"
#include "TVehicleTable.h"

namespace {

using Quorvels::TGameProfile;

// The readings a comparison can be asked for: a game's, or with no profile the file's own.
constexpr std::optional<TGameProfile> Sa = TGameProfile::SanAndreas;
constexpr std::optional<TGameProfile> Vc = TGameProfile::ViceCity;
constexpr std::optional<TGameProfile> FileReading = std::nullopt;

// Loads bytes from memory as a whole file. The whole extent matters to NulLine: the game's reading
// needs what stands behind the NUL.
Quorvels::TLoadedFile WholeFile(const std::string& bytes)
{
    Quorvels::TFileBuffer lines;
    lines.SetText(bytes, Quorvels::TFileBuffer::TExtent::Whole);
    return Quorvels::TLoadedFile(std::move(lines));
}

// Every change's line, colours then vehicles, then the summary; "" when none.
std::string ChangesText(const Quorvels::TFileComparison& comparison)
{
    std::string text;
    const Quorvels::TComparisonCounts counts = comparison.WalkColors([&](const Quorvels::TColorChange& change) {
        text += comparison.ColorChangeText(change) + "\n";
        return true;
    });
    for (const Quorvels::TVehicleChange& change : comparison.VehicleChanges())
        text += comparison.VehicleChangeText(change) + "\n";
    if (counts.Any()) text += comparison.SummaryText(counts);
    return text;
}

// Two files and the text ChangesText must give for them under one reading; it is empty when that
// reading sees no difference, even if the bytes differ.
struct TPairCase {
    const char* What;
    std::optional<TGameProfile> Profile;
    std::string Old;
    std::string New;
    std::string Changes;
};

// PairCases copies this text while it is set up. Such objects of one source file are set up in the
// order of their definitions, so Stock has to stand above it.
const std::string Stock = "# stock-like\ncol\n0,0,0 # 0 black\n245,245,245 # 1 white\n77,132,149 # 2 malachite poly\n"
                          "end\ncar\nadmiral, 34,34, 35,35\nlandstal, 4,1, 123,1\nend\ncar4\nstretch, 1,1,1,1\nend\n";

// The cases turn on what the reading sees, not on the bytes. Under San Andreas a line with only 1
// behind 1,2,3 keeps 2 and 3 and equals 1,2,3; the file's own reading finds no value there and
// shows a dash. Vehicles are matched without regard to case and by their last line: Admiral 1 1,
// then admiral 2 2, equals ADMIRAL 2 2. A model that moves from car to car4 counts as changed, but
// not for Vice City, which reads both as pairs.
const TPairCase PairCases[] = {
    TPairCase{"the same file twice", Sa, Stock, Stock, ""},
    TPairCase{"the same file twice, the file's reading", FileReading, Stock, Stock, ""},
    TPairCase{"a repainted colour", Sa, "col\n77,132,149 # 98 malachite poly\nend\n",
              "col\n77,95,96 # 98 malachite poly\nend\n",
              "~ 0   #4d8495 → #4d5f60  ΔE 15,61  # 98 malachite poly\n"
              "1 Farbe geändert, 0 hinzugefügt, 0 entfernt; 0 Fahrzeuge geändert, 0 hinzugefügt, 0 entfernt"},
    TPairCase{"only the comment changed", Sa, "col\n1,2,3 # old\nend\n", "col\n1 2 3 # new\nend\n", ""},
    TPairCase{"a number added", Sa, "col\n1,2,3\nend\n", "col\n1,2,3\n4,5,6 # new\nend\n",
              "+ 1   #040506  # new\n"
              "0 Farben geändert, 1 hinzugefügt, 0 entfernt; 0 Fahrzeuge geändert, 0 hinzugefügt, 0 entfernt"},
    TPairCase{"a number removed", FileReading, "col\n1,2,3 # a\n4,5,6 # b\nend\n", "col\n1,2,3 # a\nend\n",
              "- 1   #040506  # b\n"
              "0 Farben geändert, 0 hinzugefügt, 1 entfernt; 0 Fahrzeuge geändert, 0 hinzugefügt, 0 entfernt"},
    TPairCase{"a value the game keeps from the line before", Sa, "col\n1,2,3\n1,2,3\nend\n",
              "col\n1,2,3\n1\nend\n", ""},
    TPairCase{"the file's reading has no value there", FileReading, "col\n1,2,3 #\n1,2,3 # b\nend\n",
              "col\n1,2,3 #\n1 # b\nend\n",
              "~ 1   #010203 → –        # b\n"
              "1 Farbe geändert, 0 hinzugefügt, 0 entfernt; 0 Fahrzeuge geändert, 0 hinzugefügt, 0 entfernt"},
    TPairCase{"a section word the game does not see", Sa, "col\n1,2,3\nend\n", "COL\n1,2,3\nend\n",
              "- 0   #010203\n"
              "0 Farben geändert, 0 hinzugefügt, 1 entfernt; 0 Fahrzeuge geändert, 0 hinzugefügt, 0 entfernt"},
    TPairCase{"vehicles changed, added and removed", Sa, Stock,
              "col\n0,0,0\n245,245,245\n77,132,149\nend\ncar\nADMIRAL 34 34 36 36\nlandstal 4 1 123 1\n"
              "bobcat 1 1\nend\ncar4\nstretch 1 1 1 1 2 2 2 2\nend\n",
              "~ ADMIRAL  34,34 35,35 → 34,34 36,36\n+ bobcat  1,1\n~ stretch  1,1,1,1 → 1,1,1,1 2,2,2,2\n"
              "0 Farben geändert, 0 hinzugefügt, 0 entfernt; 2 Fahrzeuge geändert, 1 hinzugefügt, 0 entfernt"},
    TPairCase{"names in other case, the last line counting", FileReading,
              "car\nAdmiral 1 1\nadmiral 2 2\nbanshee 3 3\nend\n", "car\nADMIRAL 2 2\nend\n",
              "- banshee  3,3\n"
              "0 Farben geändert, 0 hinzugefügt, 0 entfernt; 0 Fahrzeuge geändert, 0 hinzugefügt, 1 entfernt"},
    TPairCase{"a model moved to car4", Sa, "car\nadmiral 1 1\nend\n", "car4\nadmiral 1 1 1 1\nend\n",
              "~ admiral  1,1 → 1,1,1,1\n"
              "0 Farben geändert, 0 hinzugefügt, 0 entfernt; 1 Fahrzeug geändert, 0 hinzugefügt, 0 entfernt"},
    TPairCase{"car4 read as car by Vice City", Vc, "car\nadmiral 1 1 1 1\nend\n",
              "car4\nadmiral 1 1 1 1\nend\n", ""},
};

TEST(FileComparison, ListsWhatTheReadingSeesChange)
{
    for (const TPairCase& c : PairCases) {
        const Quorvels::TLoadedFile oldFile = WholeFile(c.Old);
        const Quorvels::TLoadedFile newFile = WholeFile(c.New);
        const Quorvels::TFileComparison comparison(oldFile, newFile, c.Profile);
        EXPECT_EQ(ChangesText(comparison), c.Changes) << c.What;
    }
}

TEST(FileComparisonRoom, SaysWhereTheNewFileHasNoRoomInTheGame)
{
    std::string full = "col\n";
    // 129 colours, numbered 0 to 128, are one more than the 128 San Andreas has room for. The old
    // file has number 0 with the same value, which leaves 128 added.
    for (int i = 0; i < 129; ++i) full += "1,2,3\n";
    const Quorvels::TLoadedFile oldFile = WholeFile("col\n1,2,3\n");
    const Quorvels::TLoadedFile newFile = WholeFile(full);
    for (const std::optional<TGameProfile> profile : {Sa, Vc, FileReading}) {
        const Quorvels::TFileComparison comparison(oldFile, newFile, profile);
        const Quorvels::TComparisonCounts counts = comparison.Counts();
        EXPECT_EQ(counts.ColorsAdded, 128u);
        // Of the three readings only San Andreas may report this; the other two must stay silent
        // about the same 129 colours.
        EXPECT_EQ(comparison.NewPastRoom(), profile == Sa);
        const bool saysRoom = comparison.SummaryText(counts).find("; ab Farbe 128 hat das Spiel keinen Platz (128 "
                                                                 "Farben, die Datei hat 129)")
            != std::string::npos;
        EXPECT_EQ(saysRoom, profile == Sa);
        std::size_t pastRoom = 0;
        comparison.WalkColors([&](const Quorvels::TColorChange& change) {
            pastRoom += change.PastRoom ? 1 : 0;
            return true;
        });
        EXPECT_EQ(pastRoom, profile == Sa ? 1u : 0u);
    }
}

TEST(FileComparisonText, CutsALongCommentOrNameOnlyWhenAsked)
{
    const std::string longComment = "# " + std::string(5000, 'c');
    const std::string longName(5000, 'n');
    // The file's reading: the game would cut lines this long.
    const Quorvels::TLoadedFile oldFile = WholeFile("col\n1,2,3 #\nend\n");
    const Quorvels::TLoadedFile newFile = WholeFile("col\n1,2,4 " + longComment + "\nend\ncar\n" + longName + " 1 1\nend\n");
    const Quorvels::TFileComparison comparison(oldFile, newFile, FileReading);
    std::string whole;
    std::string cut;
    comparison.WalkColors([&](const Quorvels::TColorChange& change) {
        whole = comparison.ColorChangeText(change);
        cut = comparison.ColorChangeText(change, 20);
        return true;
    });
    EXPECT_EQ(whole, "~ 0   #010203 → #010204  ΔE 0,42  " + longComment);
    // The limit holds for the comment alone, not for the line: 9 characters, the mark and 10
    // characters make 20.
    EXPECT_EQ(cut, "~ 0   #010203 → #010204  ΔE 0,42  # ccccccc…cccccccccc");
    ASSERT_EQ(comparison.VehicleChanges().size(), 1u);
    EXPECT_EQ(comparison.VehicleChangeText(comparison.VehicleChanges()[0]), "+ " + longName + "  1,1");
    EXPECT_EQ(comparison.VehicleChangeText(comparison.VehicleChanges()[0], 5), "+ nn…nn  1,1");
}

// The first colours are equal, so the walk meets only number 1. Values hold red in the lowest
// byte: 40,50,60 is 28, 32, 3c in hex and gives 0x3C3228. Lines count from 1 and include comments
// and empty lines, hence 4 in the old file and 5 in the new one.
TEST(FileComparisonColors, CarryBothValuesTheirDistanceAndLines)
{
    const Quorvels::TLoadedFile oldFile = WholeFile("col\n# c\n10,20,30\n40,50,60 # b\nend\n");
    const Quorvels::TLoadedFile newFile = WholeFile("col\n10,20,30\n\n\n40,50,61 # b2\n");
    const Quorvels::TFileComparison comparison(oldFile, newFile, FileReading);
    std::size_t walked = 0;
    comparison.WalkColors([&](const Quorvels::TColorChange& change) -> bool {
        ++walked;
        EXPECT_EQ(change.Number, 1u);
        EXPECT_EQ(change.Old, 0x3C3228u);
        EXPECT_EQ(change.New, 0x3D3228u);
        EXPECT_TRUE(change.DeltaE.has_value());
        // EXPECT_TRUE only records a failure and goes on, and ASSERT cannot be used in a function
        // that returns a value, so this line keeps a missing distance from being read.
        if (!change.DeltaE) return false;
        EXPECT_DOUBLE_EQ(*change.DeltaE, Quorvels::DeltaE2000(Quorvels::SrgbToLab(0x3C3228u),
                                                              Quorvels::SrgbToLab(0x3D3228u)));
        EXPECT_EQ(change.OldLine, 4u);
        EXPECT_EQ(change.NewLine, 5u);
        // When both files have the number, the comment shown is the new file's.
        EXPECT_EQ(change.Comment(), "# b2");
        return false;
    });
    EXPECT_EQ(walked, 1u);
}

// What a reading holds, looked up the plain way: each number's colour ("none"
// for one without a whole value), and per lower-cased name the combinations
// of its last line.
struct TPlainReading {
    std::vector<std::string> Colors;
    // Sorted by name, which PlainChanges needs to walk two of these side by side.
    std::map<std::string, std::string> Vehicles;
};

// Changes only A to Z, whatever the locale; bytes from 0x80 on stay as they are.
std::string Lower(std::string_view name)
{
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// Red is the lowest byte, so 0x3C3228 becomes #28323c. The buffer takes the #, six digits and the
// closing NUL, 8 in all, and the masks keep each part at two digits.
std::string HexText(std::uint32_t color)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", color & 0xFFu, (color >> 8) & 0xFFu, (color >> 16) & 0xFFu);
    return text;
}

// Collects a reading's values without TFileComparison, so that the random test has something
// separate to check it against. A profile picks that game's reading, none the file's own. The
// vehicle text starts with the section, so 1 1 1 1 under car differs from the same numbers under
// car4.
TPlainReading ReadPlainly(const Quorvels::TLoadedFile& file, std::optional<TGameProfile> profile)
{
    TPlainReading plain;
    if (profile) {
        const Quorvels::TGameReading& reading = file.Game(*profile);
        for (const Quorvels::TGameSlot& slot : reading.Slots()) {
            std::string value = "none";
            // One bit each for red, green and blue; all three must be set. Known 3 has no blue, so
            // the slot is "none", and two such slots count as equal whatever red and green they
            // hold.
            if ((slot.Known & 7) == 7)
                value = HexText(slot.Value[0] | std::uint32_t{slot.Value[1]} << 8 | std::uint32_t{slot.Value[2]} << 16);
            plain.Colors.push_back(value);
        }
        for (const Quorvels::TGameVehicleLine& line : reading.VehicleLines()) {
            if (!line.HasName()) continue;
            std::string numbers = std::string(Quorvels::SectionName(line.Section)) + ":";
            for (std::size_t i = 0; i < reading.NumberCount(line); ++i)
                numbers += std::to_string(reading.Numbers(line)[i]) + " ";
            // Overwrites what an earlier line of the same name left, so the last one counts, even
            // with no numbers on it.
            plain.Vehicles[Lower(reading.Name(line))] = numbers;
        }
        return plain;
    }
    // Read here: the loaded file's table is empty without vehicle sections.
    const Quorvels::TVehicleTable table = Quorvels::TVehicleTable::Read(file.Text());
    for (std::size_t number = 0; number < table.ColorCount(); ++number) {
        std::uint32_t value = 0;
        plain.Colors.push_back(table.ColorValue(number, value) ? HexText(value) : "none");
    }
    for (const Quorvels::TVehicle& vehicle : table.Vehicles()) {
        std::string numbers = std::string(Quorvels::SectionName(vehicle.Section)) + ":";
        for (const std::uint32_t number : table.Numbers(vehicle)) numbers += std::to_string(number) + " ";
        plain.Vehicles[Lower(vehicle.Name)] = numbers;
    }
    return plain;
}

// The changes between two plain readings, as ComparedText writes them.
std::string PlainChanges(const TPlainReading& olds, const TPlainReading& news)
{
    std::string text;
    // Runs to the end of the longer list; a number past the end of the other one is added or
    // removed. With #010203 against #010203, #040506 the result is "+1 >#040506".
    for (std::size_t n = 0; n < std::max(olds.Colors.size(), news.Colors.size()); ++n) {
        const bool hasOld = n < olds.Colors.size();
        const bool hasNew = n < news.Colors.size();
        if (hasOld && hasNew && olds.Colors[n] == news.Colors[n]) continue;
        text += (!hasOld ? "+" : !hasNew ? "-" : "~") + std::to_string(n) + " " + (hasOld ? olds.Colors[n] : "")
            + ">" + (hasNew ? news.Colors[n] : "") + "\n";
    }
    // Both maps are sorted by the same key, so one pass pairs them: the smaller name is missing on
    // the other side. Old admiral, banshee and new admiral, bobcat give admiral compared, banshee
    // removed, then bobcat added.
    auto o = olds.Vehicles.begin();
    auto n = news.Vehicles.begin();
    while (o != olds.Vehicles.end() || n != news.Vehicles.end()) {
        // The ends are tested before an iterator is read. When the new side is at its end, the
        // loop's condition means that the old one still has an entry.
        if (n == news.Vehicles.end() || (o != olds.Vehicles.end() && o->first < n->first)) {
            text += "-" + o->first + " " + o->second + ">\n";
            ++o;
        } else if (o == olds.Vehicles.end() || n->first < o->first) {
            text += "+" + n->first + " >" + n->second + "\n";
            ++n;
        } else {
            if (o->second != n->second) text += "~" + o->first + " " + o->second + ">" + n->second + "\n";
            ++o;
            ++n;
        }
    }
    return text;
}

// Must write a vehicle exactly as ReadPlainly does, with section, colon and a blank behind each
// number, or equal sides would look different. A side that does not exist is empty, while one
// without numbers still has its section.
std::string SideText(const Quorvels::TVehicleSide& side)
{
    if (!side.Exists) return "";
    std::string numbers = std::string(Quorvels::SectionName(side.Section)) + ":";
    for (std::size_t i = 0; i < side.NumberCount; ++i) numbers += std::to_string(side.Number(i)) + " ";
    return numbers;
}

// The comparison's changes in PlainChanges' form.
std::string ComparedText(const Quorvels::TFileComparison& comparison)
{
    // The test compares the texts as a whole, so the order counts too: colours by number, then
    // vehicles by lower-cased name, as PlainChanges lists them.
    std::string text;
    const auto mark = [](Quorvels::TChangeKind kind) {
        return kind == Quorvels::TChangeKind::Added ? "+" : kind == Quorvels::TChangeKind::Removed ? "-" : "~";
    };
    // A number that exists without a whole value is "none"; the side of an added or removed colour
    // that lacks the number is left empty below.
    const auto shown = [](const std::optional<std::uint32_t>& color) { return color ? HexText(*color) : "none"; };
    comparison.WalkColors([&](const Quorvels::TColorChange& change) {
        text += mark(change.Kind) + std::to_string(change.Number) + " "
            + (change.Kind != Quorvels::TChangeKind::Added ? shown(change.Old) : "") + ">"
            + (change.Kind != Quorvels::TChangeKind::Removed ? shown(change.New) : "") + "\n";
        return true;
    });
    for (const Quorvels::TVehicleChange& change : comparison.VehicleChanges())
        text += mark(change.Kind) + Lower(change.Name()) + " " + SideText(change.Old) + ">" + SideText(change.New) + "\n";
    return text;
}

// A line the game cuts at GameLineBytes, its rest a colour line of its own.
const std::string SplitLine = std::string(1023, ' ') + "9,9,9 # split";
// A NUL: the file's reading ends there, the game's reads on behind it.
const std::string NulLine("5,5,5 # \0nul\n1,1,1 # behind", 27);

// A file of lines drawn from what colour files hold, odd ones among them.
std::string RandomFile(std::mt19937& random)
{
    static const std::string Pieces[] = {SplitLine, NulLine,
        "col", "COL", "end", "car", "car4", "  col", "", "# note", "1,2,3 # a", "10 20 30 # b", "300,-1,2 # c",
        "7,8", "x,1,2 # d", "245,245,245\t# 1 white", "77,132,149 # 98", "4 5 6", "admiral 34 34 35 35",
        "ADMIRAL, 34,34, 36,36", "Landstal 4 1 123 1", "landstal, 4,1", "stretch 1 1 1 1", "bobcat 1 1 # c",
        "bobcat 1", "taxi 6 1 6 1 6 1 6 1 6 1 6 1 6 1 6 1 6 1", "elegy 300 2"};
    std::uniform_int_distribution<std::size_t> piece(0, std::size(Pieces) - 1);
    std::uniform_int_distribution<int> lines(0, 14);
    std::string text;
    // Counts down from at most 14 lines, and from 0 the file stays empty. When i is a multiple of
    // four the line ends with CR LF, which mixes both line ends in one file.
    for (int i = lines(random); i > 0; --i) text += Pieces[piece(random)] + (i % 4 == 0 ? "\r\n" : "\n");
    return text;
}

TEST(FileComparison, EqualsAPlainComparisonOfTheTwoReadings)
{
    // A fixed seed gives the same engine numbers on each run; how the distributions of RandomFile
    // turn them into lines may differ between standard libraries.
    std::mt19937 random(34);
    int differing = 0;
    for (int pair = 0; pair < 400; ++pair) {
        const std::string oldText = RandomFile(random);
        // Half the pairs share their start, as a file and its modded copy do.
        const std::string newText = pair % 2 == 0 ? oldText.substr(0, oldText.size() / 2) + RandomFile(random)
                                                  : RandomFile(random);
        const Quorvels::TLoadedFile oldFile = WholeFile(oldText);
        const Quorvels::TLoadedFile newFile = WholeFile(newText);
        for (const std::optional<TGameProfile> profile : {Sa, Vc, std::optional<TGameProfile>(TGameProfile::Three),
                                                          FileReading}) {
            const Quorvels::TFileComparison comparison(oldFile, newFile, profile);
            const std::string expected = PlainChanges(ReadPlainly(oldFile, profile), ReadPlainly(newFile, profile));
            EXPECT_EQ(ComparedText(comparison), expected)
                << (profile ? Quorvels::GameProfileName(*profile) : "file") << "\nold:\n" << oldText << "\nnew:\n" << newText;
            EXPECT_EQ(comparison.Equal(), expected.empty());
            // Counts readings, not pairs: 400 pairs times four readings are 1600, and more than
            // half of them must differ, or the equality above would mostly be met by empty texts.
            differing += expected.empty() ? 0 : 1;
        }
    }
    // Most pairs differ, in colours and in vehicles.
    EXPECT_GT(differing, 800);
}

} // namespace
