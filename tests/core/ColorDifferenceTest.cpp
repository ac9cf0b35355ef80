// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cmath>

#include "ColorDifference.h"
#include "ColorLine.h"

using namespace Quorvels;

namespace {

// Pins the numbers that DeltaE2000 and SrgbToLab must give, driven by two constant tables. The
// pair table feeds the distance tests, which compare both argument orders after rounding and then
// a colour with itself. The corner table feeds the conversion test, where a packed colour from
// ComposeColor goes in and the Lab parts are compared within a tolerance; a last test checks that
// bits above the colour are ignored. The tests share nothing but these constants, so they can run
// in any order.
struct DifferencePair {
    TLab First;
    TLab Second;
    double DeltaE;
};

// Sharma, Wu and Dalal (2005), "The CIEDE2000 color-difference formula:
// implementation notes, supplementary test data, and mathematical
// observations", Color Research & Application 30(1), Table I: pairs chosen to
// catch the hue's wrap at 0/360 degrees, neutral colours and the mean hue.
const DifferencePair SharmaPairs[] = {
    {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
    {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
    {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
    {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
    {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
    {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

// The published values are rounded to 4 decimals.
double Rounded4(double value) { return std::round(value * 1e4) / 1e4; }

TEST(ColorDifference, ReproducesTheSharmaWuDalalPairsInBothOrders)
{
    // A row dropped from the table would otherwise go unnoticed, since the loop runs over whatever
    // is there.
    ASSERT_EQ(std::size(SharmaPairs), 34u);
    for (std::size_t i = 0; i < std::size(SharmaPairs); ++i) {
        const DifferencePair& pair = SharmaPairs[i];
        SCOPED_TRACE("pair " + std::to_string(i + 1));
        // The result is rounded before the comparison: a computed 2.04249 becomes 20425 / 1e4 and
        // meets 2.0425, while 2.04256 becomes 2.0426 and fails.
        EXPECT_DOUBLE_EQ(Rounded4(DeltaE2000(pair.First, pair.Second)), pair.DeltaE);
        // The hue difference changes sign when the arguments are swapped, so a mistake in its wrap
        // at 180 degrees can show in one order alone.
        EXPECT_DOUBLE_EQ(Rounded4(DeltaE2000(pair.Second, pair.First)), pair.DeltaE);
    }
}

TEST(ColorDifference, SameColorIsNoDifference)
{
    // Exact zero is asked for, without rounding. The seventh pair begins with a neutral colour,
    // whose hue is undefined, so a NaN from that case would fail here too.
    for (const DifferencePair& pair : SharmaPairs) EXPECT_EQ(DeltaE2000(pair.First, pair.First), 0.0);
}

// One sRGB colour as 8-bit channels with the Lab value expected for it; Name just labels a
// failure.
struct LabPoint {
    const char* Name;
    int Red, Green, Blue;
    TLab Lab;
};

// CIELAB (D65) of sRGB's corners, to 2 decimals.
const LabPoint LabPoints[] = {
    {"white", 255, 255, 255, {100.00, 0.00, 0.00}},
    {"black", 0, 0, 0, {0.00, 0.00, 0.00}},
    {"red", 255, 0, 0, {53.24, 80.09, 67.20}},
    {"green", 0, 255, 0, {87.73, -86.18, 83.18}},
    {"blue", 0, 0, 255, {32.30, 79.19, -107.86}},
};

TEST(ColorDifference, SrgbToLabAtKnownPoints)
{
    for (const LabPoint& point : LabPoints) {
        SCOPED_TRACE(point.Name);
        const TLab lab = SrgbToLab(ComposeColor(point.Red, point.Green, point.Blue));
        // Half a unit of the table's last decimal: an expected 53.24 accepts about 53.235 to
        // 53.245.
        EXPECT_NEAR(lab.L, point.Lab.L, 0.005);
        EXPECT_NEAR(lab.A, point.Lab.A, 0.005);
        EXPECT_NEAR(lab.B, point.Lab.B, 0.005);
    }
}

TEST(ColorDifference, SrgbToLabReadsOnlyTheLow24Bits)
{
    const std::uint32_t color = ComposeColor(12, 200, 99);
    const TLab plain = SrgbToLab(color);
    // ComposeColor gives 0x0063C80C here, with red in the low byte, so the OR sets eight bits that
    // were clear. A conversion taking blue as color >> 16 without a mask would see 0xFF63 instead
    // of 0x63.
    const TLab spilled = SrgbToLab(color | 0xFF000000u);
    EXPECT_EQ(plain.L, spilled.L);
    EXPECT_EQ(plain.A, spilled.A);
    EXPECT_EQ(plain.B, spilled.B);
}

} // namespace
