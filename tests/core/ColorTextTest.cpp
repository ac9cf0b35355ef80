// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include "ColorLine.h"
#include "ColorText.h"

using namespace Quorvels;

namespace {

struct GoodText {
    const char* Text;
    int Red, Green, Blue;
};

// Accepted forms with the red, green and blue each must give. Of the hex forms only the one with #
// may have three digits, and each digit is doubled: #f80 is ff, 88, 00. Decimal values may have
// leading zeros: 08 must be 8, which a read as octal would refuse. Blanks around the text are
// dropped.
const GoodText GoodTexts[] = {
    {"#ff8800", 0xff, 0x88, 0x00},
    {"#FF8800", 0xff, 0x88, 0x00},
    {"#a1B2c3", 0xa1, 0xb2, 0xc3},
    {"ff8800", 0xff, 0x88, 0x00},
    {"123456", 0x12, 0x34, 0x56},
    {"#f80", 0xff, 0x88, 0x00},
    {"#ABC", 0xaa, 0xbb, 0xcc},
    {"0xff8800", 0xff, 0x88, 0x00},
    {"0X0a0B0c", 0x0a, 0x0b, 0x0c},
    {"255,136,0", 255, 136, 0},
    {"255, 136, 0", 255, 136, 0},
    {" 255 ,136 , 0 ", 255, 136, 0},
    {"0,0,0", 0, 0, 0},
    {"007,08,9", 7, 8, 9},
    {"255 136 0", 255, 136, 0},
    {"255   136\t0", 255, 136, 0},
    {"  #000000  ", 0, 0, 0},
    {"\t1 2 3\t", 1, 2, 3},
};

// Near misses of the accepted forms: 0xf80 has three digits behind 0x, 256 is one past a byte, "1,
// 2 3" mixes the two separators, and 99999999999999999999 is too long for 64 bits and must not
// wrap into a value in range.
const char* const BadTexts[] = {
    "",
    "   ",
    "#",
    "#ff88",
    "#ff88000",
    "#ff88g0",
    "# ff8800",
    "ff880",
    "ff88000",
    "abc",
    "0x",
    "0xf80",
    "0xff88000",
    "x ff8800",
    "$ff8800",
    "256,0,0",
    "0,256,0",
    "0,0,1000",
    "-1,0,0",
    "+1,0,0",
    "1,2",
    "1,2,3,4",
    "1,,3",
    ",1,2,3",
    "1,2,3,",
    "1 2",
    "1 2 3 4",
    "1, 2 3",
    "1 2,3",
    "1.5,2,3",
    "0x10,0,0",
    "rot",
    "99999999999999999999,0,0",
};

TEST(ColorText, ReadsEveryForm)
{
    for (const GoodText& good : GoodTexts) {
        SCOPED_TRACE(std::string("\"") + good.Text + "\"");
        // Starts away from black, so a success that stores nothing does not pass for 0,0,0.
        std::uint32_t color = 0xDEADBEEF;
        ASSERT_TRUE(TryParseColorText(good.Text, color));
        EXPECT_EQ(color, ComposeColor(good.Red, good.Green, good.Blue));
    }
}

TEST(ColorText, RejectsAnythingElse)
{
    for (const char* bad : BadTexts) {
        SCOPED_TRACE(std::string("\"") + bad + "\"");
        std::uint32_t color = 0;
        EXPECT_FALSE(TryParseColorText(bad, color));
    }
}

TEST(ColorText, MessageNamesTheTextGiven)
{
    EXPECT_EQ(UnknownColorMessage("orange"), "unbekannte Farbe „orange“ (#rrggbb, rrggbb, #rgb oder r,g,b)");
    // A control character cannot break the message's line; a long text is cut in its middle.
    EXPECT_EQ(UnknownColorMessage("a\nb"), "unbekannte Farbe „a\\x0ab“ (#rrggbb, rrggbb, #rgb oder r,g,b)");
    // The mark in the middle counts towards the limit: 4 + 1 + 4 is 9.
    EXPECT_EQ(UnknownColorMessage(std::string(300, 'z'), 9),
              "unbekannte Farbe „zzzz…zzzz“ (#rrggbb, rrggbb, #rgb oder r,g,b)");
}

} // namespace
