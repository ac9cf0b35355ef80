// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The dump tool's --game: what San Andreas, Vice City and III make of a file,
// in the formats scripters paste into their servers and in --check, on a file
// shaped like the game's own table, and on random hostile files against the
// step-by-step reading of the games' rules (ReferenceGame.h).

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "DumpRun.h"
#include "ReferenceGame.h"
#include "StrictJson.h"

namespace {

using Quorvels::Fuzz::TJsonValue;

// A table shaped like the game's stock file: a heading, "col" on line 28,
// colours 0-126 from line 29, so that colour 98 stands on line 127 as
// "77.93,96  # 98 malachite poly" behind colour 97's "77,132,149".
std::string StockLikeFile()
{
    std::string file;
    for (int line = 1; line < 28; ++line) file += "# carcols " + std::to_string(line) + "\r\n";
    file += "col\r\n";
    for (int i = 0; i < 127; ++i) {
        if (i == 97)
            file += "77,132,149  # 97 light blue grey\r\n";
        else if (i == 98)
            file += "77.93,96  # 98 malachite poly\r\n";
        else
            file += std::to_string(i * 37 % 256) + "," + std::to_string(i * 91 % 256) + "," + std::to_string(i * 53 % 256)
                + "  # " + std::to_string(i) + " colour\r\n";
    }
    return file + "end\r\ncar\r\nlandstal, 4,1, 123,1\r\nbus 98,98\r\nend\r\n";
}

TJsonValue ReadJson(const DumpRun& run)
{
    TJsonValue json;
    // EXPECT and not ASSERT, because ASSERT leaves with a plain return, which does not compile in
    // a function that returns a value. The caller therefore goes on after a failed parse.
    EXPECT_TRUE(Quorvels::Fuzz::ParseStrictJson(run.Out, json)) << run.Out.substr(0, 500);
    return json;
}

// The lines of `text` that hold `part`.
std::vector<std::string> LinesWith(const std::string& text, const std::string& part)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        // On a last line without a break, `end` is npos and the length is huge; substr cuts it to
        // what is left.
        const std::string line = text.substr(at, end - at);
        if (line.find(part) != std::string::npos) lines.push_back(line);
        // Setting `at` to the size ends the loop after an unbroken last line. A text that ends in
        // a break gives no extra empty line: "a\n" is one line.
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

TEST(GameTools, ThePawnTableOfTheStockFileHasAllItsColoursAsTheGameReadsThem)
{
    TempDir dir;
    const std::string path = Utf8(dir.Write("carcols.dat", StockLikeFile()));
    const DumpRun pawn = Dump(dir, {"--format", "pawn", path});
    EXPECT_EQ(pawn.Status, 0);
    EXPECT_EQ(pawn.Err, "");
    EXPECT_NE(pawn.Out.find("VehicleColoursTableRGBA[127]"), std::string::npos);
    // 77, 132, 149 are 4D, 84, 95 in hex, with FF behind them as alpha. The first 98 is the slot
    // number, the second comes from the file's own comment.
    EXPECT_EQ(LinesWith(pawn.Out, "// 98 "), std::vector<std::string>{"    0x4D8495FF, // 98 98 malachite poly"});
    const DumpRun lua = Dump(dir, {"--format", "lua", path});
    EXPECT_EQ(lua.Status, 0);
    EXPECT_EQ(LinesWith(lua.Out, "[98]"), std::vector<std::string>{"  [98] = { 77, 132, 149 }, -- 98 98 malachite poly"});
    // The file's own reading stops there, as the window does.
    const DumpRun file = Dump(dir, {"--game", "file", "--format", "pawn", path});
    EXPECT_EQ(file.Status, 1);
    EXPECT_NE(file.Out.find("VehicleColoursTableRGBA[99]"), std::string::npos);
    // The row that failed stays as a zero entry, so the table has 99 entries, 0 to 98. It carries
    // no comment text, hence the search without the blank after 98.
    EXPECT_EQ(LinesWith(file.Out, "// 98"), std::vector<std::string>{"    0x00000000  // 98"});
}

TEST(GameTools, CheckNamesTheLineTheGameReadsOtherwise)
{
    TempDir dir;
    const std::string path = Utf8(dir.Write("sa-pc.dat", StockLikeFile()));
    const DumpRun check = Dump(dir, {"--check", path});
    EXPECT_EQ(check.Status, 1); // the file's own error on line 127 stays one
    // The number reading of "77.93,96" stops at the dot, so red is 77 while green and blue keep
    // the 132 and 149 of the line before. The file's error comes before the game's warning. The
    // extra parentheses keep the macro from splitting its arguments at the commas in the braces.
    EXPECT_EQ(LinesWith(check.Out, ":127:"),
              (std::vector<std::string>{path + ":127: Fehler: '77.93' ist kein gültiger Integerwert.",
                                        path + ":127: Warnung: das Spiel liest Farbe 98 als 77, 132, 149 (Grün und Blau von Farbe 97)"}));
    EXPECT_EQ(LinesWith(Dump(dir, {"--check", "--game", "file", path}).Out, "das Spiel"), std::vector<std::string>{});
    EXPECT_EQ(LinesWith(Dump(dir, {"--check", "--game", "vc", path}).Out, "das Spiel liest Farbe 98").size(), 1u);
}

TEST(GameTools, JsonRowsCarryWhatTheGameDid)
{
    TempDir dir;
    const std::string path = Utf8(dir.Write("carcols.dat", StockLikeFile()));
    const DumpRun run = Dump(dir, {"--game", "sa", "--format", "json", path});
    EXPECT_EQ(run.Status, 0);
    const TJsonValue json = ReadJson(run);
    EXPECT_EQ(json.Member("game")->Text, "sa");
    const std::vector<TJsonValue>& colors = json.Member("colors")->Items;
    // An ASSERT, since the rows 97 and 98 are indexed below and a shorter array would be read past
    // its end.
    ASSERT_EQ(colors.size(), 127u);
    const TJsonValue& row = colors[98];
    EXPECT_EQ(row.Member("line")->Text, "127");
    EXPECT_EQ(row.Member("hex")->Text, "#4d8495");
    ASSERT_EQ(row.Member("notes")->Items.size(), 1u);
    EXPECT_EQ(row.Member("notes")->Items[0].Text, "Grün und Blau von Farbe 97");
    // A row read without borrowing still has the member, as an empty array; a missing one would be
    // dereferenced as null here.
    EXPECT_EQ(colors[97].Member("notes")->Items.size(), 0u);
    EXPECT_EQ(json.Member("error")->Kind, TJsonValue::TKind::Null);
}

TEST(GameTools, ViceCityReadsATrailingComma)
{
    TempDir dir;
    std::string file = "col\n";
    for (int i = 0; i < 20; ++i) file += "254,83,1,\n";
    const std::string path = Utf8(dir.Write("vc.dat", file + "end\n"));
    const DumpRun game = Dump(dir, {"--game", "vc", path});
    EXPECT_EQ(game.Status, 0);
    // 254, 83, 1 is fe, 53, 01. All rows are equal, so only their count shows that no line was
    // lost.
    EXPECT_EQ(LinesWith(game.Out, "#fe5301").size(), 20u);
    EXPECT_EQ(Dump(dir, {"--game", "vc", "--count", path}).Out, "20\n");
    EXPECT_EQ(Dump(dir, {path}).Status, 1); // the file's reading stops at its first line
}

TEST(GameTools, OnlyWhatBreaksTheGameIsAnError)
{
    TempDir dir;
    std::string colors = "col\n";
    for (int i = 0; i < 200; ++i) colors += std::to_string(i) + " 0 0\n";
    const std::string path = Utf8(dir.Write("many.dat", colors + "end\n"));
    const DumpRun sa = Dump(dir, {"--game", "sa", "--format", "csv", path});
    EXPECT_EQ(sa.Status, 1);
    EXPECT_EQ(sa.Err, path + ":130: Fehler: ab Farbe 128 hat das Spiel keinen Platz (128 Farben, die Datei hat 200)\n");
    const DumpRun vc = Dump(dir, {"--game", "vc", "--format", "csv", path});
    // The same 200 colours fit the 256 that the random test below allows Vice City.
    EXPECT_EQ(vc.Status, 0);
    EXPECT_EQ(vc.Err, "");
    const DumpRun check = Dump(dir, {"--check", path});
    EXPECT_EQ(LinesWith(check.Out, "keinen Platz").size(), 1u);

    const std::string cars = Utf8(dir.Write("cars.dat", "col\n1 2 3 #a\nend\ncar\nlandstal 1 1\nxyz 2 2\nlandstal 3 3 4\nend\n"));
    // The tool gets no path to this file: it finds it beside the colour file, so it has to be in
    // the same directory before the run. It supplies the 400 that stands for landstal in the mta
    // output.
    dir.Write("vehicles.ide", "cars\n400, landstal, landstal, car\nend\n");
    const DumpRun mta = Dump(dir, {"--vehicles", "--format", "mta", cars});
    EXPECT_EQ(mta.Status, 1);
    // The later landstal line replaces the earlier one, and of its 3 3 4 only the full pair is
    // written; the single 4 is dropped. The unknown xyz is left out, yet the rows around it still
    // come.
    EXPECT_EQ(mta.Out, "# Fahrzeugfarben aus " + cars + " und " + Utf8(dir.Path / "vehicles.ide") + "\n# landstal\n400 3 3\n# Ende\n");
    EXPECT_EQ(mta.Err, cars + ":6: Fehler: das Spiel kennt das Modell „xyz“ nicht und stürzt beim Laden ab\n");
    const DumpRun check2 = Dump(dir, {"--check", cars});
    EXPECT_EQ(LinesWith(check2.Out, "Fehler: das Spiel kennt das Modell „xyz“").size(), 1u);
    EXPECT_EQ(LinesWith(check2.Out, "Zeile 7 ersetzt Zeile 5").size(), 1u);
}

TEST(GameTools, NearestAnswersFromTheGamesSlots)
{
    TempDir dir;
    const std::string path = Utf8(dir.Write("carcols.dat", StockLikeFile()));
    const DumpRun run = Dump(dir, {"--nearest", "#4d8495", "--top", "2", path});
    EXPECT_EQ(run.Status, 0);
    // Both slots are at distance 0, and the lower number comes first. Slot 98 is only there
    // because the game's reading goes past the line where the file's own stops.
    EXPECT_EQ(run.Out, "97\t#4d8495\t0.00\t# 97 light blue grey\n98\t#4d8495\t0.00\t# 98 malachite poly\n");
}

// Random hostile files: the json rows and the vehicle records as the
// step-by-step reading of the games' rules has them.
TEST(GameTools, JsonEqualsTheStepByStepReadingOnRandomFiles)
{
    TempDir dir;
    // A fixed seed makes a failure repeatable. The generator is handed on from file to file, so a
    // single file should be reproduced by running the loop up to it.
    std::mt19937 random(7);
    for (int file = 0; file < 40; ++file) {
        const std::string bytes = Reference::RandomGameFile(random, file);
        const std::string path = Utf8(dir.Write("random.dat", bytes));
        for (const std::string game : {"sa", "vc", "iii"}) {
            // Printed with escapes, as the bytes may be unprintable, and cut so that a failure
            // stays readable.
            const std::string label = game + " " + testing::PrintToString(bytes).substr(0, 2000);
            const Reference::TGameResult expected = Reference::ReadAsGame(bytes, game);
            const DumpRun colors = Dump(dir, {"--game", game, "--format", "json", path});
            // The status turns 1 only past the last slot: 128 colours are still fine for "sa", 129
            // are not. The rows beyond the limit are nevertheless expected in the json below.
            EXPECT_EQ(colors.Status, expected.Colors.size() > (game == "sa" ? 128u : 256u) ? 1 : 0) << label;
            const TJsonValue json = ReadJson(colors);
            ASSERT_NE(json.Member("colors"), nullptr) << label;
            const std::vector<TJsonValue>& rows = json.Member("colors")->Items;
            ASSERT_EQ(rows.size(), expected.Colors.size()) << label;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                EXPECT_EQ(rows[i].Member("number")->Text, std::to_string(i)) << label;
                EXPECT_EQ(rows[i].Member("line")->Text, std::to_string(expected.Colors[i].Line)) << label;
                const std::vector<TJsonValue>& rgb = rows[i].Member("rgb")->Items;
                ASSERT_EQ(rgb.size(), 3u) << label;
                for (int c = 0; c < 3; ++c) {
                    const std::optional<int>& value = expected.Colors[i].Value[c];
                    // Both sides become text so that a component without a value, "null", is told
                    // apart from a real 0.
                    EXPECT_EQ(rgb[static_cast<std::size_t>(c)].Kind == TJsonValue::TKind::Null ? std::string("null")
                                                                                              : rgb[static_cast<std::size_t>(c)].Text,
                              value ? std::to_string(*value) : "null")
                        << label << " slot " << i;
                }
            }
            const DumpRun vehicles = Dump(dir, {"--vehicles", "--game", game, "--format", "json", path});
            const TJsonValue records = ReadJson(vehicles);
            ASSERT_NE(records.Member("vehicles"), nullptr) << label;
            std::vector<std::string> expectedRecords;
            for (const Reference::TGameVehicle& model : expected.Models)
                for (std::size_t at = 0; at < model.Numbers.size(); at += static_cast<std::size_t>(model.Size)) {
                    std::string record = std::to_string(model.Line) + ":" + std::to_string(at / static_cast<std::size_t>(model.Size) + 1);
                    for (int k = 0; k < model.Size; ++k) record += " " + std::to_string(model.Numbers[at + static_cast<std::size_t>(k)]);
                    expectedRecords.push_back(record);
                }
            std::vector<std::string> found;
            for (const TJsonValue& record : records.Member("vehicles")->Items) {
                std::string text = record.Member("line")->Text + ":" + record.Member("combination")->Text;
                for (const TJsonValue& color : record.Member("colors")->Items) text += " " + color.Text;
                found.push_back(text);
            }
            // Compared as whole lists, so the order of the records counts as well as their
            // content, and a missing or extra one fails too.
            EXPECT_EQ(found, expectedRecords) << label;
        }
    }
}

} // namespace
