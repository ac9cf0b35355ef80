// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The formats scripters paste, in-process: small files against the exact
// Pawn, Lua and vehiclecolors.conf text, and comments that must not break
// their lines. (The colours on several threads: RowChunksTest, for every format.)

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CapturedDumpIo.h"
#include "ChunkedWriteCheck.h"
#include "DecodedText.h"
#include "ScriptFormats.h"
#include "TFileBuffer.h"
#include "TLoadedFile.h"

using namespace Quorvels;

namespace {

// One colour file and the exact text both writers must make of it. The comparison is of whole
// strings, so blanks, commas and the final newline count as much as the colours.
struct TColorCase {
    const char* Label;
    // Raw bytes as they would stand on disk, so a case can hold control characters and bytes that
    // are no UTF-8.
    std::string File;
    std::string Pawn;
    std::string Lua;
};

// The name t.dat in each expected heading is the one the test below puts into its TDumpedLoad;
// change both together.
std::vector<TColorCase> ColorCases()
{
    // Rows are numbered from 0 and Pawn packs them as RRGGBBAA: 42, 119, 3 gives 2A 77 03 and the
    // alpha FF. That alpha tells black (0x000000FF) from a row without a colour (0x00000000, in
    // Lua false). A component over 255 runs into the next one: red 256 is 1 << 8, so it arrives as
    // green 1. A row that cannot be read still gets its entry, but the rows behind it are gone.
    // Pawn's last entry has a blank in place of the comma, which keeps the comments aligned, while
    // Lua keeps the comma.
    return {
        {"plain", "col\n0,0,0 # black\n245,245,245 #white\n42, 119, 3 #  grass  \nend\n",
         "// Farben aus t.dat\n"
         "new const VehicleColoursTableRGBA[3] = {\n"
         "    0x000000FF, // 0 black\n"
         "    0xF5F5F5FF, // 1 white\n"
         "    0x2A7703FF  // 2 grass\n"
         "};\n",
         "-- Farben aus t.dat\n"
         "return {\n"
         "  [0] = { 0, 0, 0 }, -- 0 black\n"
         "  [1] = { 245, 245, 245 }, -- 1 white\n"
         "  [2] = { 42, 119, 3 }, -- 2 grass\n"
         "}\n"},
        {"hex values, a spilled one, no comment", "col\n$10,x20,0x30 #\n256,0,0#\n1,2,3 #  \n",
         "// Farben aus t.dat\n"
         "new const VehicleColoursTableRGBA[3] = {\n"
         "    0x102030FF, // 0\n"
         "    0x000100FF, // 1\n"
         "    0x010203FF  // 2\n"
         "};\n",
         "-- Farben aus t.dat\n"
         "return {\n"
         "  [0] = { 16, 32, 48 }, -- 0\n"
         "  [1] = { 0, 1, 0 }, -- 1\n"
         "  [2] = { 1, 2, 3 }, -- 2\n"
         "}\n"},
        {"a row that stops the load", "col\n1,2,3 # a\n4,5,x # b\n7,8,9\n",
         "// Farben aus t.dat\n"
         "new const VehicleColoursTableRGBA[2] = {\n"
         "    0x010203FF, // 0 a\n"
         "    0x00000000  // 1 b\n"
         "};\n",
         "-- Farben aus t.dat\n"
         "return {\n"
         "  [0] = { 1, 2, 3 }, -- 0 a\n"
         "  [1] = false, -- 1 b\n"
         "}\n"},
        // Control characters become blanks; a trailing backslash would join
        // Pawn's next line to the comment, in Lua it is harmless.
        {"comments that could break a line", "col\n1,2,3 # a\x0B" "b\\\n4,5,6 # c\\ \\\t\n7,8,9 # --[[ */ \\\n",
         "// Farben aus t.dat\n"
         "new const VehicleColoursTableRGBA[3] = {\n"
         "    0x010203FF, // 0 a b\n"
         "    0x040506FF, // 1 c\n"
         "    0x070809FF  // 2 --[[ */\n"
         "};\n",
         "-- Farben aus t.dat\n"
         "return {\n"
         "  [0] = { 1, 2, 3 }, -- 0 a b\\\n"
         "  [1] = { 4, 5, 6 }, -- 1 c\\ \\\n"
         "  [2] = { 7, 8, 9 }, -- 2 --[[ */ \\\n"
         "}\n"},
        {"decoded in the file's code page", "col\n1,2,3 # \xE7\xE5\xEB\xE5\xED\xFB\xE9 \xF1\xE2\xE5\xF2\xEB\xFB\xE9\n",
         "// Farben aus t.dat\n"
         "new const VehicleColoursTableRGBA[1] = {\n"
         "    0x010203FF  // 0 зеленый светлый\n"
         "};\n",
         "-- Farben aus t.dat\n"
         "return {\n"
         "  [0] = { 1, 2, 3 }, -- 0 зеленый светлый\n"
         "}\n"},
        // Pawn has no empty array; one entry without a swatch still compiles.
        {"no colours", "col\nend\n",
         "// Farben aus t.dat\nnew const VehicleColoursTableRGBA[1] = {\n    0x00000000  // keine Farben\n};\n",
         "-- Farben aus t.dat\nreturn {\n}\n"},
    };
}

// Runs one writer into a sink of its own and returns what it collected. The writer is passed as a
// function pointer, so the Pawn and Lua checks share the same path and differ in nothing but the
// function.
std::string Written(void (*write)(const TDumpedLoad&, const TRowChunkSplit&, TOutputSink&), const TDumpedLoad& load)
{
    TOutputSink out;
    write(load, {}, out);
    return out.Text;
}

TEST(ScriptFormats, WriteTheColoursAsPawnAndLua)
{
    for (const TColorCase& c : ColorCases()) {
        // A new table for each case, so that no row of the case before can show up in the output.
        Quorvels::TColorTable table;
        const TDumpedLoad load{"t.dat", table, ChunkedWriteCheck::Load(c.File, table)};
        EXPECT_EQ(Written(WritePawnColors, load), c.Pawn) << c.Label;
        EXPECT_EQ(Written(WriteLuaColors, load), c.Lua) << c.Label;
    }
}

// Lua 5.1 takes at most MaxLuaKeyedRows "[n] =" keys in one function: a
// larger table keys [0] alone, and Lua numbers the entries behind it from 1.
TEST(ScriptFormats, LuaKeysEveryEntryUpToLua51sConstantLimit)
{
    // The last size with keys and the first without: an off-by-one in the writer's comparison
    // fails one of the two.
    for (const std::size_t rows : {MaxLuaKeyedRows, MaxLuaKeyedRows + 1}) {
        std::string file = "col\n";
        // Each row has the same colour and an empty comment, so any entry's text follows from its
        // index alone.
        for (std::size_t i = 0; i < rows; ++i) file += "1,2,3 #\n";
        Quorvels::TColorTable table;
        const TDumpedLoad load{"t.dat", table, ChunkedWriteCheck::Load(file, table)};
        const std::string lua = Written(WriteLuaColors, load);
        const bool keyed = rows <= MaxLuaKeyedRows;
        // The index in the trailing comment counts from 0 with or without keys; for the unkeyed
        // size it is the one place where the entry's number is still written.
        const std::string last = std::to_string(rows - 1);
        const std::string head = "-- Farben aus t.dat\nreturn {\n  [0] = { 1, 2, 3 }, -- 0\n";
        // The second entry is the first that shows which form was chosen, since [0] is written in
        // both. Without a key it is Lua's first positional entry and so gets index 1, the same
        // index as with one.
        const std::string second = keyed ? "  [1] = { 1, 2, 3 }, -- 1\n" : "  { 1, 2, 3 }, -- 1\n";
        const std::string end =
            (keyed ? "  [" + last + "] = " : std::string("  ")) + "{ 1, 2, 3 }, -- " + last + "\n}\n";
        // Only the start is compared, and below it only the end, so a failure does not print a
        // table of this size in full.
        EXPECT_EQ(lua.substr(0, head.size() + second.size()), head + second) << rows;
        EXPECT_TRUE(lua.ends_with(end)) << rows;
        // One line for each row plus three: the heading, "return {" and "}". This covers the
        // middle, which the two checks above do not look at: a row lost or written twice changes
        // the count.
        EXPECT_EQ(static_cast<std::size_t>(std::count(lua.begin(), lua.end(), '\n')), rows + 3) << rows;
    }
}

TEST(ScriptFormats, CutLongCommentsAtACharacter)
{
    // As long as the limit by itself; the two bytes of "ä" in front put the whole text two bytes
    // over it.
    const std::string longer(MaxScriptCommentBytes, 'x');
    const std::string cut = ScriptCommentText("\xC3\xA4" + longer, TScriptLanguage::Pawn);
    EXPECT_EQ(cut.size(), MaxScriptCommentBytes);
    // The bytes add up to the limit: 2 for "ä", the limit less 5 of x, and 3 for "…". The mark is
    // counted within the limit, not added to it.
    EXPECT_EQ(cut, "\xC3\xA4" + std::string(MaxScriptCommentBytes - 5, 'x') + "…");
    // A cut never splits a character.
    std::string umlauts;
    while (umlauts.size() < MaxScriptCommentBytes + 10) umlauts += "\xC3\xA4";
    // With three bytes set aside for "…", the cut would fall between the two bytes of an "ä", so
    // it moves back by one. The result is one byte shorter than the limit.
    EXPECT_EQ(ScriptCommentText(umlauts, TScriptLanguage::Lua), umlauts.substr(0, MaxScriptCommentBytes - 4) + "…");
    // A text of just the limit stays whole and gets no "…".
    const std::string exact(MaxScriptCommentBytes, 'y');
    EXPECT_EQ(ScriptCommentText(exact, TScriptLanguage::Lua), exact);
}

// The vehicles of a colour file by model number.
struct TVehicleCase {
    const char* Label;
    std::string Vehicles;
    std::string Ide;
    std::string Mta;
    std::string Pawn;
    std::string Warnings = {}; // each format's, on standard error
};

std::vector<TVehicleCase> VehicleCases()
{
    // Names match without regard to case, but the output keeps the colour file's spelling and
    // order. A car line's missing third and fourth colours are -1 in Pawn and left out for MTA. A
    // vehicle the IDE does not list is dropped from both. Warnings come by colour number within a
    // vehicle, not in file order: 256, 300, 2147483647 although the last stands first in the line.
    // The byte is the number's low eight bits, so 300 becomes 44; 255 still fits and gives no
    // warning.
    return {
        {"car and car4, one unlisted, case ignored",
         "car\nLandstal 4,1, 123,1\nnosuch 1,1\nbravura 41,41\nend\ncar4\nlinerun 1,2,3,4\n",
         "cars\n400, landstal, landstal, car\n401, Bravura\n403, LINERUN\nend\n",
         "# Fahrzeugfarben aus t.dat und vehicles.ide\n"
         "# Landstal\n"
         "400 4 1\n"
         "400 123 1\n"
         "# bravura\n"
         "401 41 41\n"
         "# linerun\n"
         "403 1 2 3 4\n"
         "# Ende\n",
         "// Fahrzeugfarben aus t.dat und vehicles.ide\n"
         "new const VehicleColourCombos[][5] = {\n"
         "    // Landstal\n"
         "    {400, 4, 1, -1, -1},\n"
         "    {400, 123, 1, -1, -1},\n"
         "    // bravura\n"
         "    {401, 41, 41, -1, -1},\n"
         "    // linerun\n"
         "    {403, 1, 2, 3, 4}\n"
         "};\n"},
        {"none listed", "car\nnosuch 1,1\n", "cars\n400 landstal\n",
         "# Fahrzeugfarben aus t.dat und vehicles.ide\n# Ende\n",
         "// Fahrzeugfarben aus t.dat und vehicles.ide\n"
         "new const VehicleColourCombos[][5] = {\n"
         "    // keine Fahrzeuge\n"
         "    {-1, -1, -1, -1, -1}\n"
         "};\n"},
        // Written as the file has them; the warning names the byte the reader keeps.
        {"colour numbers over 255", "car\nx 2147483647,0, 256,300 \nend\ncar4\ny 255,260,260,261\n",
         "cars\n65535 x\n7 y\n",
         "# Fahrzeugfarben aus t.dat und vehicles.ide\n"
         "# x\n65535 2147483647 0\n65535 256 300\n"
         "# y\n7 255 260 260 261\n"
         "# Ende\n",
         "// Fahrzeugfarben aus t.dat und vehicles.ide\n"
         "new const VehicleColourCombos[][5] = {\n"
         "    // x\n"
         "    {65535, 2147483647, 0, -1, -1},\n"
         "    {65535, 256, 300, -1, -1},\n"
         "    // y\n"
         "    {7, 255, 260, 260, 261}\n"
         "};\n",
         "t.dat:5: Warnung: Fahrzeug x nutzt Farbe 256, gelesen als Byte 0\n"
         "t.dat:5: Warnung: Fahrzeug x nutzt Farbe 300, gelesen als Byte 44\n"
         "t.dat:5: Warnung: Fahrzeug x nutzt Farbe 2147483647, gelesen als Byte 255\n"
         "t.dat:8: Warnung: Fahrzeug y nutzt Farbe 260, gelesen als Byte 4\n"
         "t.dat:8: Warnung: Fahrzeug y nutzt Farbe 261, gelesen als Byte 5\n"},
    };
}

TEST(ScriptFormats, WriteTheVehiclesByModelNumber)
{
    for (const TVehicleCase& c : VehicleCases()) {
        Quorvels::TFileBuffer lines;
        lines.SetText("col\n1,2,3\nend\n" + c.Vehicles);
        const Quorvels::TLoadedFile file(std::move(lines));
        const Quorvels::TVehicleTable& table = file.Vehicles();
        // Needs the loaded vehicle table, so the colour file has to be read before the IDE text.
        const Quorvels::TModelNumbers models = Quorvels::TModelNumbers::ReadText(c.Ide, table);
        // The dump holds a pointer to the models, which must therefore live as long as the dump
        // and the copy made of it below.
        const TVehicleDump dump{"t.dat", file, table, file.Codec(), &models, "vehicles.ide"};
        (void)TakeCapturedOutput();
        TOutputSink mta;
        WriteMtaVehicles(dump, mta);
        EXPECT_EQ(mta.Text, c.Mta) << c.Label;
        // Output captured earlier was taken before the writer ran, so this holds its warnings
        // alone; taking it here also leaves nothing over for the Pawn check.
        EXPECT_EQ(TakeCapturedOutput().Err, c.Warnings) << c.Label;
        TOutputSink pawn;
        WritePawnVehicles(dump, pawn);
        EXPECT_EQ(pawn.Text, c.Pawn) << c.Label;
        EXPECT_EQ(TakeCapturedOutput().Err, c.Warnings) << c.Label;
        // Where the numbers are read as the game reads them, they are bytes already.
        TVehicleDump asTheGame = dump;
        asTheGame.WarnOverByte = false;
        // Both writers share this sink because its text is not compared; only their silence on
        // standard error matters.
        TOutputSink quiet;
        WriteMtaVehicles(asTheGame, quiet);
        WritePawnVehicles(asTheGame, quiet);
        EXPECT_EQ(TakeCapturedOutput().Err, "") << c.Label;
    }
}

// MTA reads 255 bytes of a line and the rest as the next: the heading's paths
// are cut in their middle to fit, the shorter kept whole where it can be.
TEST(ScriptFormats, TheMtaHeadingFitsMtasLine)
{
    // Longer than a whole MTA line, with a folder name that would read as model 560 with colours
    // 126 and 126 if a new line began there.
    const std::string longPath = "/" + std::string(300, 'a') + "/560 126 126 x/quorvels.dat";
    // The fixed text takes 27 bytes: 21 up to the first path, 5 for " und " and the newline.
    // Beside vehicles.ide (12 bytes) that leaves 216 of 255, beside t.dat 223, and two long paths
    // get 114 each. The limits passed here count characters and are two lower: 214, 221 and 112.
    const struct {
        const char* Label;
        std::string File, Ide;
        std::string Heading;
    } cases[] = {
        {"short paths", "t.dat", "vehicles.ide", "# Fahrzeugfarben aus t.dat und vehicles.ide\n"},
        {"a long file, a short IDE", longPath, "vehicles.ide",
         "# Fahrzeugfarben aus " + Quorvels::CutInTheMiddle(longPath, 214) + " und vehicles.ide\n"},
        {"a short file, a long IDE", "t.dat", longPath,
         "# Fahrzeugfarben aus t.dat und " + Quorvels::CutInTheMiddle(longPath, 221) + "\n"},
        {"both long", longPath, longPath,
         "# Fahrzeugfarben aus " + Quorvels::CutInTheMiddle(longPath, 112) + " und "
             + Quorvels::CutInTheMiddle(longPath, 112) + "\n"},
    };
    // One file and one model table serve all cases, as only the two paths shown in the heading
    // differ.
    Quorvels::TFileBuffer lines;
    lines.SetText("col\n1,2,3\nend\ncar\nx 1,1\n");
    const Quorvels::TLoadedFile file(std::move(lines));
    const Quorvels::TVehicleTable& table = file.Vehicles();
    const Quorvels::TModelNumbers models = Quorvels::TModelNumbers::ReadText("cars\n400 x\n", table);
    const Quorvels::TTextCodec codec;
    for (const auto& c : cases) {
        TOutputSink mta;
        WriteMtaVehicles({c.File, file, table, codec, &models, c.Ide}, mta);
        // Includes the newline, which counts towards MTA's limit. Without any newline, npos + 1
        // wraps to 0 and the heading is empty, so the comparison fails.
        const std::string heading = mta.Text.substr(0, mta.Text.find('\n') + 1);
        EXPECT_EQ(heading, c.Heading) << c.Label;
        // Checks the limit itself, apart from the expected texts, which are built with
        // CutInTheMiddle too.
        EXPECT_LE(heading.size(), MaxMtaLineBytes) << c.Label;
    }
    // Bytes that are no UTF-8 are shown as U+FFFD, three bytes each: each
    // path is cut to the most characters whose bytes fit its half.
    const std::string umlauts = "/" + std::string(100, 'x') + std::string(200, '\xE4') + "/560 126 126/vehicles.ide";
    // The cut has to be made on the shown text: each \xE4 is one byte in the path but three once
    // replaced.
    const std::string shown = Quorvels::TerminalText(umlauts);
    // A character takes at least one byte, so no more than 114 can fit in 114 bytes; counting down
    // from there finds the largest count that does.
    std::size_t chars = 114;
    while (Quorvels::CutInTheMiddle(shown, chars).size() > 114) --chars;
    TOutputSink mta;
    WriteMtaVehicles({umlauts, file, table, codec, &models, umlauts}, mta);
    const std::string cut = Quorvels::CutInTheMiddle(shown, chars);
    // The newline belongs to the expected start, so nothing may follow the second path on that
    // line.
    EXPECT_TRUE(mta.Text.starts_with("# Fahrzeugfarben aus " + cut + " und " + cut + "\n")) << mta.Text;
}

} // namespace
