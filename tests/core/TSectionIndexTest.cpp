// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The section index: where the colour section and the vehicle sections lie,
// and the colour lines' bytes that decide the code page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TFileBuffer.h"
#include "TSectionIndex.h"

namespace {

using Quorvels::TSectionIndex;

struct TIndexCase {
    const char* Label;
    std::string Bytes;
    std::size_t ColorLine;           // 0: no colour section
    std::string Section;             // the colour section's lines, from behind "col" to its end
    std::string ColorLines;          // from the first colour line to the end of the last
    std::vector<std::string> Vehicles; // each vehicle section's lines, "car4:" in front for car4
};

const TIndexCase Cases[] = {
    {"plain", "# head\r\ncol\r\n1,2,3 # a\r\n4,5,6 # b\r\nend\r\ncar\r\nx 1,2\r\nend\r\n", 2,
     "1,2,3 # a\r\n4,5,6 # b\r\n", "1,2,3 # a\r\n4,5,6 # b", {"x 1,2\r\n"}},
    {"blank and comment lines around the colour lines", "COL\n\n  # c\n\t1,2,3  \n# d\nx,0,0\r\n  \n# e\n end \n", 1,
     "\n  # c\n\t1,2,3  \n# d\nx,0,0\r\n  \n# e\n", "1,2,3  \n# d\nx,0,0", {}},
    {"no end: the section runs to the text's end", "col\r1,2,3\r4,5,6", 1, "1,2,3\r4,5,6", "1,2,3\r4,5,6", {}},
    {"an empty section", "col\nend\ncar4\ny 1,2,3,4", 1, "", "", {"car4:y 1,2,3,4"}},
    {"\"# end\" and \"endx\" are colour lines", "col\n1,2,3\n# end\nendx\nend\n", 1, "1,2,3\n# end\nendx\n",
     "1,2,3\n# end\nendx", {}},
    {"a section in front of the colour section gives way to it", "car\na 1,2\ncol\n1,2,3\nend\ncar4\nb 1,2,3,4\nEND\n", 3,
     "1,2,3\n", "1,2,3", {"a 1,2\n", "car4:b 1,2,3,4\n"}},
    {"no colour section", "car\na 1,2\nend\njunk\ncar\nb 3,4\n", 0, "", "", {"a 1,2\n", "b 3,4\n"}},
    {"cars is not car, and car inside the colour section is a colour line", "col\ncar\n1,2,3\nend\ncars\n CAR \n\tz 0,0\n", 1,
     "car\n1,2,3\n", "car\n1,2,3", {"\tz 0,0\n"}},
};

// A case by its label in the test's output.
void PrintTo(const TIndexCase& c, std::ostream* out) { *out << c.Label; }

class TSectionIndexCases : public testing::TestWithParam<TIndexCase> {};

TEST_P(TSectionIndexCases, FindsWhereEverySectionLies)
{
    const TIndexCase& c = GetParam();
    Quorvels::TFileBuffer lines;
    lines.SetText(c.Bytes);
    const Quorvels::TPaddedText text = lines.Text();
    const TSectionIndex index = TSectionIndex::Find(text);
    ASSERT_TRUE(index.IsComplete());
    EXPECT_EQ(index.HasColorSection(), c.ColorLine != 0);
    EXPECT_EQ(index.ColorLine(), c.ColorLine);
    if (index.HasColorSection()) {
        EXPECT_EQ(text.substr(index.ColorBegin(), index.ColorEnd() - index.ColorBegin()), c.Section);
    }
    EXPECT_EQ(index.ColorLines(text), c.ColorLines);
    std::vector<std::string> vehicles;
    for (const Quorvels::TVehicleSectionBounds& section : index.VehicleSections())
        vehicles.push_back((section.Section == Quorvels::TVehicleSection::Car4 ? "car4:" : "")
                           + std::string(text.substr(section.Begin, section.End - section.Begin)));
    EXPECT_EQ(vehicles, c.Vehicles);
    EXPECT_EQ(index.VehicleEnd(), index.HasVehicleSections() ? index.VehicleSections().back().End : 0);

    // Completed from any place the colour lines hold no "end" up to, as a load
    // that stopped there completes it: the same index.
    if (!index.HasColorSection()) return;
    for (std::size_t from = index.ColorBegin(); from <= index.ColorEnd(); ++from) {
        if (from > index.ColorBegin() && text[from - 1] != '\n' && text[from - 1] != '\r') continue;
        TSectionIndex rest = TSectionIndex::FindHead(text);
        ASSERT_FALSE(rest.IsComplete());
        rest.FindRest(text, from);
        EXPECT_EQ(rest.ColorEnd(), index.ColorEnd()) << from;
        EXPECT_EQ(rest.ColorLines(text), index.ColorLines(text)) << from;
        EXPECT_EQ(rest.VehicleSections().size(), index.VehicleSections().size()) << from;
        EXPECT_EQ(rest.LoadEnd(), from);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, TSectionIndexCases, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<TIndexCase>& param) { return "Case" + std::to_string(param.index); });

} // namespace
