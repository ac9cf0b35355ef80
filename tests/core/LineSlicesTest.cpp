// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The one cut of a text into slices of whole lines and the one walk over the
// vehicle lines, by the file's line rule and by the game's.

#include <gtest/gtest.h>

#include <random>
#include <optional>
#include <string>
#include <vector>

#include "LineSlices.h"
#include "TFileBuffer.h"
#include "VehicleWalk.h"

namespace {

using Quorvels::TLineRule;
using Quorvels::TLineSlice;

struct TSliceCase {
    const char* Label;
    std::string Text;
    std::size_t SliceBytes;
    TLineRule Rule;
    // Begin, end, whether long; the first lines counted from 1.
    std::vector<TLineSlice> Slices;
};

std::vector<TSliceCase> SliceCases()
{
    // "ab\ncd\r\nef\rgh": by the file's rule lines start at 0, 3, 7 and 10; by
    // the game's at 0, 3 and 7 (the lone CR breaks nothing).
    const std::string mixed = "ab\ncd\r\nef\rgh";
    return {
        {"every break of the file", mixed, 4, TLineRule::File, {{0, 3, 1, false}, {3, 7, 2, false}, {7, 10, 3, false}, {10, 12, 4, false}}},
        {"lines longer than a slice", mixed, 2, TLineRule::File, {{0, 3, 1, true}, {3, 7, 2, true}, {7, 10, 3, true}, {10, 12, 4, false}}},
        {"no slice bytes: every line long", "a\nb\n", 0, TLineRule::File, {{0, 2, 1, true}, {2, 4, 2, true}}},
        {"as many lines as fit", mixed, 7, TLineRule::File, {{0, 7, 1, false}, {7, 12, 3, false}}},
        {"only LF breaks for the game", mixed, 4, TLineRule::Game, {{0, 3, 1, false}, {3, 7, 2, false}, {7, 12, 3, true}}},
        {"the game's CR LF is one break", "a\r\nb\r\nc", 3, TLineRule::Game, {{0, 3, 1, false}, {3, 6, 2, false}, {6, 7, 3, false}}},
        {"a lone CR inside the game's slice", "a\rb\nc\rd\n", 8, TLineRule::Game, {{0, 8, 1, false}}},
        {"the game's long line is cut at its LF only", std::string(2000, 'x') + "\nz", 1024, TLineRule::Game, {{0, 2001, 1, true}, {2001, 2002, 2, false}}},
        {"nothing to cut", "", 4, TLineRule::File, {}},
    };
}

TEST(LineSlices, CutAtTheLastLineStartTheSizeAllows)
{
    for (const TSliceCase& c : SliceCases()) {
        Quorvels::TFileBuffer lines;
        lines.SetText(c.Text);
        const Quorvels::TPaddedText text = lines.Text();
        std::vector<TLineSlice> slices = Quorvels::SliceLines(text, 0, text.size(), c.SliceBytes, c.Rule);
        Quorvels::PlaceSliceLines(text, slices, 1, c.Rule, 3);
        ASSERT_EQ(slices.size(), c.Slices.size()) << c.Label;
        for (std::size_t s = 0; s < slices.size(); ++s) {
            EXPECT_EQ(slices[s].Begin, c.Slices[s].Begin) << c.Label << ", slice " << s;
            EXPECT_EQ(slices[s].End, c.Slices[s].End) << c.Label << ", slice " << s;
            EXPECT_EQ(slices[s].FirstLine, c.Slices[s].FirstLine) << c.Label << ", slice " << s;
            EXPECT_EQ(slices[s].Long, c.Slices[s].Long) << c.Label << ", slice " << s;
        }
    }
}

// Whether a line starts at `at` (0 < at < size) by `rule`, read from the bytes.
bool StartsLine(const std::string& text, std::size_t at, TLineRule rule)
{
    if (text[at - 1] == '\n') return true;
    return rule == TLineRule::File && text[at - 1] == '\r' && text[at] != '\n';
}

TEST(LineSlices, HoldWholeLinesOnRandomTexts)
{
    std::mt19937 random(2468);
    const char bytes[] = {'a', ' ', '\r', '\n'};
    for (int round = 0; round < 3000; ++round) {
        std::string bytesText;
        for (std::size_t i = 0, size = random() % 40; i < size; ++i) bytesText += bytes[random() % 4];
        const std::size_t sliceBytes = random() % 9;
        const TLineRule rule = round % 2 == 0 ? TLineRule::File : TLineRule::Game;
        Quorvels::TFileBuffer lines;
        lines.SetText(bytesText);
        const Quorvels::TPaddedText text = lines.Text();
        std::vector<TLineSlice> slices = Quorvels::SliceLines(text, 0, text.size(), sliceBytes, rule);
        Quorvels::PlaceSliceLines(text, slices, 1, rule, 1 + round % 4);
        std::size_t pos = 0;
        std::size_t line = 1;
        for (const TLineSlice& slice : slices) {
            ASSERT_EQ(slice.Begin, pos) << testing::PrintToString(bytesText);
            ASSERT_GT(slice.End, slice.Begin);
            ASSERT_TRUE(slice.End == text.size() || StartsLine(bytesText, slice.End, rule));
            ASSERT_EQ(slice.FirstLine, line);
            // A long slice is one line; any other holds as many lines as fit.
            std::size_t inside = slice.Begin + 1;
            while (inside < slice.End && !StartsLine(bytesText, inside, rule)) ++inside;
            if (slice.Long) {
                ASSERT_EQ(inside, slice.End);
                ASSERT_GT(slice.End - slice.Begin, sliceBytes);
            } else {
                ASSERT_LE(slice.End - slice.Begin, sliceBytes);
                std::size_t next = slice.End + 1;
                while (next < text.size() && !StartsLine(bytesText, next, rule)) ++next;
                ASSERT_TRUE(slice.End == text.size() || next - slice.Begin > sliceBytes);
            }
            for (std::size_t at = slice.Begin + 1; at <= slice.End && at < text.size(); ++at)
                line += StartsLine(bytesText, at, rule) ? 1 : 0;
            pos = slice.End;
        }
        ASSERT_EQ(pos, text.size());
    }
}

struct TWalkedLine {
    std::string Text;
    std::size_t Line;
    Quorvels::TVehicleSection Section;
    friend bool operator==(const TWalkedLine&, const TWalkedLine&) = default;
};

std::vector<TWalkedLine> Walk(const std::string& bytes, const std::vector<Quorvels::TVehicleSectionBounds>& sections,
                              TLineRule rule, Quorvels::TLinePlace known = {},
                              std::optional<TLineRule> numbering = std::nullopt)
{
    Quorvels::TFileBuffer lines;
    lines.SetText(bytes);
    std::vector<TWalkedLine> walked;
    Quorvels::WalkVehicleLines(
        lines.Text(), sections, rule,
        [&](const Quorvels::TVehicleLineText& line) {
            walked.push_back({std::string(line.Text), line.Line, line.Section});
            return true;
        },
        known, numbering);
    return walked;
}

TEST(VehicleWalk, GoesOverTheLinesByEitherRule)
{
    using Quorvels::TVehicleSection;
    constexpr auto car = TVehicleSection::Car;
    constexpr auto car4 = TVehicleSection::Car4;
    // Lines 1-9: the section's line, a comment, a blank one, CR LF, a lone CR,
    // 1100 bytes, 1022 bytes and CR LF (1023 with the LF the game reads), 1023
    // bytes (the LF left for a read of its own), "end".
    const std::string head = "car\n";
    const std::string lines = "  # c\n \t\na 1\r\nb\r2\n" + std::string(1100, 'x') + "\n" + std::string(1022, 'y') + "\r\n"
        + std::string(1023, 'z') + "\n";
    const std::string bytes = head + lines + "end\ncar4\n v 1 2 3 4 \n";
    const std::size_t end = head.size() + lines.size();
    const std::vector<Quorvels::TVehicleSectionBounds> sections{{car, head.size(), end},
                                                                 {car4, end + 9, bytes.size()}};
    EXPECT_EQ(Walk(bytes, sections, TLineRule::Game),
              (std::vector<TWalkedLine>{{"  # c", 2, car}, {" \t", 3, car}, {"a 1", 4, car}, {"b\r2", 5, car},
                                        {std::string(1023, 'x'), 6, car}, {std::string(77, 'x'), 6, car},
                                        {std::string(1022, 'y'), 7, car}, {std::string(1023, 'z'), 8, car},
                                        {"", 8, car}, {" v 1 2 3 4 ", 11, car4}}));
    // Cut as the game cuts, numbered as the file's lines: the lone CR ends line 5.
    EXPECT_EQ(Walk(bytes, sections, TLineRule::Game, {}, TLineRule::File),
              (std::vector<TWalkedLine>{{"  # c", 2, car}, {" \t", 3, car}, {"a 1", 4, car}, {"b\r2", 5, car},
                                        {std::string(1023, 'x'), 7, car}, {std::string(77, 'x'), 7, car},
                                        {std::string(1022, 'y'), 8, car}, {std::string(1023, 'z'), 9, car},
                                        {"", 9, car}, {" v 1 2 3 4 ", 12, car4}}));
    EXPECT_EQ(Walk(bytes, sections, TLineRule::File),
              (std::vector<TWalkedLine>{{"a 1", 4, car}, {"b", 5, car}, {"2", 6, car},
                                        {std::string(1100, 'x'), 7, car}, {std::string(1022, 'y'), 8, car},
                                        {std::string(1023, 'z'), 9, car}, {"v 1 2 3 4", 12, car4}}));
    // From a place whose line is known ("end" as line 50), the lines behind it count on from there.
    EXPECT_EQ(Walk(bytes, {sections[1]}, TLineRule::File, {end, 50}),
              (std::vector<TWalkedLine>{{"v 1 2 3 4", 52, car4}}));
}

} // namespace
