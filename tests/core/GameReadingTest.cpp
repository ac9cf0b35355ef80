// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>
#include <algorithm>

#include <random>
#include <string>
#include <vector>

#include "ColorLoader.h"
#include "GameCheck.h"
#include "ReferenceGame.h"
#include "TError.h"
#include "TFileBuffer.h"
#include "TGameReading.h"
#include "TLoadedFile.h"
#include "TempDir.h"

namespace {

using Quorvels::TGameProfile;
using Quorvels::TGameReading;

constexpr TGameProfile Sa = TGameProfile::SanAndreas;
constexpr TGameProfile Vc = TGameProfile::ViceCity;
constexpr TGameProfile Iii = TGameProfile::Three;

Quorvels::TLoadedFile WholeFile(const std::string& bytes)
{
    Quorvels::TFileBuffer lines;
    lines.SetText(bytes, Quorvels::TFileBuffer::TExtent::Whole);
    return Quorvels::TLoadedFile(std::move(lines));
}

// "r,g,b" a slot ("-" for a component without a value), slots joined by " | ".
std::string SlotsText(const TGameReading& reading)
{
    std::string text;
    for (const Quorvels::TGameSlot& slot : reading.Slots()) {
        if (!text.empty()) text += " | ";
        for (int c = 0; c < 3; ++c) {
            if (c > 0) text += ',';
            // Bit c of Known belongs to component c, and the shift binds before the &. "1 2" as
            // the first colour line sets bits 0 and 1 and gives 1,2,-.
            text += (slot.Known >> c & 1u) != 0 ? std::to_string(slot.Value[c]) : "-";
        }
    }
    return text;
}

// "name@line:c1,c2 c3,c4" for every model's line that counts, joined by " | ".
std::string ModelsText(const TGameReading& reading)
{
    std::string text;
    for (const std::uint32_t index : reading.Models()) {
        const Quorvels::TGameVehicleLine& line = reading.VehicleLines()[index];
        if (!text.empty()) text += " | ";
        text += std::string(reading.Name(line)) + "@" + std::to_string(line.Line) + ":";
        // 2 for car, and 4 for car4 as San Andreas reads it. The size decides where a blank starts
        // the next combination: the numbers 1 to 8 become 1,2,3,4 5,6,7,8 with 4, and 1,2 3,4 5,6
        // 7,8 with 2. A line without a whole combination ends at its colon.
        const std::size_t size = Quorvels::CombinationSize(line.Section);
        for (std::size_t i = 0; i < reading.NumberCount(line); ++i)
            text += (i == 0 ? "" : i % size == 0 ? " " : ",") + std::to_string(reading.Numbers(line)[i]);
    }
    return text;
}

// One rule of a game's colour reading, a file that shows it and the slots expected, in the form of
// SlotsText. The rule is printed when the case fails.
struct TColorCase {
    const char* Rule;
    TGameProfile Profile;
    std::string Text;
    std::string Slots;
};

class GameColors : public testing::TestWithParam<TColorCase> {};

TEST_P(GameColors, TakeTheSlotsTheGameFills)
{
    const TColorCase& c = GetParam();
    const Quorvels::TLoadedFile file = WholeFile(c.Text);
    EXPECT_EQ(SlotsText(file.Game(c.Profile)), c.Slots) << c.Rule;
}

// Behind 1 2 3 these go past the 1023 bytes of one read: 5 + 1100 is 1105, so 82 blanks are left
// for the next read, and the 4 5 6 behind them becomes a colour of its own.
const std::string LongBlanks(1100, ' ');

// A slot starts with the values of the one before, and reading stops at the first thing that is no
// number. So 77.93 gives 77 and keeps 132 and 149, $ff reads nothing, 0x1A gives 0 and 1e3 gives
// 1. What is read is kept as a byte: 300 is 44, -1 is 255, and 4294967297, which is 2^32 + 1, is
// 1. The profiles differ in the blanks they skip: eleven in front of a # leave an unset slot in
// San Andreas, which skips at most 10, but no slot in Vice City.
INSTANTIATE_TEST_SUITE_P(
    Rules, GameColors,
    testing::Values(
        TColorCase{"commas and blanks", Sa, "col\n1,2,3\n4 5 6 # c\nend\n", "1,2,3 | 4,5,6"},
        TColorCase{"the stock file's line 127: 77.93 stops the read", Sa,
                   "col\n77,132,149  # 97 x\n77.93,96  # 98 malachite poly\nend\n", "77,132,149 | 77,132,149"},
        TColorCase{"before any colour line a component has no value", Sa, "col\n5\nend\n", "5,-,-"},
        TColorCase{"$ff and 0x1A and 1e3", Sa, "col\n1,2,3\n$ff,9,9\n0x1A,7,7\n1e3,8,8\nend\n",
                   "1,2,3 | 1,2,3 | 0,2,3 | 1,2,3"},
        TColorCase{"bytes: 256 is 0, 300 is 44, -1 is 255, +7 is 7", Sa, "col\n256,300,-1\n+7 -0 4294967297\nend\n",
                   "0,44,255 | 7,0,1"},
        TColorCase{"a long number wraps in 32 bits", Sa, "col\n99999999999999999999,1,1\nend\n", "255,1,1"},
        TColorCase{"trailing comma (Vice City)", Vc, "col\n254,83,1,\nend\n", "254,83,1"},
        TColorCase{"empty and # lines are skipped", Sa, "col\n\n   \n# x\n  #y\n1 2 3\nend\n", "1,2,3"},
        TColorCase{"sa skips at most 10 leading bytes", Sa, "col\n           # eleven blanks\n1 2 3\nend\n",
                   "-,-,- | 1,2,3"},
        TColorCase{"vc skips all leading bytes", Vc, "col\n           # eleven blanks\n1 2 3\nend\n", "1,2,3"},
        TColorCase{"a skipped byte >= 0x80 stops the read at once", Sa, "col\n1 2 3\n\xA0" "9 9 9\nend\n",
                   "1,2,3 | 1,2,3"},
        TColorCase{"a control byte is no blank to sscanf", Vc, "col\n1 2 3\n\x01" "9 9 9\nend\n", "1,2,3 | 1,2,3"},
        TColorCase{"a BOM in front of col is skipped (sa)", Sa, "\xEF\xBB\xBF" "col\n1 2 3\nend\n", "1,2,3"},
        TColorCase{"COL and Col open nothing, colour does", Sa, "COL\n1 2 3\nCol\n4 5 6\ncolour\n7 8 9\nend\n",
                   "7,8,9"},
        TColorCase{"end closes by its first letters", Sa, "col\n1 2 3\nendless\n4 5 6\n", "1,2,3"},
        TColorCase{"END does not close", Sa, "col\n1 2 3\nEND\n4 5 6\nend\n", "1,2,3 | 1,2,3 | 4,5,6"},
        TColorCase{"a missing end runs over car lines", Sa, "col\n1 2 3\ncar\nlandstal 4 1\n", "1,2,3 | 1,2,3 | 1,2,3"},
        TColorCase{"CR LF is LF, a lone CR is a blank", Sa, "col\r\n1\r2\r3\r\nend\r\n", "1,2,3"},
        TColorCase{"a NUL ends its line only", Sa, std::string("col\n1 2\0 9\n4 5 6\nend\n", 21), "1,2,- | 4,5,6"},
        TColorCase{"a line over 1023 bytes goes on as the next", Vc, "col\n1 2 3" + LongBlanks + "4 5 6\nend\n",
                   "1,2,3 | 4,5,6"},
        TColorCase{"1023 bytes and its LF are two reads", Sa, "col\n1 2 3" + std::string(1018, ' ') + "\nend\n",
                   "1,2,3"},
        TColorCase{"more lines than room still take slots", Sa, "col\n" + [] {
            // The numbers 0 to 129 fit in a byte, so none wraps and each slot shows which line it
            // came from. 130 lines are two more than the 128 San Andreas has room for.
            std::string lines;
            for (int i = 0; i < 130; ++i) lines += std::to_string(i) + " 0 0\n";
            return lines;
        }() + "end\n",
                   [] {
                       std::string slots;
                       for (int i = 0; i < 130; ++i) slots += (i ? " | " : "") + std::to_string(i) + ",0,0";
                       return slots;
                   }()}));

struct TVehicleCase {
    const char* Rule;
    TGameProfile Profile;
    std::string Text;
    std::string Models;
};

class GameVehicles : public testing::TestWithParam<TVehicleCase> {};

TEST_P(GameVehicles, KeepTheCombinationsOfEachModelsLastLine)
{
    const TVehicleCase& c = GetParam();
    const Quorvels::TLoadedFile file = WholeFile(c.Text);
    EXPECT_EQ(ModelsText(file.Game(c.Profile)), c.Models) << c.Rule;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, GameVehicles,
    testing::Values(
        TVehicleCase{"pairs and a dropped incomplete one", Sa, "car\nlandstal, 4,1, 123,1, 7\nend\n",
                     "landstal@2:4,1 123,1"},
        TVehicleCase{"car4 takes four (sa)", Sa, "car4\nsultan 1,2,3,4 5,6,7,8\nend\n", "sultan@2:1,2,3,4 5,6,7,8"},
        TVehicleCase{"car4 is car in Vice City", Vc, "car4\nsultan 1,2,3,4\nend\n", "sultan@2:1,2 3,4"},
        TVehicleCase{"III reads car4 as car too", Iii, "car4\nsultan 1,2,3\nend\n", "sultan@2:1,2"},
        TVehicleCase{"the first word that is no number stops", Sa, "car\nbus 1 2 3 x 4 5\nend\n", "bus@2:1,2"},
        TVehicleCase{"12abc reads 12", Sa, "car\nbus 1 12abc 3 4\nend\n", "bus@2:1,12"},
        TVehicleCase{"numbers are bytes", Sa, "car\nbus 256 -1\nend\n", "bus@2:0,255"},
        TVehicleCase{"more than 8 are ignored", Sa, "car\nbus 1 1 2 2 3 3 4 4 5 5 6 6 7 7 8 8 9 9\nend\n",
                     "bus@2:1,1 2,2 3,3 4,4 5,5 6,6 7,7 8,8"},
        TVehicleCase{"the last line wins, case ignored", Sa, "car\nBus 1 1\nend\ncar4\nbus 2 2 2 2\nend\ncar\nBUS 3\nend\n",
                     "BUS@8:"},
        TVehicleCase{"car4 only by its first letters in sa, CAR nothing", Sa, "CAR\nbus 1 1\nend\ncars\nbus 2 2\nend\n",
                     "bus@5:2,2"}));

// Slot 1 reads only red, so its green and blue come from slot 0; slot 3 takes them from slot 2 in
// the same way. Slot 2 reads 300 for red, and 300 - 256 is 44.
TEST(GameReading, TellsWhatTheGameDidToASlot)
{
    const Quorvels::TLoadedFile file = WholeFile("col\n77,132,149  # 97 x\n1\n300 , 2 ,3\n5\nend\n");
    const TGameReading& reading = file.Game(Sa);
    ASSERT_EQ(reading.Slots().size(), 4u);
    EXPECT_EQ(reading.KeptFrom(1, 1), 0u);
    EXPECT_EQ(reading.KeptFrom(1, 0), std::nullopt);
    EXPECT_EQ(reading.KeptFrom(3, 2), 2u);
    // The number as written, before it is cut to a byte; Wrapped marks the component this happened
    // to, bit 0 for red.
    EXPECT_EQ(reading.ReadValue(2, 0), 300);
    EXPECT_EQ(reading.Slots()[2].Wrapped, 1u);
    EXPECT_EQ(reading.Comment(0), "# 97 x");
    EXPECT_EQ(Quorvels::GameSlotNotes(reading, 1), (std::vector<std::string>{"Grün und Blau von Farbe 0"}));
    EXPECT_EQ(Quorvels::GameSlotNotes(reading, 2), (std::vector<std::string>{"Rot 300 als 44"}));
    EXPECT_EQ(Quorvels::GameSlotNotes(reading, 3), (std::vector<std::string>{"Grün und Blau von Farbe 2"}));
}

TEST(GameReading, NumbersTheLinesAsTheFileDoes)
{
    // A lone CR is a file line of its own, a split line keeps its number.
    const Quorvels::TLoadedFile file = WholeFile("col\n1 2\r3\n" + std::string(1030, '7') + "\nend\n");
    const TGameReading& reading = file.Game(Sa);
    ASSERT_EQ(reading.Slots().size(), 3u);
    EXPECT_EQ(reading.Slots()[0].Line, 2u);
    EXPECT_EQ(reading.Slots()[1].Line, 4u);
    EXPECT_EQ(reading.Slots()[2].Line, 4u);
    EXPECT_TRUE(reading.Slots()[2].Continued);
    EXPECT_EQ(reading.SplitLines().size(), 1u);
}

// A vehicle section that starts inside a long line ("end" and "car" in its
// pieces) goes on that line: its first vehicle is the line's rest, read alone
// as read behind several megabytes of vehicle lines, which go in slices.
TEST(GameReading, StartsASectionOnTheRestOfALongLine)
{
    // The lengths fit the game's reads of 1023 bytes: the x, then end with 1020 y, then car with
    // 1020 z fill three of them. So landstal begins the fourth, the first line of the newly opened
    // section.
    const std::string longLine =
        std::string(1023, 'x') + "end" + std::string(1020, 'y') + "car" + std::string(1020, 'z') + "landstal 1 2\n";
    for (const std::size_t before : {std::size_t{0}, std::size_t{3} << 20}) {
        std::string text = "car\n";
        // Counts the lines in text, starting with car. The long line is therefore lines + 1, and
        // bus 5 6 behind it lines + 2.
        std::uint32_t lines = 1;
        for (; text.size() < before; ++lines) text += "bus 1 2\r\n";
        const Quorvels::TLoadedFile file = WholeFile(text + longLine + "bus 5 6\nend\n");
        const TGameReading& reading = file.Game(Sa);
        const auto rest = std::find_if(reading.VehicleLines().begin(), reading.VehicleLines().end(),
                                       [&](const Quorvels::TGameVehicleLine& line) { return reading.Name(line) == "landstal"; });
        ASSERT_NE(rest, reading.VehicleLines().end()) << before;
        EXPECT_EQ(rest->Line, lines + 1) << before;
        EXPECT_TRUE(rest->Continued) << before;
        EXPECT_EQ(rest->Combinations, 1u) << before;
        EXPECT_FALSE(reading.VehicleLines().back().Continued) << before;
        EXPECT_EQ(reading.VehicleLines().back().Line, lines + 2) << before;
    }
}

struct TCheckCase {
    const char* Rule;
    TGameProfile Profile;
    std::string Text;
    std::vector<std::string> Reports; // "LINE:K:message", K E or W
};

class GameChecks : public testing::TestWithParam<TCheckCase> {};

TEST_P(GameChecks, ReportWhereTheGameReadsOtherwise)
{
    const TCheckCase& c = GetParam();
    const Quorvels::TLoadedFile file = WholeFile(c.Text);
    std::vector<Quorvels::TCheckReport> reports;
    Quorvels::AppendGameReports(file, c.Profile, reports);
    std::vector<std::string> found;
    for (const Quorvels::TCheckReport& report : reports)
        found.push_back(std::to_string(report.Line) + (report.Kind == Quorvels::TCheckReport::TKind::Error ? ":E:" : ":W:")
                        + report.Message);
    EXPECT_EQ(found, c.Reports) << c.Rule;
}

INSTANTIATE_TEST_SUITE_P(
    Findings, GameChecks,
    testing::Values(
        TCheckCase{"a file the game reads as it is", Sa, "col\n1,2,3 # 0\nend\ncar\nbus 1 2\nend\n", {}},
        TCheckCase{"line 127 of the stock file", Sa, "col\n77,132,149  # 97\n77.93,96  # 98 malachite poly\nend\n",
                   {"3:W:das Spiel liest Farbe 1 als 77, 132, 149 (Grün und Blau von Farbe 0)"}},
        TCheckCase{"past the room, once", Sa, "col\n" + [] {
            std::string lines;
            for (int i = 0; i < 1000; ++i) lines += "1, 2, 3 # c\n";
            return lines;
        }() + "end\n",
                   {"130:E:ab Farbe 128 hat das Spiel keinen Platz (128 Farben, die Datei hat 1000)"}},
        TCheckCase{"a numbering shift, once", Sa, "col\n           \n1,2,3 # 0\n4,5,6 # 1\nend\n",
                   {"2:W:das Spiel liest Farbe 0 als unbestimmt, unbestimmt, unbestimmt (Rot, Grün und Blau ohne Wert; "
                    "die Datei liest hier keine Farbe)",
                    "3:W:das Spiel zählt ab hier anders: Farbe 1 ist in der Datei Farbe 0"}},
        TCheckCase{"words the game does not see", Sa, "COL\n1 2 3\nEnd\n           col\n4 5 6\nend\n",
                   {"1:W:das Spiel sieht hier kein „col“, es liest es nur klein geschrieben",
                    "4:W:das Spiel sieht hier kein „col“, es ist mehr als 10 Zeichen eingerückt"}},
        TCheckCase{"vehicles: eight, replaced, read otherwise", Sa,
                   "car\nbus 1 1 2 2 3 3 4 4 5 5 6 6 7 7 8 8 9 9\nbus 1 2\nend\ncar4\ntaxi 1 2 3 4 300\nend\n",
                   {"2:W:Fahrzeug bus: das Spiel nimmt nur die ersten 8 Kombinationen",
                    "3:W:Fahrzeug bus: Zeile 3 ersetzt Zeile 2",
                    "6:W:Fahrzeug taxi: das Spiel liest die Kombination 1,2,3,4"}},
        TCheckCase{"a name over 63 bytes breaks the game", Sa, "car\n" + std::string(64, 'n') + " 1 2\nend\n",
                   {"2:E:Fahrzeug " + std::string(64, 'n')
                    + ": der Name ist länger als 63 Bytes, das Spiel schreibt über seinen Puffer hinaus"}},
        TCheckCase{"car4 in Vice City", Vc, "car4\nbus 1 2 3 4\nend\n",
                   {"1:W:das Spiel kennt kein „car4“ und liest den Abschnitt als „car“ (zwei Farben je Kombination)",
                    "2:W:Fahrzeug bus: das Spiel liest die Kombinationen 1,2 3,4"}}));

// Expects each game's reading of `bytes` to be the reference's (labelled
// `what`); adds up the slots and models compared.
void ExpectTheStepByStepReading(const std::string& bytes, const std::string& what, std::size_t& slots, std::size_t& models)
{
    const Quorvels::TLoadedFile loaded = WholeFile(bytes);
    for (const TGameProfile profile : Quorvels::GameProfiles) {
        const std::string name(Quorvels::GameProfileName(profile));
        const Reference::TGameResult expected = Reference::ReadAsGame(bytes, name);
        const TGameReading& reading = loaded.Game(profile);
        const std::string label = name + " " + what;
        // ASSERT ends this function only; the caller goes on with its next file. The sizes must
        // match before the loop indexes both lists.
        ASSERT_EQ(reading.Slots().size(), expected.Colors.size()) << label;
        slots += expected.Colors.size();
        models += expected.Models.size();
        for (std::size_t i = 0; i < expected.Colors.size(); ++i) {
            const Quorvels::TGameSlot& slot = reading.Slots()[i];
            EXPECT_EQ(slot.Line, expected.Colors[i].Line) << label << " slot " << i;
            for (int c = 0; c < 3; ++c) {
                // An empty optional stands for a component without a value, so an unset one and a
                // 0 do not count as equal.
                const std::optional<int> value = (slot.Known >> c & 1u) != 0 ? std::optional<int>(slot.Value[c]) : std::nullopt;
                EXPECT_EQ(value, expected.Colors[i].Value[c]) << label << " slot " << i << " component " << c;
            }
        }
        ASSERT_EQ(reading.Models().size(), expected.Models.size()) << label;
        for (std::size_t i = 0; i < expected.Models.size(); ++i) {
            const Quorvels::TGameVehicleLine& line = reading.VehicleLines()[reading.Models()[i]];
            EXPECT_EQ(reading.Name(line), expected.Models[i].Name) << label;
            EXPECT_EQ(line.Line, expected.Models[i].Line) << label;
            EXPECT_EQ(Quorvels::CombinationSize(line.Section), static_cast<std::size_t>(expected.Models[i].Size)) << label;
            // Copied into a vector of int, the reference's type, so that the values are compared,
            // and printed, as numbers.
            const std::vector<int> numbers(reading.Numbers(line), reading.Numbers(line) + reading.NumberCount(line));
            EXPECT_EQ(numbers, expected.Models[i].Numbers) << label;
        }
    }
}

// Random hostile files read as the reference reads them, fgets, sscanf and all.
TEST(GameReading, EqualsTheStepByStepReadingOnRandomFiles)
{
    std::mt19937 random(30);
    std::size_t slots = 0;
    std::size_t models = 0;
    for (int file = 0; file < 600; ++file) {
        const std::string bytes = Reference::RandomGameFile(random, file);
        ExpectTheStepByStepReading(bytes, testing::PrintToString(bytes), slots, models);
    }
    // The run met both kinds of line often.
    EXPECT_GT(slots, 5000u);
    EXPECT_GT(models, 300u);
}

// The same on files of some megabytes, which are read in slices on the
// threads: long colour and vehicle sections between random files, so that
// slices start inside either, with lone CRs, NULs, long lines (one longer
// than a slice) and names in several cases.
TEST(GameReading, EqualsTheStepByStepReadingOnLargeRandomFiles)
{
    // bus and BUS are one model, as are Taxi and taxi, which makes later lines replace earlier
    // ones. The byte C4 lies outside ASCII, and 64 bytes are one more than the longest name the
    // game has room for.
    static const std::vector<std::string> names = {"bus", "BUS", "landstal", "Taxi", "taxi", "\xC4rger", std::string(64, 'n')};
    // LF and CR LF stand here twice, so a lone CR, which does not end a line for the game, follows
    // about one line in five.
    static const std::vector<std::string> breaks = {"\n", "\r\n", "\r\n", "\r", "\n"};
    std::mt19937 random(31);
    std::size_t slots = 0;
    std::size_t models = 0;
    for (int file = 0; file < 2; ++file) {
        std::string bytes;
        for (int chunk = 0; bytes.size() < (std::size_t{2} << 20); ++chunk) {
            bytes += Reference::RandomGameFile(random, chunk);
            const bool vehicles = random() % 2 == 0;
            bytes += vehicles ? (random() % 2 == 0 ? "\ncar\n" : "\ncar4\n") : "\ncol\n";
            for (std::size_t lines = random() % 2000; lines > 0; --lines) {
                // Mostly names of their own, so that most lines count; long
                // lines of few numbers, so that the reference's search stays short.
                std::string line;
                // About one line in eight takes a name from the list, the others v or V with a
                // number below 4000. V7 and v7 are the same model, so these can repeat too.
                if (vehicles)
                    line = random() % 8 == 0 ? names[random() % names.size()]
                                             : (random() % 2 == 0 ? "v" : "V") + std::to_string(random() % 4000);
                // Up to 11 numbers from -50 to 549, so some lie outside a byte on either side. The
                // cast to int has to come before the subtraction, which would wrap in the engine's
                // unsigned type.
                for (auto n = random() % 12; n > 0; --n)
                    line += (random() % 3 == 0 ? "," : " ") + std::to_string(static_cast<int>(random() % 600) - 50);
                // At least 1100 blanks push 7 8 past the 1023 bytes of one read, so a later read
                // gets them as a line of its own.
                if (random() % 500 == 0) line += std::string(1100 + random() % 2000, ' ') + "7 8";
                // The game's line ends at the NUL, so the 9 must not turn up among its numbers.
                if (random() % 700 == 0) line += std::string(1, '\0') + "9";
                if (chunk % 7 == 5 && lines == 1) line += std::string(200000, 'x');
                line += " # " + std::string(300 + random() % 500, 'c');
                bytes += line + breaks[random() % breaks.size()];
            }
            // About one section in four stays open and runs into the lines that follow it.
            if (random() % 4 != 0) bytes += "end\n";
        }
        ExpectTheStepByStepReading(bytes, "large file " + std::to_string(file), slots, models);
    }
    EXPECT_GT(slots, 2000u);
    EXPECT_GT(models, 1000u);
}

TEST(GameReading, KeepsAsManySlotsAsAskedAndCountsTheRest)
{
    // One number on each line: red is read, from 256 on it wraps, and green and blue never get a
    // value.
    std::string text = "col\n";
    for (int i = 0; i < 1000; ++i) text += std::to_string(i) + "\n";
    const Quorvels::TLoadedFile file = WholeFile(text);
    // 129 is one more than the game's room of 128. The limit is on the slots kept; the lines
    // behind them are still counted, so SlotCount is 1000.
    const TGameReading kept = TGameReading::Read(file.WholeText(), Sa, 129);
    EXPECT_EQ(kept.Slots().size(), 129u);
    EXPECT_EQ(kept.SlotCount(), 1000u);
    EXPECT_EQ(kept.KeptFrom(128, 1), std::nullopt); // no colour line before read a green
    EXPECT_EQ(file.Game(Sa).Slots().size(), 1000u);
    EXPECT_EQ(file.Game(Sa).SlotCount(), 1000u);
}

// The window's load, read whole: its table is the file's reading, which stops
// at line 3, and its file still has what the game reads behind a NUL.
TEST(GameReading, FollowsALoadReadWhole)
{
    TempDir dir;
    constexpr char file[] = "col\n77,132,149 # 97\n77.93,96 # 98\n1,2,3 # a\0b\n4 5 6\nend\n";
    // The length is given because a string made from the array alone would end at the NUL inside
    // it; the - 1 leaves out the literal's closing NUL.
    const std::string bytes(file, sizeof file - 1);
    Quorvels::TColorTable table;
    EXPECT_THROW((void)Quorvels::LoadColorFile(dir.Write("with-nul.dat", bytes), table, Quorvels::TFileBuffer::TExtent::Whole),
                 Quorvels::TError);
    // The load throws at 77.93, yet the table keeps the row before it and the broken row itself.
    EXPECT_EQ(table.RowCount(), 2u);
    // Four slots against two rows: the game reads 77 and keeps 132 and 149, then goes on past
    // 1,2,3, whose comment has the NUL, to 4 5 6.
    EXPECT_EQ(SlotsText(table.File().Game(Sa)), "77,132,149 | 77,132,149 | 1,2,3 | 4,5,6");
}

TEST(GameReading, SurvivesAHugeLineInBoundedFindings)
{
    // A 4 MiB line of digits: 4100 game lines, each a slot; one split, one room error.
    std::string text = "col\n" + std::string(std::size_t{4} << 20, '1') + "\nend\n";
    const Quorvels::TLoadedFile file = WholeFile(text);
    std::vector<Quorvels::TCheckReport> reports;
    Quorvels::AppendGameReports(file, Sa, reports);
    EXPECT_GT(file.Game(Sa).Slots().size(), 4000u);
    // Thousands of slots must not bring thousands of reports: a finding that repeats is told once.
    EXPECT_LE(reports.size(), 4u);
}

} // namespace
