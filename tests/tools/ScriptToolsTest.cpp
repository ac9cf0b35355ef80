// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The scripters' formats read back by the scripters' own tools, on
// real-looking files (Cyrillic and German comments, a broken line, more than
// 256 colours, vehicles and their vehicles.ide): the Pawn include compiled by
// the Pawn compiler SA-MP and open.mp use, with no error and no warning, its
// compiled tables equal to the json format's values; the Lua table loaded by
// Lua 5.1 (MTA's), equal to them too, also beyond Lua 5.1's constants; the
// vehiclecolors.conf read by MTA's reading rules, on hostile names and paths.
// Then the vehicles.ide as the tool finds and reads it, and what it does with
// one it cannot use.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "DumpRun.h"
#include "StrictJson.h"

namespace {

using Quorvels::Fuzz::TJsonValue;

// The longest line MTA's vehiclecolors.conf reader takes whole, its "\n" among them.
constexpr std::size_t MaxMtaLine = 255;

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

// The readings a script table is checked in: San Andreas's, its default, and the file's.
[[maybe_unused]] constexpr const char* ScriptReadings[] = {"sa", "file"};

// The json format's and `format`'s output for the fixture in reading `game`
// (the script's default for "sa"), which end alike.
[[maybe_unused]] std::pair<DumpRun, DumpRun> JsonAndScript(const TempDir& dir, const TFixture& fixture, const std::string& format,
                                                           const std::string& game)
{
    const std::string path = Utf8(dir.Write("quorvels.dat", fixture.File));
    DumpRun json = Dump(dir, {"--game", game, "--format", "json", path});
    DumpRun script = game == "sa" ? Dump(dir, {"--format", format, path}) : Dump(dir, {"--game", game, "--format", format, path});
    EXPECT_EQ(script.Status, json.Status) << fixture.Label << " " << game;
    EXPECT_EQ(script.Err, json.Err) << fixture.Label << " " << game;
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
    for (const TFixture& fixture : Fixtures())
        for (const std::string game : ScriptReadings) {
        TempDir dir;
        const auto [json, pawn] = JsonAndScript(dir, fixture, "pawn", game);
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
    for (const std::string game : ScriptReadings) {
    TempDir dir;
    const std::string path = Utf8(dir.Write("quorvels.dat", GermanFile));
    dir.Write("vehicles.ide", GermanIde);
    const DumpRun json = Dump(dir, {"--vehicles", "--game", game, "--format", "json", path});
    // The game does not know "nosuch": it would crash, which is an error there.
    ASSERT_EQ(json.Status, game == "sa" ? 1 : 0);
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
    const DumpRun pawn = game == "sa" ? Dump(dir, {"--vehicles", "--format", "pawn", path})
                                      : Dump(dir, {"--vehicles", "--game", game, "--format", "pawn", path});
    EXPECT_EQ(pawn.Status, json.Status);
    const std::vector<std::int32_t> cells = CompileTable(dir, pawn.Out, "VehicleColourCombos");
    // A two-dimensional array: one cell per row to its data, then the rows.
    const std::size_t rows = expected.size() / 5;
    ASSERT_EQ(cells.size(), rows + expected.size());
    EXPECT_EQ(std::vector<std::int32_t>(cells.begin() + static_cast<std::ptrdiff_t>(rows), cells.end()), expected);
    }
}

// Pawn has no empty array: what a table without colours or combinations
// writes still compiles, to one entry that stands for nothing.
TEST(ScriptTools, EmptyPawnTablesCompile)
{
    TempDir dir;
    const std::string path = Utf8(dir.Write("quorvels.dat", "col\nend\ncar\nnosuch 1,2\nend\n"));
    dir.Write("vehicles.ide", "cars\n400, landstal\nend\n");
    const DumpRun colors = Dump(dir, {"--format", "pawn", path});
    EXPECT_EQ(colors.Status, 0);
    EXPECT_EQ(CompileTable(dir, colors.Out, "VehicleColoursTableRGBA"), std::vector<std::int32_t>{0});
    const DumpRun vehicles = Dump(dir, {"--vehicles", "--format", "pawn", path});
    // San Andreas does not know "nosuch" and would crash on loading it.
    EXPECT_EQ(vehicles.Status, 1);
    const std::vector<std::int32_t> cells = CompileTable(dir, vehicles.Out, "VehicleColourCombos");
    // The row's offset cell, then model -1, which no vehicle has.
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(std::vector<std::int32_t>(cells.begin() + 1, cells.end()), std::vector<std::int32_t>(5, -1));
}
#else
TEST(ScriptTools, ThePawnIncludeCompilesWithoutWarningsToTheJsonValues)
{
    GTEST_SKIP() << "no Pawn compiler: no local copy of its sources (QUORVELS_PAWN_SOURCE) and no download "
                    "(QUORVELS_PAWN_DOWNLOAD)";
}
#endif

#if defined(QUORVELS_LUA)
// Loads the fixture's lua format with Lua 5.1 and expects the json format's
// values, key by key; returns how many json has.
std::size_t ExpectLuaLoadsTheJsonValues(const TFixture& fixture, const std::string& game)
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
    TempDir dir;
    const auto [json, lua] = JsonAndScript(dir, fixture, "lua", game);
    // Each row's "hex" as the json has it: a table of 300,000 rows read into
    // a document would take half a gigabyte. Inside a string every quote is
    // escaped, so the key is found only where it is one.
    std::string expected;
    std::size_t count = 0;
    const std::string_view key = "\"hex\": ";
    for (std::size_t at = json.Out.find(key); at != std::string::npos; at = json.Out.find(key, at)) {
        at += key.size();
        const bool none = json.Out.compare(at, 4, "null") == 0;
        expected += std::to_string(count++) + (none ? " false" : " " + json.Out.substr(at + 1, 7)) + "\n";
    }
    expected += "keys " + std::to_string(count) + "\n";
    const auto table = dir.Write("colors.lua", lua.Out);
    const auto reader = dir.Write("read.lua", Reader);
    const TProgramRun loaded = RunProgram(QUORVELS_LUA, {Utf8(reader), Utf8(table)}, dir.Path);
    EXPECT_EQ(loaded.Err, "") << fixture.Label;
    EXPECT_EQ(loaded.Status, 0) << fixture.Label;
    EXPECT_EQ(loaded.Out, expected) << fixture.Label;
    return count;
}

TEST(ScriptTools, TheLuaTableLoadsInLua51AsTheJsonValues)
{
    for (const TFixture& fixture : Fixtures())
        for (const std::string game : ScriptReadings) (void)ExpectLuaLoadsTheJsonValues(fixture, game);
}

// A Lua 5.1 function holds at most 2^18 - 1 constants, and each "[n] =" key
// is one: the largest table written with keys, and the smallest and a larger
// one written without. Each ends in a row without a swatch.
TEST(ScriptTools, ATableOverLua51sConstantLimitStillLoads)
{
    for (const std::size_t rows : {std::size_t{262143}, std::size_t{262144}, std::size_t{300000}}) {
        std::string file = "col\n";
        for (std::size_t i = 0; i + 1 < rows; ++i)
            file += std::to_string(i % 256) + "," + std::to_string(i / 256 % 256) + "," + std::to_string(i * 7 % 256)
                    + (i % 3 == 0 ? " # c" + std::to_string(i) + "\n" : " #\n");
        file += "1,2,x # kein Farbfeld\n";
        const std::string label = std::to_string(rows) + " rows";
        for (const std::string game : ScriptReadings) EXPECT_EQ(ExpectLuaLoadsTheJsonValues({label.c_str(), file, ""}, game), rows);
    }
}
#else
TEST(ScriptTools, TheLuaTableLoadsInLua51AsTheJsonValues)
{
    GTEST_SKIP() << "no lua5.1 (scripts/install-deps.sh installs it)";
}
#endif

// A combination as MTA keeps it: the model and four colour bytes.
struct TMtaCombination {
    int Model = 0;
    std::array<unsigned char, 4> Colors{};
    bool operator==(const TMtaCombination&) const = default;
};

void PrintTo(const TMtaCombination& c, std::ostream* out)
{
    *out << c.Model << ' ' << int{c.Colors[0]} << ' ' << int{c.Colors[1]} << ' ' << int{c.Colors[2]} << ' '
         << int{c.Colors[3]};
}

// vehiclecolors.conf read by MTA's rules: fgets into 256 bytes while !feof
// (so once more after the last line, with the buffer as that line and strtok
// left it), a line whose first byte is "#" skipped, strtok on blanks: the
// model, then up to four colours, each kept as a byte.
std::vector<TMtaCombination> ReadAsMta(const std::filesystem::path& conf)
{
    std::vector<TMtaCombination> read;
#if defined(_WIN32)
    std::FILE* file = _wfopen(conf.c_str(), L"r");
#else
    std::FILE* file = std::fopen(conf.c_str(), "r");
#endif
    if (file == nullptr) {
        ADD_FAILURE() << "cannot open " << Utf8(conf);
        return read;
    }
    char line[256] = {};
    while (!std::feof(file)) {
        // Its result is not looked at, as MTA does not.
        const char* got = std::fgets(line, sizeof line, file);
        static_cast<void>(got);
        if (line[0] == '#') continue;
        const char* token = std::strtok(line, " ");
        if (token == nullptr) continue;
        TMtaCombination combination{std::atoi(token)};
        for (unsigned char& color : combination.Colors) {
            token = std::strtok(nullptr, " ");
            if (token == nullptr) break;
            color = static_cast<unsigned char>(std::atoi(token));
        }
        read.push_back(combination);
    }
    std::fclose(file);
    return read;
}

// The combinations json gives models for, as MTA should keep them: each
// colour number's byte, 0 for the colours a car line lacks.
std::vector<TMtaCombination> JsonCombinations(const DumpRun& json)
{
    std::vector<TMtaCombination> combinations;
    const TJsonValue document = ReadJson(json);
    for (const TJsonValue& record : document.Member("vehicles")->Items) {
        const TJsonValue& model = *record.Member("model");
        if (model.Kind == TJsonValue::TKind::Null) continue;
        TMtaCombination combination{std::stoi(model.Text)};
        const std::vector<TJsonValue>& colors = record.Member("colors")->Items;
        for (std::size_t i = 0; i < colors.size() && i < 4; ++i)
            combination.Colors[i] = static_cast<unsigned char>(std::stoul(colors[i].Text) & 0xFFu);
        combinations.push_back(combination);
    }
    return combinations;
}

// Vehicles with names of every length around MTA's 255 bytes, each ending in
// digits MTA would take for a model where a cut line went on; long names of
// several bytes a character, a control character, and colour numbers over 255.
// Models 400 on.
std::pair<std::string, std::string> HostileVehicles()
{
    std::vector<std::string> names;
    for (std::size_t length = 248; length <= 260; ++length)
        names.push_back(std::string(length - 3, static_cast<char>('A' + length - 248)) + "411");
    // Windows-1252: "ä" becomes two bytes of UTF-8, "…" three.
    names.push_back(std::string(130, '\xE4') + "12");
    names.push_back(std::string(90, '\x85') + "77");
    names.push_back("steuer\x7F" "560");
    names.push_back("bw_kart");
    std::string vehicles = "car\n";
    std::string ide = "cars\n";
    for (std::size_t i = 0; i < names.size(); ++i) {
        vehicles += names[i] + (i % 2 == 0 ? " 260,261\n" : " 1,2, 3,4\n");
        ide += std::to_string(400 + i) + ", " + names[i] + "\n";
    }
    vehicles += "end\ncar4\nbuffalo 256,300,2147483647,255, 0,1,2,3\nend\n";
    ide += "7000, buffalo\nend\n";
    return {vehicles, ide};
}

TEST(ScriptTools, MtasReaderReadsTheMtaFormatAsItsCombinations)
{
    const auto [vehicles, ide] = HostileVehicles();
    const std::string colors = "col\n0,0,0\n255,255,255\nend\n";
    // The heading names both files: folders whose names MTA would read as
    // combinations where a cut line went on, long ones, several bytes a character.
    const std::string hostile = "560 126 126 x";
    const std::string longer = std::string(60, 'o') + " 560 126 126";
    const struct {
        const char* Label;
        std::string Folder;    // of the colour file
        std::string IdeFolder; // "" for beside it
    } cases[] = {
        {"short paths", "", ""},
        {"a long folder beside", longer + "/" + hostile, ""},
        {"--ide in another long folder", hostile, longer + "/" + longer},
        {"folders of several bytes a character", "Ünterordner/ÄÖÜ äöü ßÄÖÜ äöü ß ÄÖÜ äöü ß ÄÖÜ äöü ß ÄÖÜ äöü ß",
         "ÄÖÜ äöü ß ÄÖÜ äöü ß ÄÖÜ äöü ß ÄÖÜ äöü ß ÄÖÜ äöü ßÄÖÜ äöü ß ÄÖÜ äöü ß ÄÖÜ äöü ß ÄÖÜ äöü ß ÄÖÜ äöü ß"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        // The folders' names are UTF-8 on every system.
        const auto write = [&](const std::string& folder, const char* name, const std::string& bytes) {
            const std::filesystem::path inside =
                dir.Path / std::filesystem::path(std::u8string(folder.begin(), folder.end()));
            std::filesystem::create_directories(inside);
            std::ofstream(inside / name, std::ios::binary) << bytes;
            return Utf8(inside / name);
        };
        const std::string path = write(c.Folder, "quorvels.dat", colors + vehicles);
        std::vector<std::string> ideArgs;
        if (c.IdeFolder.empty())
            write(c.Folder, "vehicles.ide", ide);
        else
            ideArgs = {"--ide", write(c.IdeFolder, "vehicles.ide", ide)};
        const auto run = [&](const std::string& format) {
            // The file's reading in both: json's default, and what MTA's reader is checked on.
            std::vector<std::string> args = {"--vehicles", "--game", "file", "--format", format};
            args.insert(args.end(), ideArgs.begin(), ideArgs.end());
            args.push_back(path);
            return Dump(dir, args);
        };
        const DumpRun json = run("json");
        const DumpRun mta = run("mta");
        ASSERT_EQ(mta.Status, 0) << c.Label << mta.Err;
        // The IDE lists every vehicle.
        EXPECT_EQ(mta.Err.find("steht nicht in vehicles.ide"), std::string::npos) << c.Label << mta.Err;
        const std::vector<TMtaCombination> expected = JsonCombinations(json);
        EXPECT_EQ(ReadAsMta(dir.Write("vehiclecolors.conf", mta.Out)), expected) << c.Label << "\n" << mta.Out;
        for (std::size_t at = 0; at < mta.Out.size();) {
            const std::size_t end = mta.Out.find('\n', at);
            ASSERT_NE(end, std::string::npos) << c.Label;
            EXPECT_LE(end + 1 - at, MaxMtaLine) << c.Label << ": " << mta.Out.substr(at, end - at);
            at = end + 1;
        }
        // Each number over 255, with the byte MTA keeps.
        EXPECT_NE(mta.Err.find(path + ":22: Warnung: Fahrzeug bw_kart nutzt Farbe 261, gelesen als Byte 5\n"),
                  std::string::npos) << mta.Err;
        EXPECT_NE(mta.Err.find(path + ":25: Warnung: Fahrzeug buffalo nutzt Farbe 300, gelesen als Byte 44\n"),
                  std::string::npos) << mta.Err;
    }
}

TEST(ScriptTools, TheIdeBesideTheFileInAnyCaseGivesTheModels)
{
    TempDir dir;
    const std::string path = Utf8(dir.Write("quorvels.dat", GermanFile));
    dir.Write("Vehicles.IDE", GermanIde);
    const std::string ide = Utf8(dir.Path / "Vehicles.IDE");
    const std::string misfits = "quorvels-dump: " + ide + ": Warnung: 3 Zeilen des Abschnitts "
                                "cars passen nicht und werden übersprungen (die erste: Zeile 8, keine Modellnummer)\n";
    // The file's reading; the game's is GameTools'.
    const DumpRun mta = Dump(dir, {"--vehicles", "--game", "file", "--format", "mta", path});
    EXPECT_EQ(mta.Status, 0);
    EXPECT_EQ(mta.Out, "# Fahrzeugfarben aus " + path + " und " + ide + "\n"
                       "# landstal\n400 4 1\n400 123 1\n"
                       "# Bravura\n401 41 41\n"
                       "# buffalo\n402 10 10\n402 0 8\n"
                       "# linerun\n403 1 2 3 4\n403 5 6 7 8\n# Ende\n");
    EXPECT_EQ(mta.Err, misfits + path + ":15: Warnung: Fahrzeug nosuch steht nicht in vehicles.ide\n");

    const DumpRun check = Dump(dir, {"--check", "--game", "file", path});
    EXPECT_EQ(check.Status, 0);
    EXPECT_NE(check.Out.find(path + ":15: Warnung: Fahrzeug nosuch steht nicht in vehicles.ide\n"), std::string::npos)
        << check.Out;
    EXPECT_EQ(check.Out.find("landstal steht nicht"), std::string::npos) << check.Out;
    EXPECT_EQ(check.Err, misfits);

    // json gains the model, tsv stays as it was.
    const DumpRun json = Dump(dir, {"--vehicles", "--format=json", path});
    EXPECT_NE(json.Out.find("{\"vehicle\": \"nosuch\", \"model\": null, \"section\""), std::string::npos);
    EXPECT_NE(json.Out.find("{\"vehicle\": \"Bravura\", \"model\": 401, \"section\""), std::string::npos);
    // Its records are those without an IDE but for the model: the same colours and hex codes.
    TempDir plain;
    const std::string plainPath = Utf8(plain.Write("quorvels.dat", GermanFile));
    const DumpRun noModels = Dump(plain, {"--vehicles", "--format=json", plainPath});
    std::string withoutModels = json.Out;
    for (std::size_t at; (at = withoutModels.find("\"model\": ")) != std::string::npos;)
        withoutModels.erase(at, withoutModels.find(", ", at) + 2 - at);
    // json writes the paths escaped (the backslashes of Windows paths).
    withoutModels.replace(withoutModels.find(JsonPath(path)), JsonPath(path).size(), JsonPath(plainPath));
    EXPECT_NE(noModels.Out.find("\"hex\": [\"#"), std::string::npos) << noModels.Out;
    EXPECT_EQ(withoutModels, noModels.Out);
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
