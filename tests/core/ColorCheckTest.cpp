// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ColorCheck.h"
#include "ColorLoader.h"
#include "TError.h"
#include "RandomColorFile.h"
#include "TColorTable.h"
#include "TLineNumbers.h"
#include "TFileBuffer.h"

namespace {

using Quorvels::TCheckReport;
using TKind = TCheckReport::TKind;

// Broken lines of every kind between good ones, with CR LF, CR-only and LF line ends.
const std::string BrokenFile = "# Fahrzeugfarben\r\n"
                               "COL\r\n"
                               "0,0,0 # black\r\n"
                               "77.93,1,2 # dot\r"
                               "\r\n"
                               "# comment\n"
                               "1 2 3 # no commas\r\n"
                               "256,0,-1 # two warnings\r\n"
                               "4,5\r\n"
                               "1,2 # one comma\r\n"
                               "1,2,3,4 # more commas\r\n"
                               "\t9 , 9 , 999\t# tabs\r\n"
                               "col\r\n"
                               "$FF,x100,0 # hex\r\n"
                               " end \r\n"
                               "junk\r\n";

std::vector<TCheckReport> Check(const std::string& bytes, const Quorvels::TLoadSplit* split = nullptr)
{
    Quorvels::TFileBuffer lines;
    lines.SetText(bytes);
    return Quorvels::CheckColorLines(Quorvels::TLoadedFile(std::move(lines)), split);
}

TEST(ColorCheck, ReportsEveryBrokenLineAndGoesOn)
{
    const std::vector<TCheckReport> expected = {
        {TKind::Error, 4, 1, "'77.93' ist kein gültiger Integerwert."},
        {TKind::Error, 7, 2, "Keine gültige quorvels.dat !"},
        {TKind::Warning, 8, 3, "Rotwert 256 liegt außerhalb von 0–255"},
        {TKind::Warning, 8, 3, "Blauwert -1 liegt außerhalb von 0–255"},
        {TKind::Error, 9, 4, "Keine gültige quorvels.dat !"},
        {TKind::Error, 10, 5, "'1,2' ist kein gültiger Integerwert."},
        {TKind::Error, 11, 6, "'3,4' ist kein gültiger Integerwert."},
        {TKind::Warning, 12, 7, "Blauwert 999 liegt außerhalb von 0–255"},
        {TKind::Error, 13, 8, "Keine gültige quorvels.dat !"},
        {TKind::Warning, 14, 9, "Grünwert 256 liegt außerhalb von 0–255"},
    };
    const std::vector<TCheckReport> reports = Check(BrokenFile);
    ASSERT_EQ(reports.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(reports[i].Kind, expected[i].Kind) << i;
        EXPECT_EQ(reports[i].Line, expected[i].Line) << i;
        EXPECT_EQ(reports[i].Number, expected[i].Number) << i;
        EXPECT_EQ(reports[i].Message, expected[i].Message) << i;
    }
}

TEST(ColorCheck, TheFirstErrorIsWhereTheLoadStops)
{
    Quorvels::TFileBuffer lines;
    lines.SetText(BrokenFile);
    Quorvels::TColorTable table;
    EXPECT_THROW(Quorvels::LoadColorLines(lines, table), Quorvels::TError);
    ASSERT_EQ(table.RowCount(), 2u);
    Quorvels::TLineNumbers numbers(table);
    EXPECT_EQ(numbers.Line(1), Check(BrokenFile).front().Line);
}

TEST(ColorCheck, SectionRules)
{
    const struct {
        std::string Bytes;
        std::vector<std::size_t> ErrorLines; // every report expected is an error
    } cases[] = {
        {"", {1}},
        {"1,2,3#a\n", {1}},
        {"a\n\nb\x00col\n1#\n", {1}},      // text after a NUL is not read
        {"col", {}},
        {"col\nend\n1\n", {}},
        {"\xEF\xBB\xBF" "col\n1,2,3#a\nx\n", {3}}, // the BOM is no line of its own
        {"col\n1\n\n2\n", {2, 4}},                  // no "end": to the end of the file
        {"x\n\rcol\r\r\n1,2,z#\n", {5}},            // LF CR is two breaks, CR LF one
    };
    for (const auto& c : cases) {
        std::vector<std::size_t> lines;
        for (const TCheckReport& report : Check(c.Bytes)) {
            EXPECT_EQ(report.Kind, TKind::Error) << testing::PrintToString(c.Bytes);
            lines.push_back(report.Line);
        }
        EXPECT_EQ(lines, c.ErrorLines) << testing::PrintToString(c.Bytes);
    }
}

TEST(ColorCheck, InSlicesOnThreadsGivesTheOneSliceReports)
{
    // Slices of a few bytes put a slice's edge on every line, next to "end",
    // inside CR LF pairs and between a section's first colour line and its
    // first error, whose bytes decide the code page of the quoted values; one
    // thread with small slices takes them in turns on the calling thread.
    const Quorvels::TLoadSplit splits[] = {{2, 1}, {3, 2}, {4, 7}, {1, 3}};
    const Quorvels::TLoadSplit whole{1, std::size_t{1} << 30};
    std::mt19937 random(86420);
    for (int file = 0; file < 2000; ++file) {
        const std::string bytes = Reference::RandomColorFile(random, file);
        const std::vector<TCheckReport> expected = Check(bytes, &whole);
        for (const Quorvels::TLoadSplit& split : splits)
            ASSERT_EQ(Check(bytes, &split), expected)
                << split.Threads << " threads, slices of " << split.SliceBytes << ": " << testing::PrintToString(bytes);
    }
    // Past the size where the check's own split uses threads.
    std::string large = "col\r\n\xE9t\xE9,1,2\r\n";
    while (large.size() < (std::size_t{3} << 20)) large += BrokenFile.substr(BrokenFile.find("0,0,0"), 150) + "\n";
    large += " END\n1,2\n";
    const std::vector<TCheckReport> expected = Check(large, &whole);
    ASSERT_GT(expected.size(), 50000u);
    EXPECT_EQ(Check(large), expected);
    const Quorvels::TLoadSplit odd{3, 65521};
    EXPECT_EQ(Check(large, &odd), expected);
}

TEST(LineNumbers, CountLinesBothWaysByTheLineRules)
{
    Quorvels::TFileBuffer lines;
    lines.SetText("\xEF\xBB\xBF# top\r\ncol\r\r\n 1,2,3#a\n\r\n\n\r4,5,6#b\r7,8,9#c\r\n\t10,11,12#d\r\n1#bad\r\n");
    Quorvels::TColorTable table;
    EXPECT_THROW(Quorvels::LoadColorLines(lines, table), Quorvels::TError);
    ASSERT_EQ(table.RowCount(), 5u);
    const std::size_t expected[] = {4, 8, 9, 10, 11};
    Quorvels::TLineNumbers numbers(table);
    for (const std::size_t row : {0u, 1u, 2u, 3u, 4u, 2u, 0u, 4u, 1u})
        EXPECT_EQ(numbers.Line(row), expected[row]) << row;
    EXPECT_EQ(table.Line(4), "1#bad");
    EXPECT_EQ(table.Line(3), "10,11,12#d");
}

TEST(LineNumbers, TheVectorCountOfLineBreaksIsTheByteLoops)
{
    // Spans of every length around the 16-byte blocks, ends next to CR LF
    // pairs, and texts whose last byte is a CR with an LF behind them.
    const std::vector<std::string> pieces = {"\r", "\n", "\r\n", "x", std::string(15, 'y'), "\n\r", "\0"};
    std::mt19937 random(1357);
    for (int file = 0; file < 400; ++file) {
        std::string bytes;
        const int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) bytes += pieces[random() % pieces.size()];
        Quorvels::TFileBuffer list;
        list.SetText(bytes + "\r\n");
        // The text but its last break: what lies behind it is an LF.
        const Quorvels::TPaddedText whole = list.Text();
        const Quorvels::TPaddedText text = whole.Prefix(whole.size() - 1);
        for (std::size_t from = 0; from <= text.size(); ++from) {
            if (from > 0 && text[from - 1] == '\r' && text[from] == '\n') continue;
            for (std::size_t to = from; to <= text.size(); ++to) {
                if (to > 0 && to < text.size() && text[to - 1] == '\r' && text[to] == '\n') continue;
                ASSERT_EQ(Quorvels::CountLineBreaks(text, from, to), Quorvels::Detail::CountLineBreaksPlain(text, from, to))
                    << testing::PrintToString(bytes) << " [" << from << ", " << to << ")";
            }
        }
    }
}

} // namespace
