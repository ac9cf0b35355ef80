// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// quorvels-dump --nearest: tsv and json read back and compared with every
// colour's distance worked out in turn, the samp palette, a load that stops,
// a colour that does not read, and wrong arguments.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ColorDifference.h"
#include "ColorLine.h"
#include "DumpRun.h"
#include "SampPalette.h"
#include "StrictJson.h"

using Quorvels::Fuzz::TJsonValue;

namespace {

// Row 2 and 5 are the same colour (a tie the lower number wins); row 4's
// comment is empty; row 6's red spills into green ("#2c0100"); row 7 is
// white, which takes part as any colour; the comments hold a tab, a control
// byte and UTF-8.
const std::string NearestFile = "col\r\n"
                                "0,0,0 # schwarz\r\n"
                                "255,255,0\t# gelb\r\n"
                                "250,130,10 # orange\teins\r\n"
                                "200,40,40 # rot \x01 dunkel\r\n"
                                "252,140,0#\r\n"
                                "250,130,10 # orange zwei\r\n"
                                "300,0,0 # \xC3\xBC" "berlauf\r\n"
                                "255,255,255 # wei\xC3\x9F\r\n"
                                "end\r\n";

// What the tool should say about one row of NearestFile, worked out by hand.
struct TRowColor {
    // Equals the entry's index in FileColors, as the tests look up a row by its number.
    std::size_t Number;
    // Red is the lowest byte, so 250,130,10 is 0x0A82FA.
    std::uint32_t Color;
    // Counted from 1 with the "col" line included, so it is Number + 2.
    std::size_t Line;
    const char* Comment;
};

// Has to be changed together with NearestFile. Row 6 shows the spill: 300 is 0x12C, so 2C stays in
// red and 01 lands in green.
const TRowColor FileColors[] = {
    {0, 0x000000, 2, "# schwarz"},
    {1, 0x00FFFF, 3, "# gelb"},
    {2, 0x0A82FA, 4, "# orange\teins"},
    {3, 0x2828C8, 5, "# rot \x01 dunkel"},
    {4, 0x008CFC, 6, "#"},
    {5, 0x0A82FA, 7, "# orange zwei"},
    {6, 0x00012C, 8, "# \xC3\xBC" "berlauf"},
    {7, 0xFFFFFF, 9, "# wei\xC3\x9F"},
};

struct TExpected {
    std::size_t Number;
    std::uint32_t Color;
    // Kept unrounded for sorting; the two decimals of the output could make different distances
    // look equal.
    double DeltaE;
};

// Every colour's distance, nearest first, then by number.
std::vector<TExpected> ByDistance(const std::vector<std::pair<std::size_t, std::uint32_t>>& palette,
                                  std::uint32_t query)
{
    // The distances come from the same functions the program offers, so this checks the choice and
    // order of the answers and not the formula.
    std::vector<TExpected> all;
    for (const auto& [number, color] : palette)
        all.push_back({number, color,
                       Quorvels::DeltaE2000(Quorvels::SrgbToLab(query), Quorvels::SrgbToLab(color))});
    // A stable sort leaves equal distances in the palette's order, which ascends by number in both
    // callers. For #fa820a rows 2 and 5 are both at 0, and 2 stays first.
    std::stable_sort(all.begin(), all.end(), [](const TExpected& a, const TExpected& b) { return a.DeltaE < b.DeltaE; });
    return all;
}

std::vector<std::pair<std::size_t, std::uint32_t>> FilePalette()
{
    std::vector<std::pair<std::size_t, std::uint32_t>> palette;
    for (const TRowColor& row : FileColors) palette.emplace_back(row.Number, row.Color);
    return palette;
}

// Turns the low-byte-red value into the code the tool prints: 0x00012C becomes "#2c0100".
std::string Hex(std::uint32_t color)
{
    std::string text;
    Quorvels::AppendHexCode(text, color);
    return text;
}

// to_chars ignores the locale, so the decimal sign is a point wherever the test runs. It writes no
// terminating NUL; the returned ptr marks the end of the digits.
std::string TwoDecimals(double value)
{
    char digits[32];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2).ptr);
}

// Empty parts in the middle are kept, but one after a final separator is lost: "a\t" gives just
// "a". ReadTsv has to allow for that.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

// A tsv text with its escapes undone.
std::string Unescaped(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end starts no escape and is copied.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
        } else if (text[i + 1] == 't') {
            out += '\t';
            ++i;
        } else if (text[i + 1] == '\\') {
            // Taking both backslashes at once matters: in "\\t" the pair gives one backslash, and
            // the "t" behind it stays a letter and makes no tab.
            out += '\\';
            ++i;
        } else if (text[i + 1] == 'x' && i + 3 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
            // Three here and one from the loop pass the four characters of "\x01".
            i += 3;
        } else {
            // For an unknown escape just the backslash is copied; the next round handles the
            // character after it.
            out += text[i];
        }
    }
    return out;
}

// The common form into which both readers put an answer, so that tsv and json can be compared
// field by field.
struct TAnswer {
    std::size_t Number = 0;
    std::string Hex;
    // Kept as text, so that the number of decimals is compared as well.
    std::string DeltaE;
    std::string Comment;
    // Tells a missing comment from an empty one; set by ReadJson alone.
    bool HasComment = false;
    // 0 when the output gives no line, as in tsv and for samp; a file's lines start at 1.
    std::size_t Line = 0;
};

std::vector<TAnswer> ReadTsv(const std::string& out)
{
    std::vector<TAnswer> answers;
    for (const std::string& line : Split(out, '\n')) {
        // The added line break keeps an empty comment alive. Row 4 ends in a tab, and Split would
        // return three fields for it; with "\n" behind it there are four, and the break is cut off
        // again below.
        const std::vector<std::string> fields = Split(line + "\n", '\t');
        EXPECT_EQ(fields.size(), 4u) << line;
        // The failure is already recorded; going on would read fields that are not there.
        if (fields.size() != 4) continue;
        TAnswer answer;
        answer.Number = std::stoul(fields[0]);
        answer.Hex = fields[1];
        answer.DeltaE = fields[2];
        answer.Comment = Unescaped(fields[3].substr(0, fields[3].size() - 1));
        answers.push_back(answer);
    }
    return answers;
}

// Fills `document` for the caller, who checks the members outside of "matches" with it. `palette`
// is the name the output has to give.
std::vector<TAnswer> ReadJson(const std::string& out, const std::string& palette, TJsonValue& document)
{
    std::vector<TAnswer> answers;
    EXPECT_TRUE(Quorvels::Fuzz::ParseStrictJson(out, document)) << out;
    const TJsonValue* paletteName = document.Member("palette");
    EXPECT_TRUE(paletteName != nullptr && paletteName->Text == palette);
    const TJsonValue* matches = document.Member("matches");
    // Returning no answers lets the caller's check of the size end the test.
    if (matches == nullptr || matches->Kind != TJsonValue::TKind::Array) {
        ADD_FAILURE() << out;
        return answers;
    }
    for (const TJsonValue& match : matches->Items) {
        TAnswer answer;
        answer.Number = std::stoul(match.Member("number")->Text);
        answer.Hex = match.Member("hex")->Text;
        // Has to be a JSON number and not a string; its Text still holds the digits as printed, so
        // "0.00" can be compared.
        EXPECT_EQ(match.Member("delta_e")->Kind, TJsonValue::TKind::Number);
        answer.DeltaE = match.Member("delta_e")->Text;
        // "line" and "comment" are optional, since the samp palette has neither.
        if (const TJsonValue* line = match.Member("line")) answer.Line = std::stoul(line->Text);
        if (const TJsonValue* comment = match.Member("comment")) {
            answer.HasComment = true;
            answer.Comment = comment->Text;
        }
        answers.push_back(answer);
    }
    return answers;
}

// Each query runs twice, as tsv and as json. Both have to match the ranking from ByDistance, and
// the second also has to agree with the first.
TEST(DumpNearest, TsvAndJsonAnswerAsEveryColorComparedInTurn)
{
    TempDir dir;
    const std::string path = dir.Write("nearest.dat", NearestFile).string();
    const struct {
        std::string Query;
        // The query as a low-byte-red value: "#ff8800" is 0x0088FF.
        std::uint32_t Color;
        std::vector<std::string> Top; // none: the default of 5
        // The smaller of --top and the file's eight rows, so --top 1000 gives 8.
        std::size_t Count;
    } cases[] = {
        {"#ff8800", 0x0088FF, {}, 5},
        {"ff8800", 0x0088FF, {"--top", "2"}, 2},
        {"#fa820a", 0x0A82FA, {"--top", "3"}, 3}, // rows 2 and 5 at 0, the lower first
        {"255, 255, 255", 0xFFFFFF, {"--top", "1"}, 1},
        {"44 1 0", 0x00012C, {"--top", "8"}, 8},
        {"0X000000", 0x000000, {"--top", "1000"}, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Query);
        const std::vector<TExpected> expected = ByDistance(FilePalette(), c.Color);
        // The file's palette as the file reads it (San Andreas's is GameTools').
        std::vector<std::string> tsvArgs = {"--nearest", c.Query, "--game", "file"};
        tsvArgs.insert(tsvArgs.end(), c.Top.begin(), c.Top.end());
        // Copied before the path is added, so that the json run can put its own options in front
        // of it.
        std::vector<std::string> jsonArgs = tsvArgs;
        tsvArgs.push_back(path);
        // Names the file palette outright while the tsv run leaves it out; equal answers show that
        // it is the default.
        jsonArgs.insert(jsonArgs.end(), {"--format", "json", "--palette", "file", path});

        const DumpRun tsv = Dump(dir, tsvArgs);
        const DumpRun json = Dump(dir, jsonArgs);
        EXPECT_EQ(tsv.Status, 0);
        EXPECT_EQ(tsv.Err, "");
        EXPECT_EQ(json.Status, 0);
        EXPECT_EQ(json.Err, "");
        TJsonValue document;
        const std::vector<TAnswer> fromTsv = ReadTsv(tsv.Out);
        const std::vector<TAnswer> fromJson = ReadJson(json.Out, "file", document);
        // The loop below indexes both lists, so a wrong count has to end the test here.
        ASSERT_EQ(fromTsv.size(), c.Count);
        ASSERT_EQ(fromJson.size(), c.Count);
        for (std::size_t i = 0; i < c.Count; ++i) {
            const TRowColor& row = FileColors[expected[i].Number];
            EXPECT_EQ(fromTsv[i].Number, expected[i].Number) << "place " << i;
            EXPECT_EQ(fromTsv[i].Hex, Hex(row.Color));
            EXPECT_EQ(fromTsv[i].DeltaE, TwoDecimals(expected[i].DeltaE));
            EXPECT_EQ(fromTsv[i].Comment, row.Comment);
            EXPECT_EQ(fromJson[i].Number, fromTsv[i].Number);
            EXPECT_EQ(fromJson[i].Hex, fromTsv[i].Hex);
            EXPECT_EQ(fromJson[i].DeltaE, fromTsv[i].DeltaE);
            EXPECT_EQ(fromJson[i].Line, row.Line);
            EXPECT_TRUE(fromJson[i].HasComment);
            EXPECT_EQ(fromJson[i].Comment, row.Comment);
        }
        // The query comes back in one spelling, whatever was typed: "44 1 0" as "#2c0100".
        EXPECT_EQ(document.Member("query")->Text, Hex(c.Color));
        EXPECT_EQ(document.Member("file")->Text, path);
        EXPECT_EQ(document.Member("encoding")->Text, "UTF-8");
    }
}

TEST(DumpNearest, CommentsReachATerminalEscaped)
{
    // A backslash, a tab, ESC, the C1 control CSI (U+009B) and a 17 KiB comment
    // whose "ü" lies across the first 16 KiB piece the text is decoded in.
    TempDir dir;
    // Two characters and 16381 x make 16383 bytes, so the first byte of "ü" is the last of the
    // 16384-byte piece and its second byte opens the next.
    const std::string longComment = "# " + std::string(16381, 'x') + "\xC3\xBC" + "z";
    // The literal is split after \x9B because the hex escape would otherwise take in the digits
    // "31".
    const std::string path = dir.Write("escape.dat", "col\n"
                                                     "1,1,1 # a\\b\tc \x1b[31m \xC2\x9B" "31m\n"
                                                     "9,9,9 " + longComment + "\n")
                                 .string();
    const DumpRun tsv = Dump(dir, {"--nearest", "#010101", "--top", "2", "--game", "file", path});
    ASSERT_EQ(tsv.Status, 0);
    // The controls come out as visible text, CSI as \x9b although it is two bytes in the file,
    // while the "ü" in the long comment stays a letter.
    EXPECT_EQ(tsv.Out, "0\t#010101\t0.00\t# a\\\\b\\tc \\x1b[31m \\x9b31m\n"
                       "1\t#090909\t" + TwoDecimals(Quorvels::DeltaE2000(Quorvels::SrgbToLab(0x010101),
                                                                        Quorvels::SrgbToLab(0x090909)))
                           + "\t" + longComment + "\n");
    const DumpRun json = Dump(dir, {"--nearest", "#010101", "--top", "2", "--format", "json", "--game", "file", path});
    TJsonValue document;
    const std::vector<TAnswer> answers = ReadJson(json.Out, "file", document);
    ASSERT_EQ(answers.size(), 2u);
    // Reading the JSON back gives the file's own text, so its escapes lose nothing.
    EXPECT_EQ(answers[0].Comment, "# a\\b\tc \x1b[31m \xC2\x9B" "31m");
    EXPECT_EQ(answers[1].Comment, longComment);
}

TEST(DumpNearest, SampAnswersFromAllItsColorsWithoutAFile)
{
    TempDir dir;
    const auto palette = Quorvels::SampPalette();
    std::vector<std::pair<std::size_t, std::uint32_t>> numbered;
    for (std::size_t i = 0; i < palette.size(); ++i) numbered.emplace_back(i, palette[i]);

    // No file is given, and 300 is more than the palette holds, so every colour has to come back.
    const DumpRun all = Dump(dir, {"--nearest", "#808080", "--palette", "samp", "--top", "300"});
    ASSERT_EQ(all.Status, 0);
    const std::vector<TAnswer> answers = ReadTsv(all.Out);
    ASSERT_EQ(answers.size(), 256u);
    const std::vector<TExpected> expected = ByDistance(numbered, 0x808080);
    std::set<std::size_t> numbers;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        numbers.insert(answers[i].Number);
        EXPECT_EQ(answers[i].Number, expected[i].Number) << "place " << i;
        EXPECT_EQ(answers[i].Hex, Hex(palette[answers[i].Number]));
        EXPECT_EQ(answers[i].DeltaE, TwoDecimals(expected[i].DeltaE));
        EXPECT_EQ(answers[i].Comment, "");
    }
    // Proves that no number was answered twice.
    EXPECT_EQ(numbers.size(), 256u);

    // One of the colours the clients added: itself, and json without the file's fields.
    const DumpRun json = Dump(dir, {"--nearest", Hex(palette[200]), "--palette", "samp", "--format", "json", "--top", "1"});
    ASSERT_EQ(json.Status, 0);
    TJsonValue document;
    const std::vector<TAnswer> fromJson = ReadJson(json.Out, "samp", document);
    ASSERT_EQ(fromJson.size(), 1u);
    EXPECT_EQ(fromJson[0].Number, 200u);
    EXPECT_EQ(fromJson[0].DeltaE, "0.00");
    EXPECT_EQ(fromJson[0].Line, 0u);
    EXPECT_FALSE(fromJson[0].HasComment);
    EXPECT_EQ(document.Member("file"), nullptr);
    EXPECT_EQ(document.Member("encoding"), nullptr);
}

TEST(DumpNearest, StoppedLoadAnswersFromTheRowsRead)
{
    TempDir dir;
    const std::string path = dir.Write("stops.dat", "col\n0,0,0 # a\n250,130,10 # b\n1,2,x # c\n255,136,0 # d\n").string();
    for (const char* format : {"tsv", "json"}) {
        const DumpRun run = Dump(dir, {"--nearest", "#ff8800", "--top", "5", "--format", format, "--game", "file", path});
        EXPECT_EQ(run.Status, 1) << format;
        EXPECT_EQ(run.Err, "'x' ist kein gültiger Integerwert.\n") << format;
        // The row that stopped the load has no swatch; the rows behind it were never read.
        const std::vector<TAnswer> answers = std::string(format) == "tsv" ? ReadTsv(run.Out) : [&] {
            TJsonValue document;
            return ReadJson(run.Out, "file", document);
        }();
        // Two answers although five were asked for: status 1 does not keep the rows already read
        // from being used.
        ASSERT_EQ(answers.size(), 2u) << run.Out;
        EXPECT_EQ(answers[0].Number, 1u);
        EXPECT_EQ(answers[1].Number, 0u);
    }
}

TEST(DumpNearest, UnknownColorIsNamed)
{
    TempDir dir;
    const std::string path = dir.Write("c.dat", "col\n1,2,3\nend\n").string();
    // A word, five hex digits, a component above 255, too few components and an empty text. Unlike
    // a row of the file, a query may not go out of range.
    for (const std::string bad : {"orange", "#ff880", "256,0,0", "1,2", ""}) {
        const DumpRun run = Dump(dir, {"--nearest", bad, path});
        // Status 2 sets a bad argument apart from the 1 of a load that stopped.
        EXPECT_EQ(run.Status, 2) << bad;
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, "quorvels-dump: unbekannte Farbe „" + bad + "“ (#rrggbb, rrggbb, #rgb oder r,g,b)\n");
    }
    // The colour is looked at first: a missing file does not hide it.
    const DumpRun missing = Dump(dir, {"--nearest", "lila", (dir.Path / "missing.dat").string()});
    EXPECT_EQ(missing.Status, 2);
    EXPECT_EQ(missing.Err, "quorvels-dump: unbekannte Farbe „lila“ (#rrggbb, rrggbb, #rgb oder r,g,b)\n");
}

TEST(DumpNearest, WrongArgumentsGiveTheUsage)
{
    TempDir dir;
    const std::string path = dir.Write("u.dat", "col\n1,2,3\nend\n").string();
    // In turn: no colour, no file for the file palette (left out, then named), four bad counts, a
    // last --top without its value, an unknown palette and two files.
    const std::vector<std::vector<std::string>> cases = {
        {"--nearest"},
        {"--nearest", "#ffffff"},
        {"--nearest", "#ffffff", "--palette", "file"},
        {"--nearest", "#ffffff", "--top", "0", path},
        {"--nearest", "#ffffff", "--top", "-1", path},
        {"--nearest", "#ffffff", "--top", "drei", path},
        {"--nearest", "#ffffff", "--top", "", path},
        {"--nearest", "#ffffff", "--top", "3", "--palette", "samp", "--top"},
        {"--nearest", "#ffffff", "--palette", "gta", path},
        {"--nearest", "#ffffff", path, path},
    };
    for (const auto& args : cases) {
        const DumpRun run = Dump(dir, args);
        EXPECT_EQ(run.Status, 2) << testing::PrintToString(args);
        // Nothing goes to standard output, so a script reading it cannot take the usage for an
        // answer.
        EXPECT_EQ(run.Out, "");
        EXPECT_NE(run.Err.find("Aufruf:"), std::string::npos) << run.Err;
    }
}

} // namespace
