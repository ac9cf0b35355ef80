// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// quorvels-dump --vehicles: exact output in each format, each format read back
// by Python's own csv and json readers, the arguments, and the check's
// vehicle findings.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DumpRun.h"

namespace {

// Colour 1 does not convert; colour 3 and 227 do not exist. The name "käfer"
// is Windows-1252, as is the comment of colour 2, behind the line the load
// stops at: the whole colour section decides the code page. One name holds a
// quote.
const std::string VehicleFile = "col\r\n"
                                "100,100,100\t# 0 grau\r\n"
                                "1,2,x\t# 1 kaputt\r\n"
                                "255,0,16\t# 2 rot f\xFCr Autos\r\n"
                                "end\r\n"
                                "car\r\n"
                                "admiral, 0,0, 2,0\r\n"
                                "\tmoonbeam 227,2\t# zu hoch\r\n"
                                "bad 1,x\r\n"
                                "k\xE4" "fer 1,3\r\n"
                                "end\r\n"
                                "car4\r\n"
                                "say\"q 0,1,2,0\r\n"
                                "end\r\n";

const char* const ExpectedTsv = "admiral\tcar\t7\t1\t0,0\t#646464,#646464\n"
                                "admiral\tcar\t7\t2\t2,0\t#ff0010,#646464\n"
                                "moonbeam\tcar\t8\t1\t227,2\t,#ff0010\n"
                                "k\xE4" "fer\tcar\t10\t1\t1,3\t,\n"
                                "say\"q\tcar4\t13\t1\t0,1,2,0\t#646464,,#ff0010,#646464\n";

// Has a header and CRLF line ends, and its text is UTF-8. Fields that contain commas are quoted,
// and the quote inside a name is doubled, so say"q becomes "say""q".
const char* const ExpectedCsv = "vehicle,section,line,combination,colors,hex\r\n"
                                "admiral,car,7,1,\"0,0\",\"#646464,#646464\"\r\n"
                                "admiral,car,7,2,\"2,0\",\"#ff0010,#646464\"\r\n"
                                "moonbeam,car,8,1,\"227,2\",\",#ff0010\"\r\n"
                                "käfer,car,10,1,\"1,3\",\",\"\r\n"
                                "\"say\"\"q\",car4,13,1,\"0,1,2,0\",\"#646464,,#ff0010,#646464\"\r\n";

// The @ marks the place of the file's path, which is known only once the temporary folder exists.
// Colours and swatches are arrays of equal length, with null where the other formats leave a place
// empty.
const char* const ExpectedJson =
    "{\n  \"file\": \"@\",\n  \"encoding\": \"windows-1252\",\n  \"vehicles\": [\n"
    "    {\"vehicle\": \"admiral\", \"section\": \"car\", \"line\": 7, \"combination\": 1, \"colors\": [0, 0], "
    "\"hex\": [\"#646464\", \"#646464\"]},\n"
    "    {\"vehicle\": \"admiral\", \"section\": \"car\", \"line\": 7, \"combination\": 2, \"colors\": [2, 0], "
    "\"hex\": [\"#ff0010\", \"#646464\"]},\n"
    "    {\"vehicle\": \"moonbeam\", \"section\": \"car\", \"line\": 8, \"combination\": 1, \"colors\": [227, 2], "
    "\"hex\": [null, \"#ff0010\"]},\n"
    "    {\"vehicle\": \"käfer\", \"section\": \"car\", \"line\": 10, \"combination\": 1, \"colors\": [1, 3], "
    "\"hex\": [null, null]},\n"
    "    {\"vehicle\": \"say\\\"q\", \"section\": \"car4\", \"line\": 13, \"combination\": 1, \"colors\": [0, 1, 2, 0], "
    "\"hex\": [\"#646464\", null, \"#ff0010\", \"#646464\"]}\n"
    "  ]\n}\n";

// Fills a copy of an expected JSON text with the path in its escaped form. Only the first @ is
// replaced, so an @ within the path itself does no harm, and a text without one comes back
// unchanged.
std::string WithPath(std::string text, const std::string& path)
{
    const std::string json = JsonPath(path);
    const std::size_t at = text.find('@');
    if (at != std::string::npos) text.replace(at, 1, json);
    return text;
}

// The call without `--format` has to equal the one with tsv, which fixes tsv as the default.
TEST(DumpVehicles, PrintsEveryCombinationInEachFormat)
{
    TempDir dir;
    const std::string path = dir.Write("vehicles.dat", VehicleFile).string();
    const struct {
        std::vector<std::string> Args;
        std::string Out;
    } cases[] = {
        {{"--vehicles", path}, ExpectedTsv},
        {{"--vehicles", "--format", "tsv", path}, ExpectedTsv},
        {{"--vehicles", "--format", "csv", path}, ExpectedCsv},
        {{"--vehicles", "--format", "json", path}, WithPath(ExpectedJson, path)},
    };
    for (const auto& c : cases) {
        const DumpRun run = Dump(dir, c.Args);
        // The status is 0 and standard error stays empty although the colour 1,2,x does not
        // convert: in this mode a broken colour only costs its swatch.
        EXPECT_EQ(run.Status, 0) << testing::PrintToString(c.Args);
        EXPECT_EQ(run.Out, c.Out) << testing::PrintToString(c.Args);
        EXPECT_EQ(run.Err, "") << testing::PrintToString(c.Args);
    }
}

TEST(DumpVehicles, EmptyAndInvalidFiles)
{
    TempDir dir;
    // Has colours but no vehicle section. That is no error: tsv prints nothing, csv its header
    // alone and JSON an empty list.
    const std::string none = dir.Write("none.dat", "col\n1,2,3#a\nend\n").string();
    // Has no colour section at all. The vehicle is still listed, with both swatches empty, but the
    // status is 1 and the load message appears.
    const std::string noColors = dir.Write("nocolors.dat", "car\nx 0,0\n").string();
    // The first colour line lacks a value but still takes number 0, so 4,5,6 is colour 1 and the
    // vehicle's 1,1 gives #040506 twice. Skipping the broken line would shift every later colour
    // by one.
    const std::string brokenColors = dir.Write("broken.dat", "col\n1,2#a\n4,5,6#b\nend\ncar\nx 1,1\n").string();
    const struct {
        std::vector<std::string> Args;
        int Status;
        std::string Out;
        std::string Err;
    } cases[] = {
        {{"--vehicles", none}, 0, "", ""},
        {{"--vehicles", "--format", "csv", none}, 0, "vehicle,section,line,combination,colors,hex\r\n", ""},
        {{"--vehicles", "--format", "json", none}, 0,
         WithPath("{\n  \"file\": \"@\",\n  \"encoding\": \"UTF-8\",\n  \"vehicles\": []\n}\n", none), ""},
        {{"--vehicles", noColors}, 1, "x\tcar\t2\t1\t0,0\t,\n", "Keine gültige quorvels.dat !\n"},
        // A colour line that stops the load still has its number here.
        {{"--vehicles", brokenColors}, 0, "x\tcar\t6\t1\t1,1\t#040506,#040506\n", ""},
        {{"--vehicles", (dir.Path / "missing.dat").string()}, 2, "",
         "quorvels-dump: " + (dir.Path / "missing.dat").string() + ": nicht gefunden\n"},
    };
    for (const auto& c : cases) {
        const DumpRun run = Dump(dir, c.Args);
        // The last argument is the path, and its file name tells the cases apart in a failure
        // message.
        EXPECT_EQ(run.Status, c.Status) << c.Args.back();
        EXPECT_EQ(run.Out, c.Out) << c.Args.back();
        EXPECT_EQ(run.Err, c.Err) << c.Args.back();
    }
}

// The names are decoded in the code page the comments are: a load that stops
// at a line decides it on the rows it kept, not on the section's later lines.
TEST(DumpVehicles, NamesAreDecodedAsTheComments)
{
    TempDir dir;
    const std::string path = dir.Write("stopped.dat", "col\r\n"
                                                      "0,0,x\t# kaputt\r\n"
                                                      "1,1,1\t# \xCA\xF0\xE0\xF1\xED\xFB\xE9 \xF6\xE2\xE5\xF2 \xE8 \xE3\xEE\xEB\xF3\xE1\xEE\xE9\r\n"
                                                      "end\r\n"
                                                      "car\r\n"
                                                      "\xC2\xEE\xEB\xE3\xE0 0,1\r\n"
                                                      "end\r\n")
                                 .string();
    const DumpRun colours = Dump(dir, {"--format", "json", path});
    const DumpRun vehicles = Dump(dir, {"--vehicles", "--format", "json", path});
    const DumpRun names = Dump(dir, {"--vehicles", "--format", "csv", path});
    // The same file gives status 1 as a colour dump and 0 as a vehicle list, because only the
    // colour dump treats the broken line as a failed load.
    ASSERT_EQ(colours.Status, 1);
    ASSERT_EQ(vehicles.Status, 0);
    // Cuts out the encoding entry from its key up to the next comma, or gives an empty string if
    // the key is missing. Two empty strings would compare equal, which is why the colour dump's
    // entry is checked against a fixed value first.
    const auto encoding = [](const std::string& json) {
        const std::size_t at = json.find("\"encoding\": ");
        return at == std::string::npos ? std::string() : json.substr(at, json.find(',', at) - at);
    };
    // The comment behind the line the load stops at decides too.
    EXPECT_EQ(encoding(colours.Out), "\"encoding\": \"windows-1251\"");
    EXPECT_EQ(encoding(vehicles.Out), encoding(colours.Out));
    // The five name bytes decode to the five Cyrillic letters written here as escapes. Colour 0 is
    // the broken line and leaves an empty place, colour 1 is 1,1,1 and gives #010101.
    EXPECT_EQ(names.Out, "vehicle,section,line,combination,colors,hex\r\n"
                         "\u0412\u043E\u043B\u0433\u0430,car,6,1,\"0,1\",\",#010101\"\r\n");
}

// A Windows-1251 file whose first colour line is ASCII and whose colour
// section breaks at its second line, the Cyrillic comments behind the break:
// the check, the colour dump and every vehicle format name the vehicle alike.
TEST(DumpVehicles, EveryOutputDecodesInTheOneCodePageOfTheFile)
{
    TempDir dir;
    // Kept as raw bytes because the tsv output below has to return exactly these, while the other
    // outputs show the decoded name.
    const std::string beetle = "\xC6\xF3\xEA"; // Жук
    const std::string path = dir.Write("zhuk.dat", "col\r\n"
                                                   "1,2,3 # ok\r\n"
                                                   "x,0,0\r\n"
                                                   "4,5,6 # \xD7\xE5\xF0\xED\xFB\xE9 \xE1\xE5\xEB\xFB\xE9 \xEA\xF0\xE0\xF1\xED\xFB\xE9\r\n"
                                                   "7,8,9 # \xF1\xE8\xED\xE8\xE9 \xF2\xE5\xEC\xED\xEE-\xEA\xF0\xE0\xF1\xED\xFB\xE9\r\n"
                                                   "end\r\n"
                                                   "car\r\n"
                                                       + beetle + ", 1,2\r\n" + beetle + ", 1,2\r\n"
                                                   "end\r\n")
                                 .string();
    const DumpRun check = Dump(dir, {"--check", "--game", "file", path});
    EXPECT_EQ(check.Status, 1);
    EXPECT_EQ(check.Out, path + ":3: Fehler: Keine gültige quorvels.dat !\n" + path
                             + ":9: Warnung: Fahrzeug Жук steht schon in Zeile 8\n");
    // Colour 1 is the broken line and therefore null; colour 2 is 4,5,6, because the broken line
    // keeps its number. Both vehicle entries share this ending.
    const std::string hex = "\"hex\": [null, \"#040506\"]}";
    const DumpRun json = Dump(dir, {"--vehicles", "--format", "json", path});
    EXPECT_EQ(json.Out, "{\n  \"file\": \"" + JsonPath(path) + "\",\n  \"encoding\": \"windows-1251\",\n  \"vehicles\": [\n"
                        "    {\"vehicle\": \"Жук\", \"section\": \"car\", \"line\": 8, \"combination\": 1, \"colors\": [1, 2], "
                            + hex + ",\n"
                        "    {\"vehicle\": \"Жук\", \"section\": \"car\", \"line\": 9, \"combination\": 1, \"colors\": [1, 2], "
                            + hex + "\n  ]\n}\n");
    const DumpRun csv = Dump(dir, {"--vehicles", "--format", "csv", path});
    EXPECT_EQ(csv.Out, "vehicle,section,line,combination,colors,hex\r\n"
                       "Жук,car,8,1,\"1,2\",\",#040506\"\r\n"
                       "Жук,car,9,1,\"1,2\",\",#040506\"\r\n");
    // tsv keeps the file's bytes, as the colour dump's tsv does.
    const DumpRun tsv = Dump(dir, {"--vehicles", path});
    EXPECT_EQ(tsv.Out, beetle + "\tcar\t8\t1\t1,2\t,#040506\n" + beetle + "\tcar\t9\t1\t1,2\t,#040506\n");
    const DumpRun colours = Dump(dir, {"--format", "json", path});
    EXPECT_NE(colours.Out.find("\"encoding\": \"windows-1251\""), std::string::npos) << colours.Out;
}

// Mistakes in the number of files or the mix of options are answered with the usage text, while a
// wrong format gets a single line that lists the valid ones.
TEST(DumpVehicles, WrongArgumentsAreRefused)
{
    TempDir dir;
    const std::string path = dir.Write("v.dat", "col\nend\n").string();
    const std::vector<std::vector<std::string>> cases = {
        {"--vehicles"},
        {"--vehicles", path, path},
        {"--vehicles", "--count", path},
    };
    for (const auto& args : cases) {
        const DumpRun run = Dump(dir, args);
        EXPECT_EQ(run.Status, 2) << testing::PrintToString(args);
        EXPECT_EQ(run.Out, "");
        EXPECT_NE(run.Err.find("Aufruf:"), std::string::npos) << run.Err;
    }
    // The formats there are for vehicles, gpl not among them.
    for (const auto& [args, format] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--vehicles", "--format", "gpl", path}, "gpl"}, {{"--vehicles", "--format", path}, path}}) {
        // In the second case `--format` takes the path as its value, so the path is what the
        // message quotes as the unknown format, and no complaint about a missing file follows.
        const DumpRun run = Dump(dir, args);
        EXPECT_EQ(run.Status, 2) << testing::PrintToString(args);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, "quorvels-dump: unbekanntes Format „" + format + "“ (tsv, csv, json, mta, pawn)\n");
    }
}

#if defined(QUORVELS_PYTHON)
// Python's csv and json modules read the output back; all three formats must
// give the same records. The script prints them one a line.
constexpr const char* ReadBack = R"(import csv, json, sys
tsv, csvfile, jsonfile = sys.argv[1:4]
def unescape(s):
    return s.encode('latin-1').decode('unicode_escape').encode('latin-1').decode('cp1252')
records = []
with open(tsv, 'rb') as f:
    for line in f.read().decode('latin-1').split('\n')[:-1]:
        v, s, l, c, colors, hexes = line.split('\t')
        records.append((unescape(v), s, int(l), int(c), [int(n) for n in colors.split(',')],
                        [h or None for h in hexes.split(',')]))
with open(csvfile, newline='', encoding='utf-8') as f:
    rows = list(csv.reader(f))
assert rows[0] == ['vehicle', 'section', 'line', 'combination', 'colors', 'hex'], rows[0]
fromcsv = [(v, s, int(l), int(c), [int(n) for n in colors.split(',')], [h or None for h in hexes.split(',')])
           for v, s, l, c, colors, hexes in rows[1:]]
with open(jsonfile, encoding='utf-8') as f:
    doc = json.load(f)
fromjson = [(r['vehicle'], r['section'], r['line'], r['combination'], r['colors'], r['hex']) for r in doc['vehicles']]
assert records == fromcsv, (records, fromcsv)
assert records == fromjson, (records, fromjson)
assert doc['encoding'] == 'windows-1252'
for r in records:
    print(json.dumps(r, ensure_ascii=True))
)";

// Checks the quoting and escaping with readers that do not share the tool's code. For tsv the
// script reads the bytes one to one as Latin-1, resolves the backslash escapes and only then
// decodes the names as Windows-1252; csv and JSON are read as UTF-8 directly.
TEST(DumpVehicles, EveryFormatReadsBackTheSame)
{
    TempDir dir;
    const std::string path = dir.Write("vehicles.dat", VehicleFile).string();
    std::vector<std::string> outputs;
    // The order matters: the script takes its three arguments as tsv, csv and JSON by position.
    for (const char* format : {"tsv", "csv", "json"}) {
        const DumpRun run = Dump(dir, {"--vehicles", "--format", format, path});
        // Stops at the first failure, because the script needs all three files.
        ASSERT_EQ(run.Status, 0) << format;
        outputs.push_back(dir.Write(std::string("out.") + format, run.Out).string());
    }
    const std::string script = dir.Write("readback.py", ReadBack).string();
    const TProgramRun python = RunProgram(QUORVELS_PYTHON, {script, outputs[0], outputs[1], outputs[2]}, dir.Path);
    // Comes before the status check, which ends the test: a failed assertion in the script then
    // shows its traceback here, with the records that differ.
    EXPECT_EQ(python.Err, "");
    ASSERT_EQ(python.Status, 0);
    EXPECT_EQ(python.Out, "[\"admiral\", \"car\", 7, 1, [0, 0], [\"#646464\", \"#646464\"]]\n"
                          "[\"admiral\", \"car\", 7, 2, [2, 0], [\"#ff0010\", \"#646464\"]]\n"
                          "[\"moonbeam\", \"car\", 8, 1, [227, 2], [null, \"#ff0010\"]]\n"
                          "[\"k\\u00e4fer\", \"car\", 10, 1, [1, 3], [null, null]]\n"
                          "[\"say\\\"q\", \"car4\", 13, 1, [0, 1, 2, 0], [\"#646464\", null, \"#ff0010\", \"#646464\"]]\n");
}
#endif

TEST(DumpCheckVehicles, ReportsVehicleFindingsAmongTheColourFindings)
{
    TempDir dir;
    const std::string path = dir.Write("check.dat", "col\r\n"
                                                    "1,2,3 # 0\r\n"
                                                    "300,2,3 # 1\r\n"
                                                    "end\r\n"
                                                    "car\r\n"
                                                    "toyz 0,1\r\n"
                                                    "moonbeam 2,227,227,2\r\n"
                                                    "toyz 1,1\r\n"
                                                    "bad 1,2,3\r\n"
                                                    "end\r\n")
                                 .string();
    const DumpRun run = Dump(dir, {"--check", "--game", "file", path});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, path + ":3: Warnung: Rotwert 300 liegt außerhalb von 0–255\n" + path
                           + ":7: Warnung: Fahrzeug moonbeam nutzt Farbe 2, die Tabelle hat die Farben 0–1\n" + path
                           + ":7: Warnung: Fahrzeug moonbeam nutzt Farbe 227, die Tabelle hat die Farben 0–1\n" + path
                           + ":8: Warnung: Fahrzeug toyz steht schon in Zeile 6\n" + path
                           + ":9: Fehler: Fahrzeug bad hat 3 Farbnummern, in car gehören je 2 zusammen\n");
    EXPECT_EQ(run.Err, "");

    // Warnings alone leave the status at 0.
    const std::string warned = dir.Write("warned.dat", "col\n1,2,3#a\nend\ncar\nx 5,0\n").string();
    const DumpRun warnedRun = Dump(dir, {"--check", "--game", "file", warned});
    EXPECT_EQ(warnedRun.Status, 0);
    // With a single colour in the table the text names that colour instead of a range such as 0–1.
    EXPECT_EQ(warnedRun.Out, warned + ":5: Warnung: Fahrzeug x nutzt Farbe 5, die Tabelle hat nur die Farbe 0\n");
}

TEST(DumpCheckVehicles, ALargeFilesVehicleFindingsComeInFileOrderToo)
{
    // Large enough that the vehicle sections are looked for beside the colour
    // section's check: findings before, among and behind its own.
    std::string bytes = "car\r\nbad 1,2,3\r\nend\r\ncol\r\n";
    for (int i = 0; i < 70000; ++i) bytes += i == 2 ? "1,2,x\r\n" : "7,8,9 # colour " + std::to_string(i) + "\r\n";
    bytes += "end\r\ncar\r\nmoonbeam 2,70000\r\nend\r\n";
    // Keeps the file above 1 MiB. If the generated lines ever get shorter, the test stops here
    // instead of quietly checking a small file.
    ASSERT_GT(bytes.size(), std::size_t{1} << 20);
    TempDir dir;
    const std::string path = dir.Write("large.dat", bytes).string();
    const DumpRun run = Dump(dir, {"--check", "--game", "file", path});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, path + ":2: Fehler: Fahrzeug bad hat 3 Farbnummern, in car gehören je 2 zusammen\n" + path
                           + ":7: Fehler: Keine gültige quorvels.dat !\n" + path
                           + ":70007: Warnung: Fahrzeug moonbeam nutzt Farbe 70000, die Tabelle hat die Farben 0–69999\n");
}

} // namespace
