// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The dump tool's formats: exact output on small files, and what a failed
// load leaves in each of them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DumpRun.h"
#include "TestSystem.h"

namespace {

// A file, and what the tool prints on standard error for it.
struct TFixture {
    // Also shows up in the gpl output's "Name:" line, so renaming a fixture changes expected
    // texts.
    const char* Name;
    // Built from a literal, so it ends at the first NUL byte.
    std::string Bytes;
    // The whole of standard error, the same for every format; empty when the load succeeds.
    std::string Err;
};

// Has to stay above the fixtures: they copy it while the file's globals are initialised, which
// happens in the order they are written.
const std::string InvalidErr = "Keine gültige quorvels.dat !\n";

// Row 1: red 256 spills into green, a tab and quotes in the comment; line 6 is
// invalid and stops the load.
const TFixture FailedLoad{"failed.dat",
                          "col\r\n0,0,0 # black\r\n\r\n# gap\r\n"
                          "256, 128,\t1\t#\tmixed\t\tcomment, \"q\"\r\n4,5\r\n6,7,8#c\r\n",
                          InvalidErr};
// Stops on a text that does not convert: the row keeps all its texts.
const TFixture NotInteger{"nonint.dat", "col\n1,2,3#a\n4,5,z#c\n", "'z' ist kein gültiger Integerwert.\n"};
const TFixture NoSection{"nosection.dat", "1,2,3#a\n", InvalidErr};
// Loads: blanks in a name, a control byte, an empty comment, values out of range.
const TFixture Loads{"loads.dat",
                     "col\r\n255,255,255 #   white  \t car \r\n7,8,9 #\x01x\r\n1,1,1#\r\n"
                     "-1,0,300#x\r\nEND\r\njunk\r\n",
                     ""};

// One run of the tool: a fixture, a format, and the exact status and output expected from it.
struct TFormatCase {
    // Points at one of the fixtures above, which live as long as the program.
    const TFixture* File;
    const char* Format;
    // 1 when the load stopped, in whichever format, and 0 when it came to its end.
    int Status;
    // "@" stands for the file's full path.
    std::string Out;
};

// The same fixture under several formats shows how each treats the row that stopped the load. For
// "4,5" in FailedLoad tsv prints "-" for the hex code and the one text read, csv fills up its
// seven columns with empty ones, json sets "hex" to null and leaves out the missing members, and
// gpl drops the row.
std::vector<TFormatCase> FormatCases()
{
    // The hex codes follow red | green << 8 | blue << 16, lowest byte first: 256,128,1 is 0x018100
    // and shows as #008101, while -1 sets all bits and gives #ffffff. The gpl lines use that
    // resulting colour (0 129 1), the other formats also keep the numbers as written. In gpl the
    // "#" goes, runs of blanks and tabs shrink to one blank, the control byte vanishes, and the
    // empty comment of row 2 is replaced by the row's number.
    return {
        {&FailedLoad, "tsv", 1,
         "0\t#000000\t0\t0\t0\t# black\n"
         "1\t#008101\t256\t128\t1\t#\\tmixed\\t\\tcomment, \"q\"\n"
         "2\t-\t4\n"},
        {&FailedLoad, "csv", 1,
         "number,line,hex,red,green,blue,comment\r\n"
         "0,2,#000000,0,0,0,# black\r\n"
         "1,5,#008101,256,128,1,\"#\tmixed\t\tcomment, \"\"q\"\"\"\r\n"
         "2,6,,4,,,\r\n"},
        {&FailedLoad, "json", 1,
         "{\n  \"file\": \"@\",\n  \"encoding\": \"UTF-8\",\n  \"colors\": [\n"
         "    {\"number\": 0, \"line\": 2, \"hex\": \"#000000\", \"rgb\": [0, 0, 0], \"red\": \"0\", \"green\": \"0\", \"blue\": \"0\", "
         "\"comment\": \"# black\"},\n"
         "    {\"number\": 1, \"line\": 5, \"hex\": \"#008101\", \"rgb\": [256, 128, 1], \"red\": \"256\", \"green\": \"128\", "
         "\"blue\": \"1\", "
         "\"comment\": \"#\\tmixed\\t\\tcomment, \\\"q\\\"\"},\n"
         "    {\"number\": 2, \"line\": 6, \"hex\": null, \"red\": \"4\"}\n"
         "  ],\n  \"error\": {\"message\": \"Keine gültige quorvels.dat !\", \"line\": 6}\n}\n"},
        {&FailedLoad, "gpl", 1,
         "GIMP Palette\nName: failed.dat\nColumns: 8\n#\n"
         "  0   0   0\tblack\n"
         "  0 129   1\tmixed comment, \"q\"\n"},
        {&NotInteger, "csv", 1,
         "number,line,hex,red,green,blue,comment\r\n0,2,#010203,1,2,3,#a\r\n1,3,,4,5,z,#c\r\n"},
        {&NotInteger, "json", 1,
         "{\n  \"file\": \"@\",\n  \"encoding\": \"UTF-8\",\n  \"colors\": [\n"
         "    {\"number\": 0, \"line\": 2, \"hex\": \"#010203\", \"rgb\": [1, 2, 3], \"red\": \"1\", \"green\": \"2\", \"blue\": \"3\", "
         "\"comment\": \"#a\"},\n"
         "    {\"number\": 1, \"line\": 3, \"hex\": null, \"red\": \"4\", \"green\": \"5\", \"blue\": \"z\", "
         "\"comment\": \"#c\"}\n"
         "  ],\n  \"error\": {\"message\": \"'z' ist kein gültiger Integerwert.\", \"line\": 3}\n}\n"},
        {&NotInteger, "gpl", 1, "GIMP Palette\nName: nonint.dat\nColumns: 8\n#\n  1   2   3\ta\n"},
        {&NoSection, "csv", 1, "number,line,hex,red,green,blue,comment\r\n"},
        {&NoSection, "json", 1,
         "{\n  \"file\": \"@\",\n  \"encoding\": \"UTF-8\",\n  \"colors\": [],\n"
         "  \"error\": {\"message\": \"Keine gültige quorvels.dat !\", \"line\": 1}\n}\n"},
        {&NoSection, "gpl", 1, "GIMP Palette\nName: nosection.dat\nColumns: 8\n#\n"},
        {&Loads, "csv", 0,
         "number,line,hex,red,green,blue,comment\r\n"
         "0,2,#ffffff,255,255,255,\"#   white  \t car\"\r\n"
         "1,3,#070809,7,8,9,\"#\x01x\"\r\n"
         "2,4,#010101,1,1,1,#\r\n"
         "3,5,#ffffff,-1,0,300,#x\r\n"},
        {&Loads, "json", 0,
         "{\n  \"file\": \"@\",\n  \"encoding\": \"UTF-8\",\n  \"colors\": [\n"
         "    {\"number\": 0, \"line\": 2, \"hex\": \"#ffffff\", \"rgb\": [255, 255, 255], \"red\": \"255\", \"green\": \"255\", "
         "\"blue\": \"255\", "
         "\"comment\": \"#   white  \\t car\"},\n"
         "    {\"number\": 1, \"line\": 3, \"hex\": \"#070809\", \"rgb\": [7, 8, 9], \"red\": \"7\", \"green\": \"8\", \"blue\": \"9\", "
         "\"comment\": \"#\\u0001x\"},\n"
         "    {\"number\": 2, \"line\": 4, \"hex\": \"#010101\", \"rgb\": [1, 1, 1], \"red\": \"1\", \"green\": \"1\", \"blue\": \"1\", "
         "\"comment\": \"#\"},\n"
         "    {\"number\": 3, \"line\": 5, \"hex\": \"#ffffff\", \"rgb\": [-1, 0, 300], \"red\": \"-1\", \"green\": \"0\", "
         "\"blue\": \"300\", "
         "\"comment\": \"#x\"}\n"
         "  ],\n  \"error\": null\n}\n"},
        {&Loads, "gpl", 0,
         "GIMP Palette\nName: loads.dat\nColumns: 8\n#\n"
         "255 255 255\twhite car\n"
         "  7   8   9\tx\n"
         "  1   1   1\t2\n"
         "255 255 255\tx\n"},
    };
}

// Puts the path in for each "@". It has to be the JSON form, because the expected texts with an
// "@" are json ones, where a Windows path has its backslashes doubled.
std::string WithPath(std::string text, const std::string& path)
{
    const std::string json = JsonPath(path);
    // Goes on behind the inserted path, so an "@" in the path itself is not replaced again, which
    // would never end.
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + json.size()))
        text.replace(at, 1, json);
    return text;
}

// Runs the whole table. Status and standard error must not depend on the format, so the latter is
// compared with the fixture and not with the case.
TEST(DumpFormats, PrintEveryRowAndEndLikeTheDefaultFormat)
{
    TempDir dir;
    for (const TFormatCase& c : FormatCases()) {
        // Cases that share a fixture write the same file again with the same bytes.
        const std::string path = dir.Write(c.File->Name, c.File->Bytes).string();
        const DumpRun run = Dump(dir, {"--format", c.Format, path});
        // The cases run in one loop, so the label tells which file and format a failure belongs
        // to.
        const std::string label = std::string(c.File->Name) + " " + c.Format;
        EXPECT_EQ(run.Status, c.Status) << label;
        EXPECT_EQ(run.Out, WithPath(c.Out, path)) << label;
        EXPECT_EQ(run.Err, c.File->Err) << label;
    }
}

// Uses the fixture that stops: its escaped tabs and its half-read row look different in each
// format, so another default would show.
TEST(DumpFormats, TsvIsTheDefault)
{
    TempDir dir;
    const std::string path = dir.Write(FailedLoad.Name, FailedLoad.Bytes).string();
    const DumpRun plain = Dump(dir, {path});
    const DumpRun tsv = Dump(dir, {"--format", "tsv", path});
    EXPECT_EQ(plain.Status, tsv.Status);
    EXPECT_EQ(plain.Out, tsv.Out);
    EXPECT_EQ(plain.Err, tsv.Err);
}

TEST(DumpFormats, FileNamesAndControlBytesStayValidJson)
{
    TempDir dir;
#if defined(_WIN32)
    // No Windows name holds a quote or a backslash; the path's separators are backslashes.
    const std::string name = "we ird name.dat";
#else
    // Both characters have to be escaped inside a JSON string, and POSIX allows them in a name.
    const std::string name = "we\"ird\\name.dat";
#endif
    // One control byte below 0x20, which JSON requires to be escaped, and DEL, which it would
    // allow as it is.
    const std::string path = dir.Write(name, "col\n1,2,3#\x1f\x7f\n").string();
    const DumpRun run = Dump(dir, {"--format", "json", path});
    EXPECT_EQ(run.Status, 0);
    EXPECT_NE(run.Out.find("\"file\": \"" + JsonPath(path) + "\""), std::string::npos) << run.Out;
    // The closing brace in the search text makes sure that nothing follows the comment, so both
    // bytes are accounted for.
    EXPECT_NE(run.Out.find("\"comment\": \"#\\u001f\\u007f\"}"), std::string::npos) << run.Out;
}

#if !defined(_WIN32)
// A name may hold any byte but "/" on POSIX: a line break, a tab, bytes that
// are no UTF-8. Every output shows it the same way, as one line of UTF-8:
// control characters as \xHH, the stray byte as U+FFFD.
TEST(DumpFormats, NamesAreEscapedInEveryOutput)
{
    TempDir dir;
    const std::string name = "we\nird\t\xE9name.dat";
    // The backslashes are doubled for C++: the name shows the four characters \x0a for the line
    // break. The lone byte E9 is no valid UTF-8 and turns into EF BF BD, which is U+FFFD.
    const std::string shownName = "we\\x0aird\\x09\xEF\xBF\xBDname.dat";
    // The first row has two DEL bytes before a blank for gpl to fold; the second has too few
    // values and stops the load.
    const std::string path = dir.Write(name, "col\n1,2,3 # a\x7F\x7F b\n4,5 # c\n").string();
    // Put together by hand, since the directory's part stays as it is and the name's part differs
    // from the file's real name.
    const std::string shown = Utf8(dir.Path) + "/" + shownName;

    const DumpRun gpl = Dump(dir, {"--format", "gpl", path});
    // The DELs and the blank behind them come out as one blank, and the row that failed is left
    // out.
    EXPECT_EQ(gpl.Out, "GIMP Palette\nName: " + shownName + "\nColumns: 8\n#\n  1   2   3\ta b\n");

    const DumpRun json = Dump(dir, {"--format", "json", path});
    // Escaped twice: first for display, then for JSON, so the backslash of "\x0a" appears doubled
    // in the output.
    EXPECT_NE(json.Out.find("\"file\": \"" + JsonPath(shown) + "\""), std::string::npos) << json.Out;

    const DumpRun check = Dump(dir, {"--check", "--game", "file", path});
    EXPECT_EQ(check.Out, shown + ":3: Fehler: '4,5' ist kein gültiger Integerwert.\n");

    // The same awkward name with a suffix, so that no such file exists and the name reaches the
    // error message.
    const std::string missing = Utf8(dir.Path / name) + ".x";
    const DumpRun none = Dump(dir, {missing});
    EXPECT_EQ(none.Err, "quorvels-dump: " + shown + ".x: nicht gefunden\n");
}
#endif

// Needs the code page detection: a Windows-1251 colour section must come out
// as Cyrillic UTF-8 in every format that decodes texts.
TEST(DumpFormatsCyrillic, Windows1251CommentsComeOutAsCyrillicUtf8)
{
    TempDir dir;
    // The comments are given as bytes, because this source file is UTF-8 itself. F7 E5 F0 ED FB E9
    // is the "черный" expected below.
    const std::string path = dir.Write("ru.dat", "col\r\n"
                                                 "0,0,0 # \xF7\xE5\xF0\xED\xFB\xE9\r\n"
                                                 "255,0,0 # \xEA\xF0\xE0\xF1\xED\xFB\xE9 \xEC\xE5\xF2\xE0\xEB\xEB\xE8\xEA\r\n"
                                                 "0,0,255 # \xF1\xE8\xED\xE8\xE9 \xF2\xB8\xEC\xED\xFB\xE9\r\n"
                                                 "end\r\n")
                                 .string();
    const DumpRun json = Dump(dir, {"--format", "json", path});
    EXPECT_EQ(json.Status, 0);
    // The json output names the detected code page; nothing in the arguments gives it.
    EXPECT_NE(json.Out.find("\"encoding\": \"windows-1251\""), std::string::npos) << json.Out;
    EXPECT_NE(json.Out.find("\"comment\": \"# черный\""), std::string::npos) << json.Out;
    EXPECT_NE(json.Out.find("\"comment\": \"# синий тёмный\""), std::string::npos) << json.Out;

    const DumpRun csv = Dump(dir, {"--format", "csv", path});
    // No quotes around the comment: it holds no comma, quote or tab, and Cyrillic letters do not
    // call for them.
    EXPECT_NE(csv.Out.find("1,3,#ff0000,255,0,0,# красный металлик\r\n"), std::string::npos) << csv.Out;

    const DumpRun gpl = Dump(dir, {"--format", "gpl", path});
    EXPECT_NE(gpl.Out.find("  0   0   0\tчерный\n"), std::string::npos) << gpl.Out;

    // The default format keeps the file's bytes.
    const DumpRun tsv = Dump(dir, {path});
    EXPECT_NE(tsv.Out.find("0\t#000000\t0\t0\t0\t# \xF7\xE5\xF0\xED\xFB\xE9\n"), std::string::npos);
}

// A value with high bytes names itself in the code page the comments are shown
// in, the same in json's error, the message on standard error and --check.
TEST(DumpFormatsCyrillic, ABadValueIsNamedInTheFilesCodePage)
{
    TempDir dir;
    const std::string path = dir.Write("ru.dat", "col\r\n"
                                                 "0,0,0\t# \xD7\xE5\xF0\xED\xFB\xE9\r\n"
                                                 "245,245,245\t# \xC1\xE5\xEB\xFB\xE9\r\n"
                                                 "\xEA\xF0,4,16\t# \xD2\xE5\xEC\xED\xEE-\xEA\xF0\xE0\xF1\xED\xFB\xE9\r\n"
                                                 "end\r\n")
                                 .string();
    // Shared by all the checks below, so the outputs cannot drift apart in their wording.
    const std::string message = "'кр' ist kein gültiger Integerwert.";
    const DumpRun json = Dump(dir, {"--format", "json", path});
    EXPECT_EQ(json.Status, 1);
    EXPECT_NE(json.Out.find("\"red\": \"кр\""), std::string::npos) << json.Out;
    EXPECT_NE(json.Out.find("\"error\": {\"message\": \"" + message + "\", \"line\": 4}"), std::string::npos)
        << json.Out;
    EXPECT_EQ(json.Err, message + "\n");

    const DumpRun tsv = Dump(dir, {path});
    EXPECT_EQ(tsv.Status, 1);
    // tsv prints the rows as bytes, but its message is converted like that of json.
    EXPECT_EQ(tsv.Err, message + "\n");

    const DumpRun check = Dump(dir, {"--check", "--game", "file", path});
    EXPECT_EQ(check.Status, 1);
    // --check puts its finding on standard output, led by path and line.
    EXPECT_EQ(check.Out, path + ":4: Fehler: " + message + "\n");
}

} // namespace
