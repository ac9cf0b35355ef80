// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The scripters' formats read back by the scripters' own tools, on
// real-looking files (Cyrillic and German comments, a broken line, more than
// 256 colours, vehicles and their vehicles.ide): the Pawn include compiled by
// the Pawn compiler SA-MP and open.mp use, with no error and no warning, its
// compiled tables equal to the json format's values; the Lua table loaded by
// Lua 5.1 (MTA's), equal to them too. Then the vehicles.ide as the tool finds
// and reads it, and what it does with one it cannot use.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "DumpRun.h"
#include "StrictJson.h"

namespace {

using Quorvels::Fuzz::TJsonValue;

// Cyrillic comments in Windows-1251, 300 colours, then a line that stops the load.
std::string CyrillicFile()
{
    const char* const words[] = {"\xEA\xF0\xE0\xF1\xED\xFB\xE9", "\xF1\xE8\xED\xE8\xE9", "\xE7\xE5\xEB\xB8\xED\xFB\xE9",
                                 "\xF7\xB8\xF0\xED\xFB\xE9", "\xE1\xE5\xEB\xFB\xE9 \xEC\xE5\xF2\xE0\xEB\xEB\xE8\xEA"};
    std::string file = "# \xD2\xE0\xE1\xEB\xE8\xF6\xE0 \xF6\xE2\xE5\xF2\xEE\xE2\r\ncol\r\n";
    for (int i = 0; i < 300; ++i) {
        file += std::to_string(i * 7 % 256) + ", " + std::to_string(i * 13 % 256) + ", " + std::to_string(255 - i % 256);
        file += "\t# " + std::string(words[i % 5]) + " " + std::to_string(i) + "\r\n";
        if (i % 50 == 0) file += "# \xEF\xF0\xEE\xEF\xF3\xF1\xEA\r\n\r\n";
    }
    return file + "12, x, 3 # \xF1\xEB\xEE\xEC\xE0\xED\xEE\r\n4,5,6 # \xEF\xEE\xF1\xEB\xE5\r\nend\r\n";
}

// German comments in Windows-1252 with every way a comment could break a
// script's line, and the vehicle sections.
const std::string GermanFile = "col\n"
                               "0,0,0 # Schwarz\n"
                               "245,245,245 # Wei\xDF\n"
                               "42,119,161 # Dunkelblau \\\n"
                               "132,4,16 # Weinrot /* \\ \t\n"
                               "38,55,57 # Gr\xFCn\x0B" "grau\n"
                               "134,68,65 # Ros\xE9 -- ]] */\n"
                               "164,167,165\t#\n"
                               "$FF,x10,0x20 # \xD6lgr\xFCn, hexadezimal\n"
                               "300,0,0 # \xFC" "berlaufen\n"
                               "end\n"
                               "car\n"
                               "landstal, 4,1, 123,1\n"
                               "Bravura 41,41\n"
                               "nosuch 1,1\n"
                               "buffalo 10,10, 0,8\n"
                               "end\n"
                               "car4\n"
                               "linerun 1,2,3,4, 5,6,7,8\n"
                               "end\n";

// The game's layout with comments, odd blanks, case and lines that do not fit.
const std::string GermanIde = "# vehicles.ide\r\n"
                              "cars\r\n"
                              "# id, modelname, txdname, type, handlingId\r\n"
                              "400,\tLANDSTAL,\tlandstal, car, LANDSTAL, LANDSTK, null, richfamily, 10, 7\r\n"
                              "401 , bravura , bravura , car\r\n"
                              "  402,buffalo,buffalo,car # Sportwagen\r\n"
                              "403, linerun, linerun, car\r\n"
                              "x404, broken\r\n"
                              "70000, toolarge\r\n"
                              "405\r\n"
                              "end\r\n";

struct TFixture {
    const char* Label;
    std::string File;
    std::string Ide; // "" for none
};

// (Unused where neither tool is there, as in the cross builds.)
[[maybe_unused]] std::vector<TFixture> Fixtures()
{
    std::string plain = "col\n";
    for (int i = 0; i < 256; ++i) plain += std::to_string(i) + "," + std::to_string(255 - i) + ",0 #\n";
    return {{"Cyrillic, 300 colours, a broken line", CyrillicFile(), ""},
            {"German, vehicles", GermanFile, GermanIde},
            {"256 colours without comments", plain, ""}};
}

// The json format's colour values: 0xRRGGBBFF, or 0 for a row without a hex code.
[[maybe_unused]] std::vector<std::uint32_t> JsonColors(const TJsonValue& json)
{
    std::vector<std::uint32_t> colors;
    for (const TJsonValue& row : json.Member("colors")->Items) {
        const TJsonValue& hex = *row.Member("hex");
        colors.push_back(hex.Kind == TJsonValue::TKind::Null ? 0u
                                                              : static_cast<std::uint32_t>(std::stoul(hex.Text.substr(1), nullptr, 16)) << 8 | 0xFFu);
    }
    return colors;
}

// The json format's and `format`'s output for the fixture, which end alike.
[[maybe_unused]] std::pair<DumpRun, DumpRun> JsonAndScript(const TempDir& dir, const TFixture& fixture, const std::string& format)
{
    const std::string path = Utf8(dir.Write("quorvels.dat", fixture.File));
    DumpRun json = Dump(dir, {"--format", "json", path});
    DumpRun script = Dump(dir, {"--format", format, path});
    EXPECT_EQ(script.Status, json.Status) << fixture.Label;
    EXPECT_EQ(script.Err, json.Err) << fixture.Label;
    return {json, script};
}

[[maybe_unused]] TJsonValue ReadJson(const DumpRun& run)
{
    TJsonValue json;
    EXPECT_TRUE(Quorvels::Fuzz::ParseStrictJson(run.Out, json));
    return json;
}

#if defined(QUORVELS_PAWNCC)
// Compiles a script of the test's own that includes `include` and uses
// `symbol`; returns the compiled program's data section as cells, which holds
// the include's table and nothing else.
std::vector<std::int32_t> CompileTable(const TempDir& dir, const std::string& include, const std::string& symbol)
{
    const auto includePath = dir.Write(symbol + ".inc", include);
    const auto script = dir.Write(symbol + ".pwn", "#include \"" + Utf8(includePath) + "\"\n\nmain()\n{\n    return "
                                                       + symbol + (symbol == "VehicleColourCombos" ? "[0][0]" : "[0]")
                                                       + ";\n}\n");
    const auto program = dir.Path / (symbol + ".amx");
    // -C-: no compact encoding (see the compiler's notes); -;+: semicolons required, as strict scripts set.
    const TProgramRun compiled =
        RunProgram(QUORVELS_PAWNCC, {"-C-", "-;+", Utf8(script), "-o" + Utf8(program)}, dir.Path);
    EXPECT_EQ(compiled.Status, 0) << compiled.Out << compiled.Err;
    EXPECT_EQ(compiled.Err, "");
    EXPECT_EQ(compiled.Out.find("arning"), std::string::npos) << compiled.Out;
    EXPECT_EQ(compiled.Out.find("rror"), std::string::npos) << compiled.Out;
    const std::string amx = ReadAll(program);
    // The header: size, magic 0xF1E0 (32-bit cells), ..., the data section from dat to hea.
    const auto field = [&](std::size_t at) {
        std::int32_t value = 0;
        if (at + 4 <= amx.size()) std::memcpy(&value, amx.data() + at, 4);
        return value;
    };
    if (amx.size() < 24 || (field(4) & 0xFFFF) != 0xF1E0) {
        ADD_FAILURE() << "no 32-bit AMX program";
        return {};
    }
    const auto dat = static_cast<std::size_t>(field(16));
    const auto hea = static_cast<std::size_t>(field(20));
    std::vector<std::int32_t> cells;
    for (std::size_t at = dat; at + 4 <= hea && at + 4 <= amx.size(); at += 4) cells.push_back(field(at));
    return cells;
}

TEST(ScriptTools, ThePawnIncludeCompilesWithoutWarningsToTheJsonValues)
{
    for (const TFixture& fixture : Fixtures()) {
        TempDir dir;
        const auto [json, pawn] = JsonAndScript(dir, fixture, "pawn");
        const std::vector<std::uint32_t> expected = JsonColors(ReadJson(json));
        ASSERT_FALSE(expected.empty()) << fixture.Label;
        const std::vector<std::int32_t> cells = CompileTable(dir, pawn.Out, "VehicleColoursTableRGBA");
        ASSERT_EQ(cells.size(), expected.size()) << fixture.Label;
        for (std::size_t i = 0; i < cells.size(); ++i)
            EXPECT_EQ(static_cast<std::uint32_t>(cells[i]), expected[i]) << fixture.Label << ", colour " << i;
    }
}

TEST(ScriptTools, ThePawnVehicleTableCompilesToTheJsonCombinations)
{
    TempDir dir;
    const std::string path = Utf8(dir.Write("quorvels.dat", GermanFile));
    dir.Write("vehicles.ide", GermanIde);
    const DumpRun json = Dump(dir, {"--vehicles", "--format", "json", path});
    ASSERT_EQ(json.Status, 0);
    // The combinations json has a model for: model, then four colours (-1 for none).
    std::vector<std::int32_t> expected;
    const TJsonValue document = ReadJson(json);
    for (const TJsonValue& record : document.Member("vehicles")->Items) {
        const TJsonValue& model = *record.Member("model");
        if (model.Kind == TJsonValue::TKind::Null) continue;
        expected.push_back(std::stoi(model.Text));
        const std::vector<TJsonValue>& colors = record.Member("colors")->Items;
        for (std::size_t i = 0; i < 4; ++i) expected.push_back(i < colors.size() ? std::stoi(colors[i].Text) : -1);
    }
    ASSERT_EQ(expected.size(), 7u * 5u);
    const DumpRun pawn = Dump(dir, {"--vehicles", "--format", "pawn", path});
    EXPECT_EQ(pawn.Status, 0);
    const std::vector<std::int32_t> cells = CompileTable(dir, pawn.Out, "VehicleColourCombos");
    // A two-dimensional array: one cell per row to its data, then the rows.
    const std::size_t rows = expected.size() / 5;
    ASSERT_EQ(cells.size(), rows + expected.size());
    EXPECT_EQ(std::vector<std::int32_t>(cells.begin() + static_cast<std::ptrdiff_t>(rows), cells.end()), expected);
}
#else
TEST(ScriptTools, ThePawnIncludeCompilesWithoutWarningsToTheJsonValues)
{
    GTEST_SKIP() << "no Pawn compiler: no local copy of its sources (QUORVELS_PAWN_SOURCE) and no download "
                    "(QUORVELS_PAWN_DOWNLOAD)";
}
#endif

#if defined(QUORVELS_LUA)
TEST(ScriptTools, TheLuaTableLoadsInLua51AsTheJsonValues)
{
    // Each entry as "number #rrggbb" or "number false", then the number of keys.
    constexpr const char* Reader = R"(local t = dofile(arg[1])
local count = 0
for _ in pairs(t) do count = count + 1 end
for i = 0, count - 1 do
  local v = t[i]
  if v == false then print(i .. " false")
  else
    assert(#v == 3, "three components")
    for c = 1, 3 do assert(v[c] >= 0 and v[c] <= 255 and v[c] % 1 == 0, "a component 0-255") end
    print(string.format("%d #%02x%02x%02x", i, v[1], v[2], v[3]))
  end
end
print("keys " .. count)
)";
    for (const TFixture& fixture : Fixtures()) {
        TempDir dir;
        const auto [json, lua] = JsonAndScript(dir, fixture, "lua");
        std::string expected;
        std::size_t count = 0;
        const TJsonValue document = ReadJson(json);
        for (const TJsonValue& row : document.Member("colors")->Items) {
            const TJsonValue& hex = *row.Member("hex");
            expected += std::to_string(count++) + (hex.Kind == TJsonValue::TKind::Null ? " false" : " " + hex.Text) + "\n";
        }
        expected += "keys " + std::to_string(count) + "\n";
        const auto table = dir.Write("colors.lua", lua.Out);
        const auto reader = dir.Write("read.lua", Reader);
        const TProgramRun loaded = RunProgram(QUORVELS_LUA, {Utf8(reader), Utf8(table)}, dir.Path);
        EXPECT_EQ(loaded.Err, "") << fixture.Label;
        EXPECT_EQ(loaded.Status, 0) << fixture.Label;
        EXPECT_EQ(loaded.Out, expected) << fixture.Label;
    }
}
#else
TEST(ScriptTools, TheLuaTableLoadsInLua51AsTheJsonValues)
{
    GTEST_SKIP() << "no lua5.1 (scripts/install-deps.sh installs it)";
}
#endif

TEST(ScriptTools, TheIdeBesideTheFileInAnyCaseGivesTheModels)
{
    TempDir dir;
    const std::string path = Utf8(dir.Write("quorvels.dat", GermanFile));
    dir.Write("Vehicles.IDE", GermanIde);
    const std::string ide = Utf8(dir.Path / "Vehicles.IDE");
    const std::string misfits = "quorvels-dump: " + ide + ": Warnung: 3 Zeilen des Abschnitts "
                                "cars passen nicht und werden übersprungen (die erste: Zeile 8, keine Modellnummer)\n";
    const DumpRun mta = Dump(dir, {"--vehicles", "--format", "mta", path});
    EXPECT_EQ(mta.Status, 0);
    EXPECT_EQ(mta.Out, "# Fahrzeugfarben aus " + path + " und " + ide + "\n"
                       "# landstal\n400 4 1\n400 123 1\n"
                       "# Bravura\n401 41 41\n"
                       "# buffalo\n402 10 10\n402 0 8\n"
                       "# linerun\n403 1 2 3 4\n403 5 6 7 8\n");
    EXPECT_EQ(mta.Err, misfits + path + ":15: Warnung: Fahrzeug nosuch steht nicht in vehicles.ide\n");

    const DumpRun check = Dump(dir, {"--check", path});
    EXPECT_EQ(check.Status, 0);
    EXPECT_NE(check.Out.find(path + ":15: Warnung: Fahrzeug nosuch steht nicht in vehicles.ide\n"), std::string::npos)
        << check.Out;
    EXPECT_EQ(check.Out.find("landstal steht nicht"), std::string::npos) << check.Out;
    EXPECT_EQ(check.Err, misfits);

    // json gains the model, tsv stays as it was.
    const DumpRun json = Dump(dir, {"--vehicles", "--format=json", path});
    EXPECT_NE(json.Out.find("{\"vehicle\": \"nosuch\", \"model\": null, \"section\""), std::string::npos);
    EXPECT_NE(json.Out.find("{\"vehicle\": \"Bravura\", \"model\": 401, \"section\""), std::string::npos);
    const DumpRun tsv = Dump(dir, {"--vehicles", path});
    EXPECT_EQ(tsv.Out.find("401"), std::string::npos);
    EXPECT_EQ(tsv.Err, "");
}

TEST(ScriptTools, AnIdeThatCannotBeUsedStopsBeforeAnyOutput)
{
    TempDir dir;
    const std::string path = Utf8(dir.Write("quorvels.dat", GermanFile));
    const std::string folder = Utf8(dir.Path);
    const struct {
        std::vector<std::string> Args;
        std::string Err;
    } cases[] = {
        {{"--vehicles", "--format", "mta", path}, "quorvels-dump: keine vehicles.ide gefunden (--ide DATEI)\n"},
        {{"--vehicles", "--format", "pawn", "-"}, "quorvels-dump: keine vehicles.ide gefunden (--ide DATEI)\n"},
        {{"--vehicles", "--format", "mta", "--ide", Utf8(dir.Path / "none.ide"), path},
         "quorvels-dump: " + Utf8(dir.Path / "none.ide") + ": nicht gefunden\n"},
        {{"--vehicles", "--format", "json", "--ide", folder, path}, "quorvels-dump: " + folder + ": ist ein Ordner\n"},
        {{"--check", "--ide", folder, path}, "quorvels-dump: " + folder + ": ist ein Ordner\n"},
    };
    for (const auto& c : cases) {
        const DumpRun run = Dump(dir, c.Args);
        EXPECT_EQ(run.Status, 2) << testing::PrintToString(c.Args);
        EXPECT_EQ(run.Out, "") << testing::PrintToString(c.Args);
        EXPECT_EQ(run.Err, c.Err) << testing::PrintToString(c.Args);
    }
}

} // namespace
