// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The game's vehicles.ide: how a cars line is read, where its sections are,
// how vehicle names find their model numbers, what does not fit, and that a
// file is read the same in pieces as whole.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "IdeLine.h"
#include "TError.h"
#include "TFileBuffer.h"
#include "TModelNumbers.h"
#include "TempDir.h"
#include "TVehicleTable.h"

namespace {

using Quorvels::TIdeMisfit;
using Quorvels::TModelNumbers;
using Quorvels::TVehicleTable;

struct TIdeCase {
    const char* Label;
    std::string Line; // a line of a cars section, trimmed
    TIdeMisfit Misfit;
    std::uint32_t Number;
    std::string Name;
};

TEST(IdeLine, CutsEachKindOfCarsLine)
{
    using enum TIdeMisfit;
    const std::vector<TIdeCase> cases = {
        {"the game's line", "400, landstal, landstal, car, LANDSTAL, LANDSTK, null, richfamily, 10, 7, 0, 0, 0.768",
         None, 400, "landstal"},
        {"tabs, no commas", "401\tbravura\tbravura\tcar", None, 401, "bravura"},
        {"double commas", "402,,,buffalo", None, 402, "buffalo"},
        {"comma in front", ", 403 linerun", None, 403, "linerun"},
        {"comment glued on", "404 perenniel#old", None, 404, "perenniel"},
        {"leading zeros", "0000411 infernus", None, 411, "infernus"},
        {"zero", "0 zero", None, 0, "zero"},
        {"the largest number", "65535 top", None, 65535, "top"},
        {"too large", "65536 over", TooLarge, 0, ""},
        {"far too large", "99999999999999999999999 over", TooLarge, 0, ""},
        {"a sign", "-1 minus", NotANumber, 0, ""},
        {"a name first", "landstal, 400", NotANumber, 0, ""},
        {"hexadecimal", "0x190 hex", NotANumber, 0, ""},
        {"only commas", ", ,", NotANumber, 0, ""},
        {"number only", "400", NoName, 0, ""},
        {"number and comment", "400 # landstal", NoName, 0, ""},
    };
    for (const TIdeCase& c : cases) {
        const Quorvels::TIdeLine line = Quorvels::CutIdeLine(c.Line, false);
        EXPECT_EQ(line.Misfit, c.Misfit) << c.Label;
        if (c.Misfit != None) continue;
        EXPECT_EQ(line.Number, c.Number) << c.Label;
        EXPECT_EQ(line.Name, c.Name) << c.Label;
    }
    // A line that goes on behind its kept part: the name must end inside it.
    EXPECT_EQ(Quorvels::CutIdeLine("400 landstal", true).Misfit, TooLong);
    EXPECT_EQ(Quorvels::CutIdeLine("400", true).Misfit, TooLong);
    EXPECT_EQ(Quorvels::CutIdeLine("400 landstal car", true).Misfit, None);
    EXPECT_EQ(Quorvels::CutIdeLine("400 landstal#x", true).Misfit, None);
}

// The vehicles of a colour file whose vehicle sections are `vehicles`.
struct TVehicles {
    explicit TVehicles(const std::string& vehicles)
    {
        Lines.SetText("col\n0,0,0 # schwarz\nend\n" + vehicles);
        Table = TVehicleTable::Read(Lines.Text());
    }
    std::vector<std::optional<std::uint16_t>> Models(const TModelNumbers& models) const
    {
        std::vector<std::optional<std::uint16_t>> result;
        for (std::size_t i = 0; i < Table.Vehicles().size(); ++i) result.push_back(models.Model(i));
        return result;
    }
    Quorvels::TFileBuffer Lines;
    TVehicleTable Table;
};

const std::string ColorVehicles = "car\n"
                                  "landstal 4,1\n"     // 0
                                  "BRAVURA 41,41\n"    // 1: the IDE spells it in lower case
                                  "nosuch 1,1\n"       // 2
                                  "buffalo 10,10\n"    // 3: listed twice in the IDE
                                  "k\xC4" "fer 1,1\n"  // 4: differs beyond ASCII
                                  "landstal 5,5\n"     // 5: a repeat has the same model
                                  "outside 1,1\n"      // 6: only outside a cars section
                                  "end\ncar4\n"
                                  "linerun 1,2,3,4\n"  // 7: car4 finds it too
                                  "late 1,2,3,4\n";    // 8: in a second cars section

// An IDE with every odd thing around the names: comments, blanks, CR LF, case.
const std::string Ide = "\xEF\xBB\xBF# vehicles.ide\r\n"  // 1
                        "objs\r\n"                          // 2: another section
                        "100, outside, x\r\n"               // 3
                        "end\r\n"                           // 4
                        "  CARS  \r\n"                      // 5
                        "# id, modelname, txdname\r\n"      // 6
                        "\r\n"                              // 7
                        "400, \tLandStal, landstal, car\r\n"// 8
                        "401,bravura,bravura\r"             // 9: CR alone
                        "bad, 402\r\n"                      // 10: misfit, no number
                        "402 buffalo # first\r\n"           // 11
                        "403 buffalo\r\n"                   // 12: the first one counts
                        "404 k\xE4" "fer\n"                 // 13: does not match k\xC4fer
                        "70000 linerun\n"                   // 14: misfit, too large
                        "405\n"                             // 15: misfit, no name
                        "403 linerun\n"                     // 16
                        "End\n"                             // 17
                        "406 late\n"                        // 18: outside, does not count
                        "cars\n"                            // 19
                        "407 late\n";                       // 20: the section runs to the end

const std::vector<std::optional<std::uint16_t>> IdeModels = {400, 401, std::nullopt, 402, std::nullopt,
                                                             400, std::nullopt, 403, 407};

TEST(ModelNumbers, FindsEachVehiclesModelIgnoringAsciiCase)
{
    const TVehicles vehicles(ColorVehicles);
    ASSERT_EQ(vehicles.Table.Vehicles().size(), IdeModels.size());
    const TModelNumbers models = TModelNumbers::ReadText(Ide, vehicles.Table);
    EXPECT_EQ(vehicles.Models(models), IdeModels);
    EXPECT_EQ(models.MisfitCount(), 3u);
    EXPECT_EQ(models.FirstMisfitLine(), 10u);
    EXPECT_EQ(models.FirstMisfit(), TIdeMisfit::NotANumber);
}

TEST(ModelNumbers, NoneWithoutAnIdeOrACarsSection)
{
    const TVehicles vehicles(ColorVehicles);
    const TModelNumbers none;
    EXPECT_EQ(vehicles.Models(none), std::vector<std::optional<std::uint16_t>>(IdeModels.size()));
    const TModelNumbers noSection = TModelNumbers::ReadText("objs\n400 landstal\nend\ncarsx\n401 bravura\n", vehicles.Table);
    EXPECT_EQ(vehicles.Models(noSection), std::vector<std::optional<std::uint16_t>>(IdeModels.size()));
    EXPECT_EQ(noSection.MisfitCount(), 0u);
    // A NUL ends the text.
    const TModelNumbers cut = TModelNumbers::ReadText(std::string("cars\n400 landstal\0\n401 bravura\n", 31),
                                                      vehicles.Table);
    EXPECT_EQ(cut.Model(0), std::optional<std::uint16_t>(400));
    EXPECT_EQ(cut.Model(1), std::nullopt);
}

// Lines far longer than what is kept of them: a keyword behind a long run of
// blanks still counts, a name behind the kept part does not fit, and a line
// that merely goes on with its other fields is read.
TEST(ModelNumbers, LongLinesAreReadByTheirKeptPart)
{
    const TVehicles vehicles("car\nlandstal 1,1\nbravura 1,1\nbuffalo 1,1\n");
    const std::string blanks(3 * Quorvels::MaxIdeLineBytes, ' ');
    const std::string longName(Quorvels::MaxIdeLineBytes, 'x');
    const std::string ide = blanks + "cars" + blanks + "\n"
        + "400 landstal" + std::string(2 * Quorvels::MaxIdeLineBytes, ',') + "landstal\n"
        + "401 " + longName + "bravura\n"
        + "402" + blanks + "buffalo\n"
        + "end" + blanks + "x\n";
    const TModelNumbers models = TModelNumbers::ReadText(ide, vehicles.Table);
    EXPECT_EQ(models.Model(0), std::optional<std::uint16_t>(400));
    EXPECT_EQ(models.Model(1), std::nullopt);
    EXPECT_EQ(models.Model(2), std::nullopt);
    EXPECT_EQ(models.MisfitCount(), 3u); // 401 and 402 run off, "end...x" is no end and no number
    EXPECT_EQ(models.FirstMisfit(), TIdeMisfit::TooLong);
    EXPECT_EQ(models.FirstMisfitLine(), 3u);
}

// A file is read in pieces: lines, CR LF pairs and the BOM cut at every piece
// boundary read the same as the text whole.
TEST(ModelNumbers, AFileReadsAsItsText)
{
    TempDir folder;
    ASSERT_TRUE(folder.Valid);
    const TVehicles vehicles(ColorVehicles);
    constexpr std::size_t piece = Quorvels::IdePieceBytes;
    // The first line's CR stands at byte pad - 1, its LF at pad.
    for (const std::size_t pad : {piece, piece - 1, piece + 1, piece - 40, piece - 90}) {
        const std::string bytes = "# " + std::string(pad - 3, '-') + "\r\n" + Ide.substr(3);
        const auto path = folder.Write("vehicles.ide", bytes);
        const std::optional<TModelNumbers> models = TModelNumbers::ReadFile(path, vehicles.Table);
        ASSERT_TRUE(models.has_value());
        EXPECT_EQ(vehicles.Models(*models), IdeModels) << pad;
        EXPECT_EQ(models->FirstMisfitLine(), 11u) << pad;
    }
    EXPECT_FALSE(TModelNumbers::ReadFile(folder.Path, vehicles.Table).has_value());
    EXPECT_THROW((void)TModelNumbers::ReadFile(folder.Path / "missing.ide", vehicles.Table), Quorvels::TError);
}

// What a text of short lines gives, read line by line with the grammar's
// own walker: the model of each of `names` and the misfits' count and first line.
struct TExpectedModels {
    std::vector<std::optional<std::uint16_t>> Models;
    std::size_t Misfits = 0;
    std::size_t FirstLine = 0;
};

TExpectedModels ReadLineByLine(const std::string& text, const std::vector<std::string_view>& names)
{
    TExpectedModels expected;
    const auto lower = [](std::string_view name) {
        std::string folded(name);
        for (char& c : folded)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return folded;
    };
    std::unordered_map<std::string, std::uint16_t> first; // by name in lower case
    Quorvels::TIdeSectionWalker walker;
    std::size_t line = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string::npos) end = text.size();
        std::string_view kept = std::string_view(text).substr(at, end - at);
        kept.remove_prefix(std::min(kept.find_first_not_of(" \t"), kept.size()));
        ++line;
        if (walker.Feed(kept, false) == Quorvels::TIdeLineRole::CarsLine) {
            const Quorvels::TIdeLine cut = Quorvels::CutIdeLine(Quorvels::Trim(kept), false);
            if (cut.Misfit != TIdeMisfit::None && expected.Misfits++ == 0) expected.FirstLine = line;
            if (cut.Misfit == TIdeMisfit::None) first.emplace(lower(cut.Name), static_cast<std::uint16_t>(cut.Number));
        }
        at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    for (const std::string_view name : names) {
        const auto found = first.find(lower(name));
        expected.Models.push_back(found == first.end() ? std::nullopt : std::optional<std::uint16_t>(found->second));
    }
    return expected;
}

// A large IDE is cut in slices on the threads, looked up among many names
// (in tables filled on the threads): sections that open and close anywhere, a
// slice starting inside or outside one, names listed again (in another case
// too), misfits and every line break read as the text line by line.
TEST(ModelNumbers, ALargeIdeReadsAsLineByLine)
{
    std::vector<std::string> owned;
    for (int i = 0; i < 120000; ++i) owned.push_back("veh" + std::to_string(i));
    owned.push_back("VEH7");
    owned.push_back("vEh7");
    const std::vector<std::string_view> names(owned.begin(), owned.end());
    for (const std::string_view breaks : {"\n", "\r\n", "\r", "mixed"}) {
        unsigned seed = 3;
        const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
        std::string text;
        for (std::size_t line = 0; text.size() < 3 * (std::size_t{1} << 20); ++line) {
            const unsigned pick = next() % 1000;
            if (pick < 3) text += pick == 0 ? "cars" : pick == 1 ? "  END" : "cars # a comment";
            else if (pick < 6) text += pick == 3 ? "# cars" : pick == 4 ? "" : "x" + std::to_string(line);
            else text += std::to_string(next() % 70000) + ", veh" + std::to_string(next() % 150000) + ", car, HANDLING";
            text += breaks != "mixed" ? breaks : std::string_view(next() % 2 ? "\r\n" : next() % 2 ? "\n" : "\r");
        }
        const TExpectedModels expected = ReadLineByLine(text, names);
        ASSERT_GT(expected.Misfits, 0u);
        const TModelNumbers models = TModelNumbers::ReadText(text, names);
        std::vector<std::optional<std::uint16_t>> got;
        for (std::size_t i = 0; i < names.size(); ++i) got.push_back(models.Model(i));
        EXPECT_EQ(got, expected.Models) << breaks;
        EXPECT_EQ(models.MisfitCount(), expected.Misfits) << breaks;
        EXPECT_EQ(models.FirstMisfitLine(), expected.FirstLine) << breaks;
    }
}

TEST(ModelNumbers, FindsTheIdeBesideTheColourFileInAnyCase)
{
    TempDir folder;
    ASSERT_TRUE(folder.Valid);
    const auto colors = folder.Write("quorvels.dat", "col\nend\n");
    EXPECT_EQ(Quorvels::FindIdeBeside(colors), std::nullopt);
    std::filesystem::create_directory(folder.Path / "vehicles.ide"); // a folder does not count
    EXPECT_EQ(Quorvels::FindIdeBeside(colors), std::nullopt);
    std::filesystem::remove(folder.Path / "vehicles.ide");
    folder.Write("VEHICLES.IDE", "cars\n");
    EXPECT_EQ(Quorvels::FindIdeBeside(colors), folder.Path / "VEHICLES.IDE");
#if !defined(_WIN32)
    // Where names differ by case, the exact spelling wins, else the lowest name.
    folder.Write("Vehicles.Ide", "cars\n");
    EXPECT_EQ(Quorvels::FindIdeBeside(colors), folder.Path / "VEHICLES.IDE");
    folder.Write("vehicles.ide", "cars\n");
    EXPECT_EQ(Quorvels::FindIdeBeside(colors), folder.Path / "vehicles.ide");
#endif
}

} // namespace
