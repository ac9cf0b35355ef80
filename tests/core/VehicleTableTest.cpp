// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The vehicle sections: how each kind of line is read, where sections start
// and end, the lookup by colour, repeats, and what a table keeps of them.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ColorLoader.h"
#include "OrderedWork.h"
#include "TColorTable.h"
#include "TFileBuffer.h"
#include "ReferenceVehicles.h"
#include "TSectionIndex.h"
#include "TVehicleTable.h"

namespace {

using Quorvels::TVehicleMisfit;
using Quorvels::TVehicleSection;
using Quorvels::TVehicleTable;

// The buffer belongs to the caller, so the text is still there when the table returned here is
// looked at. Each call replaces the buffer's text, so a test that passes the same buffer twice
// must be done with the earlier table.
TVehicleTable Read(const std::string& bytes, Quorvels::TFileBuffer& lines)
{
    lines.SetText(bytes);
    return TVehicleTable::Read(lines.Text());
}

// Misfit decides how a case is checked: with None, the numbers and the count of combinations are
// compared, otherwise the misfit and its token. Name, section and line are compared either way, so
// a misfit case needs its name filled in too.
struct TLineCase {
    const char* Label;
    TVehicleSection Section;
    std::string Line; // with its line end
    // A line that fits: its name and numbers; otherwise the misfit and its token.
    std::string Name;
    // Left empty for a misfit, where no test compares it.
    std::vector<std::uint32_t> Numbers;
    TVehicleMisfit Misfit = TVehicleMisfit::None;
    std::string Offending;
};

// Also feeds the comparisons with the plain reading below, which glue these lines into larger
// texts. Each line therefore brings its own line end, and none may read as "end", which would
// close the section around it.
std::vector<TLineCase> LineCases()
{
    using enum TVehicleMisfit;
    constexpr auto car = TVehicleSection::Car;
    constexpr auto car4 = TVehicleSection::Car4;
    // The first word is the name whatever it looks like, so "123", "col" and "car4" are names
    // here. The numbers behind it go up to 2147483647; one more is TooLarge. A bad token is
    // reported before a wrong count, and the one nearest the name wins. PartialCombination and
    // NoNumber blame no single token, so Offending stays empty. "k\xE4" is a literal of its own
    // because the "f" behind it would otherwise be read as another hex digit.
    return {
        {"pairs", car, "admiral, 34,34, 35,35\r\n", "admiral", {34, 34, 35, 35}, None, ""},
        {"no comma behind the name", car, "Cheetah 35,31, 75,71\n", "Cheetah", {35, 31, 75, 71}, None, ""},
        {"tabs and blanks", car, "\tbanshee\t 1 ,\t2\t\r\n", "banshee", {1, 2}, None, ""},
        {"comment behind", car, "alpha 1,2 # seltene Farbe, 9\r\n", "alpha", {1, 2}, None, ""},
        {"comment glued on", car, "alpha 1,2#3,4\n", "alpha", {1, 2}, None, ""},
        {"double commas", car, "bravura,,3,,,4\n", "bravura", {3, 4}, None, ""},
        {"comma in front", car, ", buffalo 5 6\n", "buffalo", {5, 6}, None, ""},
        {"leading zeros", car, "burrito 007,0\n", "burrito", {7, 0}, None, ""},
        {"above 255", car, "lc_bobcat 231,241\n", "lc_bobcat", {231, 241}, None, ""},
        {"the largest number", car, "big 2147483647,0\n", "big", {2147483647u, 0}, None, ""},
        {"CR only", car4, "camper, 1,31,1,0, 1,31,1,0\r", "camper", {1, 31, 1, 0, 1, 31, 1, 0}, None, ""},
        {"car4 four", car4, "pony 1 2 3 4\n", "pony", {1, 2, 3, 4}, None, ""},
        {"digits in the name", car, "123 4,5\n", "123", {4, 5}, None, ""},
        {"name with umlaut", car, "k\xE4" "fer 1,2\n", "k\xE4" "fer", {1, 2}, None, ""},
        {"a sign", car, "bad -1,2\n", "bad", {}, NotANumber, "-1"},
        {"hexadecimal", car, "bad $10,2\n", "bad", {}, NotANumber, "$10"},
        {"a letter", car, "bad 1,2x\n", "bad", {}, NotANumber, "2x"},
        {"a dot", car4, "bad 1.5,2,3,4\n", "bad", {}, NotANumber, "1.5"},
        {"too large", car, "bad 2147483648,1\n", "bad", {}, TooLarge, "2147483648"},
        {"far too large", car, "bad 1,99999999999999999999999\n", "bad", {}, TooLarge, "99999999999999999999999"},
        {"the first fault counts", car, "bad 9999999999 x\n", "bad", {}, TooLarge, "9999999999"},
        {"odd in car", car, "bad 1,2,3\n", "bad", {}, PartialCombination, ""},
        {"not four in car4", car4, "bad 1,2,3,4,5,6\r\n", "bad", {}, PartialCombination, ""},
        {"pair in car4", car4, "bad 1,2\n", "bad", {}, PartialCombination, ""},
        {"name only", car, "lonely\n", "lonely", {}, NoNumber, ""},
        {"name and comment", car, "lonely # 1,2\n", "lonely", {}, NoNumber, ""},
        {"only commas", car, ", ,\n", "", {}, NoNumber, ""},
        {"col inside", car, "col\n", "col", {}, NoNumber, ""},
        {"car4 inside car", car, "car4\n", "car4", {}, NoNumber, ""},
    };
}

TEST(VehicleTable, ReadsEachKindOfLine)
{
    for (const TLineCase& c : LineCases()) {
        const std::string bytes = std::string("col\n1,2,3#a\nend\n") + (c.Section == TVehicleSection::Car ? "car" : "car4")
            + "\n" + c.Line + "end\n";
        Quorvels::TFileBuffer lines;
        const TVehicleTable table = Read(bytes, lines);
        ASSERT_TRUE(table.HasSections()) << c.Label;
        if (c.Misfit == TVehicleMisfit::None) {
            // Stops the test when the count is wrong, since the lines below reach for element 0.
            ASSERT_EQ(table.Vehicles().size(), 1u) << c.Label;
            EXPECT_TRUE(table.Misfits().empty()) << c.Label;
            const Quorvels::TVehicle& vehicle = table.Vehicles()[0];
            EXPECT_EQ(vehicle.Name, c.Name) << c.Label;
            EXPECT_EQ(vehicle.Section, c.Section) << c.Label;
            EXPECT_EQ(vehicle.Line, 5u) << c.Label;
            const auto numbers = table.Numbers(vehicle);
            EXPECT_EQ(std::vector<std::uint32_t>(numbers.begin(), numbers.end()), c.Numbers) << c.Label;
            // A combination takes two numbers in "car" and four in "car4": the four numbers of
            // "admiral" make 2 combinations, and so do the eight of "camper".
            EXPECT_EQ(vehicle.CombinationCount(), c.Numbers.size() / Quorvels::CombinationSize(c.Section)) << c.Label;
        } else {
            // A line with a fault gives no vehicle at all, not even one with the numbers in front
            // of the fault.
            EXPECT_TRUE(table.Vehicles().empty()) << c.Label;
            ASSERT_EQ(table.Misfits().size(), 1u) << c.Label;
            const Quorvels::TVehicleMisfitLine& misfit = table.Misfits()[0];
            EXPECT_EQ(misfit.Cut.Misfit, c.Misfit) << c.Label;
            // The name is read even if the rest of the line does not fit; it is empty just for the
            // line made of commas.
            EXPECT_EQ(misfit.Cut.Name, c.Name) << c.Label;
            EXPECT_EQ(misfit.Cut.Offending, c.Offending) << c.Label;
            EXPECT_EQ(misfit.Line, 5u) << c.Label;
            EXPECT_EQ(misfit.Section, c.Section) << c.Label;
        }
    }
}

// Which lines belong to which section, and the colour numbers the colour
// section gives, broken lines included.
const std::string SectionsFile = "# head\r\n"
                                 "car\r\n"                      // 2: a section in front of the colour section
                                 "early 0,0\r\n"                // 3
                                 "end\r\n"                      // 4
                                 "col\r\n"                      // 5
                                 "10,20,30 # 0\r\n"             // 6
                                 "# gap\r\n"                    // 7
                                 "1,2,x # 1, does not convert\r\n" // 8
                                 "4,5\r\n"                      // 9: 2, invalid
                                 "car\r\n"                      // 10: 3, a colour line without "#"
                                 "7,8,9 # 4\r\n"                // 11
                                 " END \r\n"                    // 12
                                 "stray 1,2\r\n"                // 13: outside every section
                                 " Car4 \r\n"                   // 14
                                 "\r\n"                         // 15
                                 "# camper 9,9,9,9\r\n"         // 16
                                 "camper 0,4,1,5\r\n"           // 17
                                 "end\r\n"                      // 18
                                 "CAR\r\n"                      // 19
                                 "ADMIRAL 4,4 0,1\r\n"          // 20
                                 "moonbeam 227,4, 227,227\r\n"  // 21
                                 "admiral 1,1\r\n"              // 22: repeats 20
                                 "toyz 1,1\r\n";                // 23: the section runs to the end

// A colour's number is its place among the colour lines, and a line that does not convert takes a
// number as well. Were it skipped, each later colour would move down by one and the vehicles would
// point at the wrong ones.
TEST(VehicleTable, FindsTheSectionsAndNumbersTheColoursAsTheCheckDoes)
{
    Quorvels::TFileBuffer lines;
    const TVehicleTable table = Read(SectionsFile, lines);
    EXPECT_TRUE(table.HasColorSection());
    EXPECT_EQ(table.ColorCount(), 5u);
    std::uint32_t value = 0;
    ASSERT_TRUE(table.ColorValue(0, value));
    // Red sits in the lowest byte: 10 is 0x0A, 20 is 0x14 and 30 is 0x1E, which gives 0x1E140A.
    EXPECT_EQ(value, 0x1E140Au);
    EXPECT_FALSE(table.ColorValue(1, value));
    EXPECT_FALSE(table.ColorValue(2, value));
    EXPECT_FALSE(table.ColorValue(3, value));
    ASSERT_TRUE(table.ColorValue(4, value));
    EXPECT_EQ(value, 0x090807u);
    // One past the last number, 4, is refused just like a line that does not convert.
    EXPECT_FALSE(table.ColorValue(5, value));

    std::vector<std::pair<std::string, std::size_t>> seen;
    for (const Quorvels::TVehicle& vehicle : table.Vehicles()) seen.emplace_back(vehicle.Name, vehicle.Line);
    const std::vector<std::pair<std::string, std::size_t>> expected = {
        {"early", 3}, {"camper", 17}, {"ADMIRAL", 20}, {"moonbeam", 21}, {"admiral", 22}, {"toyz", 23}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(table.Vehicles()[1].Section, TVehicleSection::Car4);
    EXPECT_TRUE(table.Misfits().empty());
    ASSERT_EQ(table.Repeats().size(), 1u);
    EXPECT_EQ(table.Repeats()[0].Vehicle, 4u);
    EXPECT_EQ(table.Repeats()[0].First, 2u);
}

TEST(VehicleTable, LooksUpByColourOncePerVehicleInFileOrder)
{
    Quorvels::TFileBuffer lines;
    const TVehicleTable table = Read(SectionsFile, lines);
    using TUsers = std::vector<std::uint32_t>;
    // Copies the result into a vector, which can be compared with the expected list and printed on
    // a failure.
    const auto users = [&](std::uint64_t color) {
        const auto span = table.Users(color);
        return TUsers(span.begin(), span.end());
    };
    // "early 0,0" names the colour twice and is still listed once.
    EXPECT_EQ(users(0), (TUsers{0, 1, 2}));
    EXPECT_EQ(users(1), (TUsers{1, 2, 4, 5}));
    // "camper" has 4 in a group of four, "ADMIRAL" and "moonbeam" in pairs; the lookup covers both
    // kinds of section.
    EXPECT_EQ(users(4), (TUsers{1, 2, 3}));
    // The file has five colours, yet 227 is found: the lookup goes by the numbers the vehicles
    // name, whether or not such a colour exists.
    EXPECT_EQ(users(227), (TUsers{3}));
    // 2 lies between numbers in use but no vehicle names it, so the result is empty.
    EXPECT_EQ(users(2), TUsers{});
    // The low 32 bits of this number are 0. Cut down to 32 bits it would wrongly give the users of
    // colour 0.
    EXPECT_EQ(users(std::uint64_t{1} << 40), TUsers{});
    EXPECT_TRUE(table.Uses(3, 227));
    EXPECT_FALSE(table.Uses(3, 0));
}

TEST(VehicleTable, RepeatsIgnoreAsciiCaseAndStayInTheirKindOfSection)
{
    Quorvels::TFileBuffer lines;
    const TVehicleTable table = Read("col\nend\ncar\ntoyz 1,1\nTOYZ 2,2\ncar4\nxy 1,2,3,4\nend\ncar4\ntoyz 1,1,1,1\n"
                                     "XY 1,1,1,1\n\xC4x 1,1,1,1\n\xE4x 1,1,1,1\nend\ncar\ntoyz 3,3\n",
                                     lines);
    // "car4" inside the first "car" section is a line there, which does not fit.
    ASSERT_EQ(table.Misfits().size(), 1u);
    EXPECT_EQ(table.Misfits()[0].Line, 6u);
    std::vector<std::pair<std::size_t, std::size_t>> repeats;
    // Turns places in Vehicles() into line numbers, so that the expected pairs can be read off the
    // text.
    for (const auto& repeat : table.Repeats())
        repeats.emplace_back(table.Vehicles()[repeat.Vehicle].Line, table.Vehicles()[repeat.First].Line);
    // Lines 5 and 16 repeat line 4, across two "car" sections. Line 11 does not
    // repeat line 7, which stands in "car"; "\xC4x" and "\xE4x" differ beyond ASCII.
    const std::vector<std::pair<std::size_t, std::size_t>> expected = {{5, 4}, {16, 4}};
    EXPECT_EQ(repeats, expected);
}

TEST(VehicleTable, TextWithoutSections)
{
    Quorvels::TFileBuffer lines;
    // "cars" merely begins with a keyword; the whole word has to match to open a section.
    EXPECT_FALSE(Read("col\n1,2,3#a\nend\ncars\n1,2\n", lines).HasSections());
    EXPECT_FALSE(Read("col\n1,2,3#a\ncar\nx 1,2\n", lines).HasSections()); // inside the colour section
    // Vehicles can be read without any colour section; the table then has them and a colour count
    // of 0.
    const TVehicleTable none = Read("car\nx 1,2\nend\n", lines);
    EXPECT_TRUE(none.HasSections());
    EXPECT_FALSE(none.HasColorSection());
    EXPECT_EQ(none.ColorCount(), 0u);
}

// The first count that sizes a table: words of a vehicle section, one per
// name and colour number at least, the vector count agreeing with the byte loop.
TEST(VehicleTable, CountsTheWordsOfItsSectionsBeforeCuttingThem)
{
    // The count looks at separators alone and does not know comments: in the last case "#", "9"
    // and "9" count too, giving 6 words in front of the line break and 3 behind it. It may thus
    // exceed what cutting the lines yields, which is harmless for a size set aside in advance.
    const struct {
        std::string Text;
        std::size_t Words;
    } cases[] = {
        {"", 0},
        {"admiral, 34,34, 35,35\r\n", 5},
        {",,\t ,\r\n", 0},
        {"x\x01y\x7F\xE4 1", 3}, // codes up to 32 part words; 127 and above do not
        {"a 1,2 # 9, 9\rb 3 4", 9},
    };
    for (const auto& c : cases) {
        Quorvels::TFileBuffer lines;
        lines.SetText(c.Text);
        EXPECT_EQ(Quorvels::CountVehicleWords(lines.Text(), 0, lines.Text().size()), c.Words)
            << testing::PrintToString(c.Text);
    }
    // 0x1F and "!" lie on either side of the blank, code 32, where separators end. 0xFF would be
    // below 32 if bytes were compared as signed. The run of 15 letters moves the borders of later
    // words to other offsets.
    const std::vector<std::string> pieces = {",", " ", "\r\n", "\x1F", "!", "7", std::string(15, 'y'), "\xFF"};
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(2468);
    for (int file = 0; file < 300; ++file) {
        std::string bytes;
        // At most 39 pieces of up to 15 bytes, so 585 bytes. The ranges tried below grow with the
        // square of the length, which keeps the texts short.
        const int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) bytes += pieces[random() % pieces.size()];
        Quorvels::TFileBuffer lines;
        lines.SetText(bytes);
        const Quorvels::TPaddedText text = lines.Text();
        // Tries each pair of bounds, empty ranges and the end of the text included, so that counts
        // also start and stop in the middle of a word.
        for (std::size_t from = 0; from <= text.size(); ++from)
            for (std::size_t to = from; to <= text.size(); ++to)
                ASSERT_EQ(Quorvels::CountVehicleWords(text, from, to), Quorvels::Detail::CountVehicleWordsPlain(text, from, to))
                    << testing::PrintToString(bytes) << " [" << from << ", " << to << ")";
    }
}

// The index, which searches for "end" and "car" behind the colour section,
// finds the sections a walk of every line by the grammar finds.
TEST(VehicleTable, TheIndexFindsTheSectionsEveryLineShows)
{
    // Keywords stand here in comments, inside longer words, in capitals between blanks, in front
    // of the colour section and as the last bytes of the text. A plain search for the letters
    // would take some of them for section borders.
    const std::string texts[] = {
        "",
        "col\n1,2,3#a\nend\ncars\n1,2\n",
        "col\n1,2,3#a\ncar\nx 1,2\n",
        "col\n1,2,3#a\n# end\n end \n  CAR4\t\ny 1,1,1,1\n",
        "col\r1,2,3 # police car blue\r4,5,6 # blend end\rend\rscar\rcar4x\r",
        "car\nx 1,2\nend\n",
        "# car\ncar4 \ncol\n1,2,3\nend\n",
        "col\n1,2,3\nend\ncol\ncar\n",
        "col\nend\r\ncar",
        "1,2,3\ncar\n",
        "end\ncar\ncol\n",
    };
    for (const std::string& text : texts) {
        Quorvels::TFileBuffer lines;
        lines.SetText(text);
        const Quorvels::TPaddedText bytes = lines.Text();
        std::vector<std::pair<TVehicleSection, std::size_t>> walked; // each section and where its lines start
        Quorvels::TSectionWalker walker;
        for (std::size_t pos = 0; pos < bytes.size();) {
            const Quorvels::TLineCut cut = Quorvels::CutLine(bytes, pos);
            // Moved on before the line is fed to the walker, so that at a vehicle keyword it
            // already marks the section's first line. For "car\nx 1,2\nend\n" that is 4.
            pos = cut.Next;
            if (walker.Feed(cut) == Quorvels::TLineRole::VehicleStart) walked.emplace_back(walker.Section(), pos);
        }
        std::vector<std::pair<TVehicleSection, std::size_t>> indexed;
        const Quorvels::TSectionIndex index = Quorvels::TSectionIndex::Find(bytes);
        for (const Quorvels::TVehicleSectionBounds& section : index.VehicleSections())
            indexed.emplace_back(section.Section, section.Begin);
        // Compares the kind of each section and where its lines begin, in file order; where a
        // section ends is not part of this check.
        EXPECT_EQ(indexed, walked) << text;
    }
}

// A table keeps the text its vehicle sections need, behind the rows, and reads
// them the same way whether the load went through or stopped early.
TEST(VehicleTable, ColorTableReadsTheVehiclesOfItsLoad)
{
    // Fails says whether the load throws, and Rows how many rows the table holds afterwards, also
    // when the load stopped early.
    const struct {
        const char* Label;
        std::string Bytes;
        bool Fails;
        std::size_t Rows;
    } cases[] = {
        {"loads", SectionsFile.substr(SectionsFile.find("col")).replace(0, 0, "x\n"), true, 2},
        {"valid", "col\n1,2,3#a\n\n# c\nend\njunk\ncar\nadmiral 0,0\nend\ntail\n", false, 1},
        {"empty colour section", "col\nend\ncar4\nadmiral 0,0,0,0\n", false, 0},
        {"no colour section", "car\nadmiral 0,0\n", true, 0},
        // Words that only look like the keywords, CR-only line ends, a last
        // section without "end".
        {"look-alikes", "col\r1,2,3 # police car blue\r4,5,6 # blend end\r end \rscar\r x 1,1\rcar4x\r"
                        "\t CAR4 \t\ry 1,1,1,1\rEND\rcar\rz 0,0",
         false, 2},
        // The only section stands in front; the colour lines behind the failed one still count.
        {"section in front", "car4\nx 1,1,1,1\ncol\n0,0,0ck # x\n1,2,3 # y\nend\n", true, 1},
    };
    for (const auto& c : cases) {
        Quorvels::TFileBuffer lines;
        lines.SetText(c.Bytes);
        // Read straight from the whole text, as the measure for what the colour table gives after
        // its load.
        const TVehicleTable expected = TVehicleTable::Read(lines.Text());
        // A case without vehicles would leave the comparison at the end of the loop with nothing
        // to compare.
        EXPECT_FALSE(expected.Vehicles().empty()) << c.Label;
        Quorvels::TColorTable table;
        bool failed = false;
        try {
            // What was thrown does not matter here. The table is used further down even after a
            // failed load, because its vehicles must still be readable then.
            Quorvels::LoadColorLines(lines, table);
        } catch (...) {
            failed = true;
        }
        EXPECT_EQ(failed, c.Fails) << c.Label;
        EXPECT_EQ(table.RowCount(), c.Rows) << c.Label;
        const TVehicleTable& got = table.Vehicles();
        EXPECT_TRUE(got.HasSections()) << c.Label;
        EXPECT_EQ(got.ColorCount(), expected.ColorCount()) << c.Label;
        std::uint32_t gotValue = 0;
        std::uint32_t expectedValue = 0;
        // Runs one number past the last colour, where both tables have to refuse.
        for (std::size_t color = 0; color <= expected.ColorCount(); ++color) {
            EXPECT_EQ(got.ColorValue(color, gotValue), expected.ColorValue(color, expectedValue)) << c.Label;
            // Compared after a refusal as well. Both values start at 0 and go through the same
            // calls, so the two tables must also treat the value alike when they give no colour.
            EXPECT_EQ(gotValue, expectedValue) << c.Label;
        }
        ASSERT_EQ(got.Vehicles().size(), expected.Vehicles().size()) << c.Label;
        for (std::size_t i = 0; i < got.Vehicles().size(); ++i) {
            EXPECT_EQ(got.Vehicles()[i].Name, expected.Vehicles()[i].Name) << c.Label;
            EXPECT_EQ(got.Vehicles()[i].Line, expected.Vehicles()[i].Line) << c.Label;
        }
    }

    // Here "cars" opens no section, so there is no vehicle text to keep behind the rows.
    Quorvels::TColorTable plain;
    Quorvels::TFileBuffer lines;
    lines.SetText("col\n1,2,3#a\nend\ncars\nx 1,2\n");
    Quorvels::LoadColorLines(lines, plain);
    EXPECT_FALSE(plain.Vehicles().HasSections());
    // Only the rows' text stays: the vehicles needed none of the rest.
    EXPECT_EQ(plain.SourceText(), "col\n1,2,3#a");
}

// Threads that ask a fresh load for its vehicles and its code page at once
// all get the one table and code page, read once (the thread sanitizer's
// build sees any race).
TEST(VehicleTable, ColorTableReadsItsCachesOnceWhicheverThreadsAsk)
{
    Quorvels::TFileBuffer lines;
    lines.SetText("col\n1,2,3 # gr\xFCn\nend\ncar\nadmiral 0,0\nbanshee 0,0\nend\n");
    Quorvels::TColorTable table;
    Quorvels::LoadColorLines(lines, table);
    constexpr std::size_t Askers = 64;
    // Sized before the tasks start. Each task writes its own element k and nothing else, so the
    // results need no lock.
    std::vector<const TVehicleTable*> vehicles(Askers);
    std::vector<const Quorvels::TTextCodec*> codecs(Askers);
    Quorvels::RunInOrder(
        Askers, 8, Askers,
        [&](std::size_t k) {
            vehicles[k] = &table.Vehicles();
            codecs[k] = &table.Codec();
        },
        [](std::size_t) { return true; });
    for (std::size_t k = 0; k < Askers; ++k) {
        // Compares addresses, not contents: two tables built by two askers could be equal and
        // would still be caught here.
        EXPECT_EQ(vehicles[k], &table.Vehicles());
        EXPECT_EQ(codecs[k], &table.Codec());
    }
    EXPECT_EQ(table.Vehicles().Vehicles().size(), 2u);
}

// The table and its lookup against the plain reading, on every fixture here.
TEST(VehicleTable, AgreesWithThePlainReading)
{
    std::vector<std::string> texts = {SectionsFile, "\xEF\xBB\xBF" "car\r\na 1,2\n\rcol\r\n1,2,3#\r\nend\r\n\0car\nb 1,1\n",
                                      "col\rend\rcar4\r x,1,2,3,4\r\n y 9 9 9 9 # 1\rend\rcar\r z 1 1",
                                      // Numbers far apart: the lookup sorts instead of counting.
                                      "col\nend\ncar\nbig 2147483647,1, 5,5\nsmall 5,1\nbig2 1,2147483647\n"};
    // Each line case gets a text of its own, in a section that runs to the end of the text without
    // "end".
    for (const TLineCase& c : LineCases())
        texts.push_back(std::string("col\nend\n") + (c.Section == TVehicleSection::Car ? "car" : "car4") + "\n" + c.Line);
    for (const std::string& text : texts) {
        Quorvels::TFileBuffer lines;
        lines.SetText(text);
        const TVehicleTable table = TVehicleTable::Read(lines.Text());
        const Reference::TVehicles plain = Reference::ReadVehicles(text);
        EXPECT_EQ(table.ColorCount(), plain.ColorLines) << text;
        EXPECT_EQ(table.Misfits().size(), plain.Misfits) << text;
        // Stops here on a difference, since the user lists below are places in this list of
        // vehicles.
        ASSERT_EQ(Reference::Vehicles(table), plain.Fitting) << text;
        // The loop below ends at 299 and would miss these. The first number is used by "big" and
        // "big2" in the text with numbers far apart, the second by no vehicle there.
        for (const std::uint64_t color : {std::uint64_t{2147483647}, std::uint64_t{2147483646}}) {
            const auto users = table.Users(color);
            EXPECT_EQ(std::vector<std::uint32_t>(users.begin(), users.end()), Reference::Users(plain.Fitting, color));
        }
        for (std::uint64_t color = 0; color < 300; ++color) {
            const auto users = table.Users(color);
            EXPECT_EQ(std::vector<std::uint32_t>(users.begin(), users.end()), Reference::Users(plain.Fitting, color))
                << text << " colour " << color;
        }
    }
}


// A table past the size where its reading goes onto the threads, each line
// kind many times over, long lines among them: its colours as the lines were
// written, its vehicles as the plain reading finds them, however it looks up.
TEST(VehicleTable, ALargeTableReadsAsThePlainReading)
{
    // What was written for one colour line. Value counts just where Converts is true; Line is
    // checked for the others too.
    struct TColor {
        std::uint32_t Value;
        bool Converts;
        std::size_t Line;
    };
    std::mt19937 random(4711);
    const char* const breaks[] = {"\n", "\r\n", "\r"};
    std::string text = "# colours\ncol\n";
    std::size_t line = 3;
    std::vector<TColor> colors;
    while (text.size() < (std::size_t{3} << 20)) {
        // Drawn for each line, also for those that do not use them. As separate declarators they
        // are drawn in a fixed order, which keeps the text the same on each run.
        const std::uint32_t red = random() % 256, green = random() % 256, blue = random() % 256;
        // Cases 0 and 1 write a comment or blanks, which move the line number on but take no
        // colour number. Cases 2 and 3 take one without converting. The remaining draws, 5 to 11,
        // share the ordinary colour line.
        switch (random() % 12) {
        case 0: text += " # no colour"; break;
        case 1: text += " \t"; break;
        case 2:
            text += "1,2";
            colors.push_back({0, false, line});
            break;
        case 3:
            text += "x,2,3";
            colors.push_back({0, false, line});
            break;
        case 4:
            // Longer than a slice of the threads.
            text += std::to_string(red) + "," + std::to_string(green) + "," + std::to_string(blue) + " #"
                + std::string(200000, 'c');
            colors.push_back({red | green << 8 | blue << 16, true, line});
            break;
        default:
            text += std::to_string(red) + ", " + std::to_string(green) + "," + std::to_string(blue) + "\t# c";
            colors.push_back({red | green << 8 | blue << 16, true, line});
        }
        // No line is empty, so a lone "\r" is not followed directly by a "\n". The two would merge
        // into one line break, and the line numbers kept here would run ahead of the text.
        text += breaks[random() % 3];
        ++line;
    }
    text += "end\n";
    const std::vector<TLineCase> cases = LineCases();
    for (const char* section : {"car\n", "CAR4\r\n", "car\r"}) {
        text += section;
        for (int n = 0; n < 20000; ++n) {
            // Drawn without regard to the section, so lines meant for "car4" land in "car" and the
            // other way round. What fits thus differs from the case's own fields, and the plain
            // reading says what to expect.
            const TLineCase& c = cases[random() % cases.size()];
            text += random() % 50 == 0 ? "# " + c.Line : c.Line;
        }
        text += "huge";
        // 100000 numbers from 0 to 6 on one line. The count divides by 2 and by 4, so the line
        // fits in either kind of section.
        for (int n = 0; n < 100000; ++n) text += " " + std::to_string(n % 7);
        // Without "end" the next keyword would be read as a line of this section and open nothing.
        text += "\nend\n";
    }
    Quorvels::TFileBuffer lines;
    lines.SetText(text);
    const Reference::TVehicles plain = Reference::ReadVehicles(text);
    // Colours, misfits and vehicles must not depend on the lookup chosen, so each kind reads the
    // same text again.
    for (const TVehicleTable::TLookup lookup :
         {TVehicleTable::TLookup::ByColor, TVehicleTable::TLookup::Values, TVehicleTable::TLookup::None}) {
        const TVehicleTable table = TVehicleTable::Read(lines.Text(), lookup);
        ASSERT_EQ(table.ColorCount(), colors.size());
        EXPECT_EQ(table.Misfits().size(), plain.Misfits);
        ASSERT_EQ(Reference::Vehicles(table), plain.Fitting);
        // A table read with None is checked for its counts and vehicles alone, not for the values
        // and lines of its colours.
        if (lookup == TVehicleTable::TLookup::None) continue;
        for (std::size_t number = 0; number < colors.size(); ++number) {
            std::uint32_t value = 0;
            ASSERT_EQ(table.ColorValue(number, value), colors[number].Converts) << number;
            if (colors[number].Converts) {
                ASSERT_EQ(value, colors[number].Value) << number;
            }
            // Asked of lines that do not convert as well: they have a number and so a place in the
            // file.
            ASSERT_EQ(table.ColorLine(number), colors[number].Line) << number;
        }
    }
}

} // namespace
