// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "ColorLine.h"
#include "ColorLoader.h"
#include "TError.h"
#include "TFileBuffer.h"
#include "SampPalette.h"
#include "TNearestColors.h"

using namespace Quorvels;

namespace {

// Every colour's distance, sorted by distance, then number: the plain answer.
std::vector<TColorMatch> BruteForce(const std::vector<std::uint32_t>& palette, std::uint32_t color)
{
    const TLab query = SrgbToLab(color);
    std::vector<TColorMatch> all;
    for (std::size_t i = 0; i < palette.size(); ++i)
        all.push_back({i, palette[i] & 0xFFFFFFu, DeltaE2000(query, SrgbToLab(palette[i]))});
    std::stable_sort(all.begin(), all.end(),
                     [](const TColorMatch& a, const TColorMatch& b) { return a.DeltaE < b.DeltaE; });
    return all;
}

// Random colours, with repeats (ties that the lower number must win) and
// colours with bits above the low 24, which are not part of the colour.
std::vector<std::uint32_t> Fixture(std::mt19937& random)
{
    std::vector<std::uint32_t> palette;
    for (int i = 0; i < 300; ++i) {
        std::uint32_t color = random() & 0xFFFFFFu;
        if (i % 7 == 3) color = palette[random() % palette.size()];
        if (i % 11 == 5) color |= 0x3F000000u;
        palette.push_back(color);
    }
    return palette;
}

TEST(NearestColors, AgreeWithEveryColorComparedInTurn)
{
    std::mt19937 random(20260101);
    const std::vector<std::uint32_t> palette = Fixture(random);
    for (int round = 0; round < 200; ++round) {
        // Half of the queries are palette colours: a distance of 0, and their repeats.
        const std::uint32_t query = round % 2 ? palette[random() % palette.size()] & 0xFFFFFFu : random() & 0xFFFFFFu;
        const std::size_t count = 1 + random() % 12;
        const std::vector<TColorMatch> expected = BruteForce(palette, query);
        const std::vector<TColorMatch> got = NearestColors(palette, query, count);
        ASSERT_EQ(got.size(), count);
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_EQ(got[i].Number, expected[i].Number) << "query " << query << ", place " << i;
            EXPECT_EQ(got[i].Color, expected[i].Color);
            EXPECT_EQ(got[i].DeltaE, expected[i].DeltaE);
        }
    }
}

// A table's rows, in runs on threads, answer as the palette of their swatches
// does; the row a failed load leaves (no swatch) takes no part.
TEST(NearestColors, TableRowsInRunsOnThreadsAgreeWithTheirSwatches)
{
    std::mt19937 random(7);
    const std::vector<std::uint32_t> colors = Fixture(random);
    std::string text = "col\n";
    for (const std::uint32_t color : colors)
        text += std::to_string(color & 0xFFu) + "," + std::to_string((color >> 8) & 0xFFu) + ","
            + std::to_string((color >> 16) & 0xFFu) + " # c\n";
    text += "1,2,x # stops\n";
    TFileBuffer lines;
    lines.SetText(text);
    TColorTable table;
    EXPECT_THROW(LoadColorLines(lines, table), TError);
    ASSERT_EQ(table.RowCount(), colors.size() + 1);
    for (int round = 0; round < 40; ++round) {
        const std::uint32_t query = random() & 0xFFFFFFu;
        const std::size_t count = 1 + random() % 9;
        const std::vector<TColorMatch> expected = NearestColors(colors, query, count);
        for (const auto& [runRows, threads] : {std::pair<std::size_t, unsigned>{1, 4}, {7, 3}, {64, 2}, {1000, 1}}) {
            const std::vector<TColorMatch> got = NearestRows(table, query, count, runRows, threads);
            ASSERT_EQ(got.size(), expected.size());
            for (std::size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i].Number, expected[i].Number) << runRows << " rows a run, place " << i;
                EXPECT_EQ(got[i].DeltaE, expected[i].DeltaE);
            }
        }
    }
    // More asked for than rows with a swatch: every one of them.
    EXPECT_EQ(NearestRows(table, 0, 10000).size(), colors.size());
}

TEST(NearestColors, TiesGoToTheLowerNumberInAnyOrderOffered)
{
    const std::uint32_t grey = ComposeColor(100, 100, 100);
    TNearestColors nearest(ComposeColor(101, 100, 100), 3);
    for (const std::size_t number : {9u, 4u, 7u, 2u}) nearest.Offer(number, grey);
    const std::vector<TColorMatch> matches = nearest.Matches();
    ASSERT_EQ(matches.size(), 3u);
    EXPECT_EQ(matches[0].Number, 2u);
    EXPECT_EQ(matches[1].Number, 4u);
    EXPECT_EQ(matches[2].Number, 7u);
}

TEST(NearestColors, FewerColorsThanAskedForGivesThemAll)
{
    const std::vector<std::uint32_t> palette = {ComposeColor(255, 0, 0), ComposeColor(0, 0, 255)};
    const std::vector<TColorMatch> matches = NearestColors(palette, ComposeColor(250, 10, 10), 5);
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0].Number, 0u);
    EXPECT_EQ(matches[1].Number, 1u);
    EXPECT_TRUE(NearestColors(palette, 0, 0).empty());
}

TEST(SampPalette, HoldsTheClientsColors)
{
    const auto palette = SampPalette();
    ASSERT_EQ(palette.size(), 256u);
    EXPECT_EQ(palette[0], ComposeColor(0, 0, 0));
    EXPECT_EQ(palette[1], ComposeColor(245, 245, 245));
    EXPECT_EQ(palette[98], ComposeColor(77, 132, 149));
    EXPECT_EQ(palette[127], ComposeColor(0, 0, 0));
    EXPECT_EQ(palette[128], ComposeColor(23, 117, 23));
    EXPECT_EQ(palette[255], ComposeColor(40, 52, 78));
    // Each colour of the palette is nearest to itself, a repeat to its first number.
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const std::size_t first = static_cast<std::size_t>(std::find(palette.begin(), palette.end(), palette[i]) - palette.begin());
        EXPECT_EQ(NearestColors(palette, palette[i], 1).at(0).Number, first);
    }
}

} // namespace
