// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// quorvels-dump --diff OLD NEW: pairs of small files against the changes
// expected, under the game's and the file's reading; json read back with the
// strict reader and its distances worked out again; the exit statuses 0, 1, 2.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ColorDifference.h"
#include "DumpRun.h"
#include "StrictJson.h"

using Quorvels::Fuzz::TJsonValue;

namespace {

// Runs the built program on files written to a temporary folder and compares exit status, standard
// output and standard error. Text output is compared whole, down to the spacing and the summary
// line. JSON is parsed first, and HexColor and CombinationsText bring its values into a form that
// can be compared. This string is the common starting file, with colours, two-colour vehicles and
// a four-colour one; tests that need a difference write a changed file beside it. The last test
// takes its expected output from the README instead.
const std::string Stock = "# carcols.dat, stock-like\r\n"
                          "col\r\n"
                          "0,0,0\t\t# 0 black\r\n"
                          "245,245,245\t# 1 white\r\n"
                          "77,132,149\t# 2 malachite poly\r\n"
                          "end\r\n"
                          "car\r\n"
                          "admiral, 34,34, 35,35\r\n"
                          "landstal, 4,1, 123,1\r\n"
                          "end\r\n"
                          "car4\r\n"
                          "stretch, 1,1,1,1\r\n"
                          "end\r\n";

// What only labels a failure. A case without differences expects status 0 and an empty Out, so not
// even the summary is printed.
struct TDiffCase {
    const char* What;
    std::vector<std::string> Options;
    std::string Old;
    std::string New;
    int Status;
    std::string Out;
};

// A changed comment or an empty section is no difference. Vehicle names match in any case, and the
// new file's spelling is shown. Under the file's reading "7,8,9" without a comment has no colour
// and prints as "–". "1 1 1 1" is two pairs in car but one set of four in car4, hence the San
// Andreas change. In the last case byte E9 comes out as é, while tab and escape byte are written
// as \t and \x1b; its literal is split because "a" would otherwise count as a hex digit.
const TDiffCase DiffCases[] = {
    {"the same file twice", {}, Stock, Stock, 0, ""},
    {"the same file twice, the file's reading", {"--game", "file"}, Stock, Stock, 0, ""},
    {"only comments and spacing changed", {}, "col\n1,2,3 # a\nend\n", "col\n1 2 3 # b\nend\ncar\nend\n", 0, ""},
    {"a repainted colour", {}, "col\n77,132,149 # 98 malachite poly\nend\n", "col\n77,95,96 # 98 malachite poly\nend\n", 1,
     "~ 0   #4d8495 → #4d5f60  ΔE 15,61  # 98 malachite poly\n"
     "1 Farbe geändert, 0 hinzugefügt, 0 entfernt; 0 Fahrzeuge geändert, 0 hinzugefügt, 0 entfernt\n"},
    {"an added and a removed number", {}, "col\n1,2,3 # a\n4,5,6 # b\nend\n", "col\n1,2,3 # a\nend\n", 1,
     "- 1   #040506  # b\n"
     "0 Farben geändert, 0 hinzugefügt, 1 entfernt; 0 Fahrzeuge geändert, 0 hinzugefügt, 0 entfernt\n"},
    {"numbers added", {"--game", "file"}, "col\n1,2,3 # a\nend\n", "col\n1,2,3 # a\n4,5,6 # b\n7,8,9\nend\n", 1,
     "+ 1   #040506  # b\n+ 2   –\n"
     "0 Farben geändert, 2 hinzugefügt, 0 entfernt; 0 Fahrzeuge geändert, 0 hinzugefügt, 0 entfernt\n"},
    {"vehicles changed, added and removed, names in other case", {}, Stock,
     "col\n0,0,0\n245,245,245\n77,132,149\nend\ncar\nADMIRAL 34 34 36 36\nBobcat 1 1\nend\ncar4\nStretch 1 1 1 1\nend\n", 1,
     "~ ADMIRAL  34,34 35,35 → 34,34 36,36\n+ Bobcat  1,1\n- landstal  4,1 123,1\n"
     "0 Farben geändert, 0 hinzugefügt, 0 entfernt; 1 Fahrzeug geändert, 1 hinzugefügt, 1 entfernt\n"},
    {"Vice City reads car4 as car", {"--game", "vc"}, "car\nadmiral 1 1 1 1\nend\n", "car4\nadmiral 1 1 1 1\nend\n", 0, ""},
    {"San Andreas does not", {"--game=sa"}, "car\nadmiral 1 1 1 1\nend\n", "car4\nadmiral 1 1 1 1\nend\n", 1,
     "~ admiral  1,1 1,1 → 1,1,1,1\n"
     "0 Farben geändert, 0 hinzugefügt, 0 entfernt; 1 Fahrzeug geändert, 0 hinzugefügt, 0 entfernt\n"},
    {"comments in their code page, escaped", {}, "col\n1,2,3 # a\nend\n", "col\n1,2,4 # caf\xE9\tb\x1B" "ar\nend\n", 1,
     "~ 0   #010203 → #010204  ΔE 0,42  # café\\tb\\x1bar\n"
     "1 Farbe geändert, 0 hinzugefügt, 0 entfernt; 0 Fahrzeuge geändert, 0 hinzugefügt, 0 entfernt\n"},
};

// A colour section of `count` equal lines. It is never closed with "end", so the section runs to
// the end of the file.
std::string Lines(int count, const char* line)
{
    std::string text = "col\n";
    for (int i = 0; i < count; ++i) text += line;
    return text;
}

TEST(DumpDiff, ListsEachChangeThenTheSummary)
{
    TempDir dir;
    // Written empty just to get the paths; the loop fills the same two names anew for each case.
    const std::string oldPath = dir.Write("old.dat", "").string();
    const std::string newPath = dir.Write("new.dat", "").string();
    for (const TDiffCase& c : DiffCases) {
        dir.Write("old.dat", c.Old);
        dir.Write("new.dat", c.New);
        std::vector<std::string> args{"--diff"};
        args.insert(args.end(), c.Options.begin(), c.Options.end());
        args.insert(args.end(), {oldPath, newPath});
        const DumpRun run = Dump(dir, args);
        EXPECT_EQ(run.Status, c.Status) << c.What;
        EXPECT_EQ(run.Out, c.Out) << c.What;
        // Differences are a result and no error: status 1 goes with an empty standard error.
        EXPECT_EQ(run.Err, "") << c.What;
    }
}

TEST(DumpDiff, SaysWhenTheNewFileHasNoRoomInTheGame)
{
    TempDir dir;
    // 128 lines take the numbers 0 to 127 and just fill the game's table. The new file's 130 add
    // 128 and 129, so the first colour without room is number 128.
    const std::string oldPath = dir.Write("old.dat", Lines(128, "1,2,3 # a\n")).string();
    const std::string newPath = dir.Write("new.dat", Lines(130, "1,2,3 # a\n")).string();
    const DumpRun run = Dump(dir, {"--diff", oldPath, newPath});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "+ 128 #010203  # a\n+ 129 #010203  # a\n"
                       "0 Farben geändert, 2 hinzugefügt, 0 entfernt; 0 Fahrzeuge geändert, 0 hinzugefügt, 0 entfernt; "
                       "ab Farbe 128 hat das Spiel keinen Platz (128 Farben, die Datei hat 130)\n");
    // Vice City has room for 256.
    const DumpRun vc = Dump(dir, {"--diff", "--game", "vc", oldPath, newPath});
    // 130 colours fit here, so the remark must be gone; the rest of the output is not compared.
    EXPECT_EQ(vc.Out.find("Platz"), std::string::npos) << vc.Out;
}

// "#rrggbb" as its colour value, red in the low byte.
std::uint32_t HexColor(const std::string& hex)
{
    // substr(1) drops the "#", as std::stoul would find no number in front of it and throw.
    const std::uint32_t rgb = static_cast<std::uint32_t>(std::stoul(hex.substr(1), nullptr, 16));
    // Swaps red and blue and leaves green in place: "#4d8495" is read as 0x4D8495 and becomes
    // 0x95844D.
    return (rgb >> 16) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16);
}

// A vehicle's side as "34,34 35,35", "null" for none.
std::string CombinationsText(const TJsonValue& side)
{
    // A vehicle that is missing from one of the files has null on that side.
    if (side.Kind == TJsonValue::TKind::Null) return "null";
    std::string text;
    // The side is a list of lists: [[34,34],[35,35]] becomes "34,34 35,35", with a comma inside a
    // combination and a space between two.
    for (const TJsonValue& combination : side.Items) {
        if (!text.empty()) text += ' ';
        for (std::size_t i = 0; i < combination.Items.size(); ++i)
            text += (i > 0 ? "," : "") + combination.Items[i].Text;
    }
    return text;
}

TEST(DumpDiff, JsonReadsBackStrictly)
{
    TempDir dir;
    const std::string oldPath = dir.Write("old.dat", Stock).string();
#if defined(_WIN32)
    // Windows allows no quote in a name; its backslashes are escaped instead.
    const char* newName = "new 'mod'.dat";
#else
    // The quote would end the JSON string early if it were not escaped; the path read back below
    // must equal the one passed in.
    const char* newName = "new \"mod\".dat";
#endif
    const std::string newPath = dir.Write(newName, "col\n0,0,0 # 0\n250,240,245 # 1\n77,95,96 # 2\n"
                                                           "1 2 # 3 no blue\n9,9,9 # 4\nend\ncar\n"
                                                           "ADMIRAL 34 34 36 36\nbobcat 1 1\nend\ncar4\n"
                                                           "stretch 1 1 1 1\nend\n")
                                    .string();
    // The options stand on both sides of the files, so their place is tried here as well.
    const DumpRun run = Dump(dir, {"--format", "json", "--diff", oldPath, newPath, "--game", "file"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "");
    TJsonValue document;
    ASSERT_TRUE(Quorvels::Fuzz::ParseStrictJson(run.Out, document)) << run.Out;
    // Comparing the vectors holds the order of the members too, not only their presence.
    ASSERT_EQ(document.Names, (std::vector<std::string>{"old", "new", "game", "colors", "vehicles"}));
    EXPECT_EQ(document.Member("old")->Text, oldPath);
    EXPECT_EQ(document.Member("new")->Text, newPath);
    EXPECT_EQ(document.Member("game")->Text, "file");

    struct TColorRow {
        std::string Number;
        std::string Old;
        std::string New;
    };
    // Number 0 is equal in both files and not listed. 250,240,245 is #faf0f5. Number 3 exists only
    // in the new file and lacks its blue value, so both sides are null, yet it is still reported
    // as a change.
    const std::vector<TColorRow> expectedColors = {
        {"1", "#f5f5f5", "#faf0f5"}, {"2", "#4d8495", "#4d5f60"}, {"3", "null", "null"}, {"4", "null", "#090909"}};
    const TJsonValue& colors = *document.Member("colors");
    // Has to be an ASSERT, since the loop uses one index for both lists.
    ASSERT_EQ(colors.Items.size(), expectedColors.size());
    for (std::size_t i = 0; i < colors.Items.size(); ++i) {
        const TJsonValue& color = colors.Items[i];
        EXPECT_EQ(color.Names, (std::vector<std::string>{"number", "old", "new", "delta_e"}));
        const auto text = [&](const char* name) {
            const TJsonValue* member = color.Member(name);
            return member->Kind == TJsonValue::TKind::Null ? std::string("null") : member->Text;
        };
        EXPECT_EQ(text("number"), expectedColors[i].Number);
        EXPECT_EQ(text("old"), expectedColors[i].Old);
        EXPECT_EQ(text("new"), expectedColors[i].New);
        const TJsonValue* deltaE = color.Member("delta_e");
        // A distance needs two colours; with one side missing the member is still there, but null.
        if (expectedColors[i].Old == "null" || expectedColors[i].New == "null") {
            EXPECT_EQ(deltaE->Kind, TJsonValue::TKind::Null);
            continue;
        }
        // std::stod below throws on text that is no number, so the kind is settled first.
        ASSERT_EQ(deltaE->Kind, TJsonValue::TKind::Number);
        const double expected = Quorvels::DeltaE2000(Quorvels::SrgbToLab(HexColor(expectedColors[i].Old)),
                                                     Quorvels::SrgbToLab(HexColor(expectedColors[i].New)));
        // 0.005 is half a step of the second decimal, the most that rounding to two places can
        // move the value.
        EXPECT_LE(std::abs(std::stod(deltaE->Text) - expected), 0.005) << deltaE->Text;
    }

    // stretch is the same in both files and left out. bobcat is new and landstal gone, so each has
    // null on one side.
    const std::vector<std::vector<std::string>> expectedVehicles = {
        {"ADMIRAL", "34,34 35,35", "34,34 36,36"}, {"bobcat", "null", "1,1"}, {"landstal", "4,1 123,1", "null"}};
    const TJsonValue& vehicles = *document.Member("vehicles");
    ASSERT_EQ(vehicles.Items.size(), expectedVehicles.size());
    for (std::size_t i = 0; i < vehicles.Items.size(); ++i) {
        const TJsonValue& vehicle = vehicles.Items[i];
        EXPECT_EQ(vehicle.Names, (std::vector<std::string>{"vehicle", "old", "new"}));
        EXPECT_EQ((std::vector<std::string>{vehicle.Member("vehicle")->Text, CombinationsText(*vehicle.Member("old")),
                                            CombinationsText(*vehicle.Member("new"))}),
                  expectedVehicles[i]);
    }
}

TEST(DumpDiff, EqualFilesPrintNothingInJsonEither)
{
    TempDir dir;
    const std::string path = dir.Write("a.dat", Stock).string();
    const DumpRun run = Dump(dir, {"--diff", "--format", "json", path, path});
    EXPECT_EQ(run.Status, 0);
    // Not even an empty JSON document is written, so a reader of the output must look at the
    // status first.
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "");
}

TEST(DumpDiff, ReadsOneFileFromStandardInput)
{
    TempDir dir;
    const std::string oldPath = dir.Write("old.dat", "col\n1,2,3 # a\nend\n").string();
    const std::string newPath = dir.Write("new.dat", "col\n1,2,3 # a\n4,5,6 # b\nend\n").string();
    // The last argument names the file fed to standard input, which the tool reads as OLD because
    // of the "-".
    const DumpRun run = RunProgram(QUORVELS_DUMP_PATH, {"--diff", "-", newPath}, dir.Path, oldPath);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "+ 1   #040506  # b\n"
                       "0 Farben geändert, 1 hinzugefügt, 0 entfernt; 0 Fahrzeuge geändert, 0 hinzugefügt, 0 entfernt\n");
}

TEST(DumpDiff, AFileThatCannotBeReadGivesItsMessageAndStatusTwo)
{
    TempDir dir;
    const std::string path = dir.Write("a.dat", Stock).string();
    const std::string missing = (dir.Path / "missing.dat").string();
    // The missing file is tried on both sides. Status 2 wins over any difference, and standard
    // output stays empty, so no half list is printed.
    for (const std::vector<std::string>& files :
         {std::vector<std::string>{missing, path}, std::vector<std::string>{path, missing}}) {
        const DumpRun run = Dump(dir, {"--diff", files[0], files[1]});
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, "quorvels-dump: " + missing + ": nicht gefunden\n");
    }
    const DumpRun folder = Dump(dir, {"--diff", path, dir.Path.string()});
    EXPECT_EQ(folder.Status, 2);
    EXPECT_EQ(folder.Out, "");
    EXPECT_NE(folder.Err.find("ist ein Ordner"), std::string::npos) << folder.Err;
}

TEST(DumpDiff, WrongArgumentsGiveTheUsage)
{
    TempDir dir;
    const std::string path = dir.Write("a.dat", Stock).string();
    // One file, three files, standard input twice, a format that --diff does not have and an
    // unknown game. The first element names its type because the list's type cannot be deduced
    // from bare braces.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--diff", path}, {"--diff", path, path, path}, {"--diff", "-", "-"},
          {"--diff", "--format", "tsv", path, path}, {"--diff", "--game", "gta", path, path}}) {
        const DumpRun run = Dump(dir, args);
        EXPECT_EQ(run.Status, 2) << testing::PrintToString(args);
        EXPECT_EQ(run.Out, "") << testing::PrintToString(args);
        EXPECT_NE(run.Err, "") << testing::PrintToString(args);
    }
}

// The README's example: the sample file against the modpack beside it, its
// output as the README shows it.
TEST(DumpDiff, TheReadmeExampleHolds)
{
    const std::filesystem::path source = QUORVELS_SOURCE_DIR;
    std::ifstream readme(source / "README.md", std::ios::binary);
    std::stringstream read;
    read << readme.rdbuf();
    // A checkout may have made its line ends CR LF.
    std::string text = read.str();
    std::erase(text, '\r');
    // Must match the README to the letter, prompt and line end included, because the shown output
    // is cut out right behind it.
    const std::string command = "$ quorvels-dump --diff doc/screenshot/quorvels.dat doc/examples/modpack.dat\n";
    const std::size_t from = text.find(command);
    ASSERT_NE(from, std::string::npos);
    const std::size_t outFrom = from + command.size();
    // Runs up to the fence that closes the code block; the second argument is a length, hence the
    // subtraction.
    const std::string shown = text.substr(outFrom, text.find("```", outFrom) - outFrom);
    TempDir dir;
    // Full paths do no harm although the README shows relative ones, as the text output does not
    // name the files.
    const DumpRun run = Dump(dir, {"--diff", (source / "doc/screenshot/quorvels.dat").string(),
                                   (source / "doc/examples/modpack.dat").string()});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, shown);
}

} // namespace
