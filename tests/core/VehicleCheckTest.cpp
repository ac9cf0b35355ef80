// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TFileBuffer.h"
#include "VehicleCheck.h"

namespace {

using Quorvels::TCheckReport;
using TKind = TCheckReport::TKind;

// Runs the check on text in memory: the buffer splits it into lines, the loaded file takes the
// buffer over, and the reports come back in the order they were appended.
std::vector<TCheckReport> Check(const std::string& bytes)
{
    Quorvels::TFileBuffer lines;
    lines.SetText(bytes);
    std::vector<TCheckReport> reports;
    Quorvels::AppendVehicleReports(Quorvels::TLoadedFile(std::move(lines)), reports);
    return reports;
}

// Picks out one kind and keeps the order and any duplicates, so comparing the result with a list
// also checks that nothing is reported twice or out of turn.
std::vector<std::pair<std::size_t, std::string>> Lines(const std::vector<TCheckReport>& reports, TKind kind)
{
    std::vector<std::pair<std::size_t, std::string>> found;
    for (const TCheckReport& report : reports)
        if (report.Kind == kind) found.emplace_back(report.Line, report.Message);
    return found;
}

TEST(VehicleCheck, ReportsEachKindOfFindingAtItsLine)
{
    // The numbers at the right are line numbers counted from 1. The three colour rows, including
    // the one that does not convert, make 0 to 2 the valid colours. The name in the last line is
    // split because the "f" behind E4 would otherwise be read as part of the escape.
    const std::string file = "col\r\n"
                             "1,2,3 # 0\r\n"
                             "x,2,3 # 1 does not convert, but counts\r\n"
                             "4,5,6 # 2\r\n"
                             "end\r\n"
                             "car\r\n"                              // 6
                             "toyz 0,1\r\n"                         // 7
                             "moonbeam 2,227, 227,3\r\n"            // 8
                             "lc_bobcat 231,241 231,0\r\n"          // 9
                             "Toyz 0,0\r\n"                         // 10
                             "bad 1,x\r\n"                          // 11
                             "big 1,4294967296\r\n"                 // 12
                             "odd 1,2,3\r\n"                        // 13
                             "lonely # 1,2\r\n"                     // 14
                             ", ,\r\n"                              // 15
                             "end\r\n"
                             "car4\r\n"                             // 17
                             "toyz 0,0,0,0\r\n"                     // 18: not a repeat
                             "camper 1,2,3,4,5\r\n"                 // 19
                             "k\xE4" "fer 1,2,3,x\xE4\r\n";         // 20
    const std::vector<TCheckReport> reports = Check(file);
    const std::vector<std::pair<std::size_t, std::string>> warnings = {
        {8, "Fahrzeug moonbeam nutzt Farbe 227, die Tabelle hat die Farben 0–2"},
        {8, "Fahrzeug moonbeam nutzt Farbe 3, die Tabelle hat die Farben 0–2"},
        {9, "Fahrzeug lc_bobcat nutzt Farbe 231, die Tabelle hat die Farben 0–2"},
        {9, "Fahrzeug lc_bobcat nutzt Farbe 241, die Tabelle hat die Farben 0–2"},
        {10, "Fahrzeug Toyz steht schon in Zeile 7"},
    };
    const std::vector<std::pair<std::size_t, std::string>> errors = {
        {11, "Fahrzeug bad: 'x' ist keine Farbnummer"},
        {12, "Fahrzeug big: Farbnummer 4294967296 ist größer als 2147483647"},
        {13, "Fahrzeug odd hat 3 Farbnummern, in car gehören je 2 zusammen"},
        {14, "Fahrzeug lonely hat keine Farbnummern"},
        {15, "Fahrzeugzeile ohne Namen und Farbnummern"},
        {19, "Fahrzeug camper hat 5 Farbnummern, in car4 gehören je 4 zusammen"},
        {20, "Fahrzeug käfer: 'xä' ist keine Farbnummer"},
    };
    EXPECT_EQ(Lines(reports, TKind::Warning), warnings);
    EXPECT_EQ(Lines(reports, TKind::Error), errors);
    // The two lists above don't show how warnings and errors are interleaved; this checks that all
    // reports together ascend by line.
    for (std::size_t i = 1; i < reports.size(); ++i) EXPECT_LE(reports[i - 1].Line, reports[i].Line);
}

TEST(VehicleCheck, NamesTheColoursTheTableHas)
{
    const struct {
        std::string Colors;
        std::string Range;
    } cases[] = {
        {"", "die Tabelle hat keine Farben"},
        {"1,2,3#a\n", "die Tabelle hat nur die Farbe 0"},
        {"1,2,3#a\n4,5\n", "die Tabelle hat die Farben 0–1"},
    };
    for (const auto& c : cases) {
        // Colour 5 is missing from each of these tables and is named twice, which still gives a
        // single report. The row "4,5" is incomplete but counts, so the last table has colours 0
        // and 1.
        const auto reports = Check("col\n" + c.Colors + "end\ncar\nx 5,5\n");
        ASSERT_EQ(reports.size(), 1u) << c.Range;
        EXPECT_EQ(reports[0].Message, "Fahrzeug x nutzt Farbe 5, " + c.Range);
    }
}

// A line naming a hundred thousand colours the table lacks, each several
// times: one warning per colour, in the order the line names them first.
TEST(VehicleCheck, EachUnknownColourOfALongLineOnce)
{
    std::string line = "x";
    std::vector<std::string> expected;
    std::vector<bool> named(40000, false);
    for (std::uint32_t i = 0; i < 100000; ++i) {
        // 7919 shares no factor with 40000, so any 40000 consecutive values of i give each colour
        // from 1 to 40000 exactly once. The 100000 rounds therefore name each colour two or three
        // times, starting with 1, 7920, 15839. The largest product, about 792 million, fits 32
        // bits.
        const std::uint32_t color = 1 + (i * 7919u) % 40000u;
        line += ' ' + std::to_string(color);
        if (!named[color - 1]) {
            named[color - 1] = true;
            expected.push_back("Fahrzeug x nutzt Farbe " + std::to_string(color) + ", die Tabelle hat nur die Farbe 0");
        }
    }
    // The two zeros name a colour the table has, so they add no warning, and they keep the count
    // of numbers even, as car requires.
    const auto reports = Check("col\n1,2,3#a\nend\ncar\n" + line + " 0 0\n");
    std::vector<std::string> messages;
    for (const TCheckReport& report : reports) messages.push_back(report.Message);
    EXPECT_EQ(messages, expected);
}

// A colour section of megabytes, whose lines are counted in slices: every
// line but the empty and "#" ones counts, whether or not it converts, and the
// vehicle lines behind it keep their numbers.
TEST(VehicleCheck, CountsTheColoursOfALargeSection)
{
    std::string colors;
    std::size_t count = 0;
    std::size_t lines = 0;
    // Runs until the section holds 3 MiB. Every round adds exactly one line, counted in lines,
    // whereas count grows only for those that make a colour.
    for (std::size_t i = 0; colors.size() < (std::size_t{3} << 20); ++i, ++lines) {
        if (i % 7 == 3) colors += "# kein Farbe\r\n";
        else if (i % 11 == 5) colors += "  \t\n";
        else {
            // This line ends in a lone carriage return. No line generated here starts with a line
            // feed, so the two never merge into one line break and the line numbers stay right.
            colors += i % 13 == 0 ? "x,1,2 # kaputt\r" : "1,2,3 # Farbe\n";
            ++count;
        }
    }
    // Colours are numbered from 0, so count is the first number the table lacks. One colour
    // counted too many would make the warning vanish, one too few would change the range in its
    // message.
    const auto reports = Check("col\n" + colors + "end\ncar\nx " + std::to_string(count) + ",0\n");
    ASSERT_EQ(reports.size(), 1u);
    // Behind "col", the colour lines, "end" and "car".
    EXPECT_EQ(reports[0].Line, lines + 4);
    EXPECT_EQ(reports[0].Message,
              "Fahrzeug x nutzt Farbe " + std::to_string(count) + ", die Tabelle hat die Farben 0–" + std::to_string(count - 1));
}

TEST(VehicleCheck, NothingWithoutVehicleSections)
{
    EXPECT_TRUE(Check("col\n1,2,3#a\nend\ncars\nx 9,9\n").empty());
    // Without an "end" the colour section runs to the end of the text, so "car" and the line
    // behind it are colour lines here and no vehicle is read.
    EXPECT_TRUE(Check("col\n1,2,3#a\ncar\nx 9,9\n").empty());
}

} // namespace
