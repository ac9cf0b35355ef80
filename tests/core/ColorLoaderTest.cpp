// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#if defined(_WIN32)
#include "TestSystem.h"
#include "WinApi.h"
#include <psapi.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "ColorLoader.h"
#include "RandomColorFile.h"
#include "ReferenceReading.h"
#include "TError.h"
#include "Strings.h"
#include "System.h"
#include "TempDir.h"
#include "ThreadedLoadCheck.h"

using namespace Quorvels;

namespace {

// One row as "swatch|text|text...", the swatch as #rrggbb or "-".
std::vector<std::string> Rows(const TColorTable& table)
{
    std::vector<std::string> rows;
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        // A row without a swatch keeps the "-", which is how the expected rows below mark a colour
        // line that failed.
        std::uint32_t color = 0;
        std::string text = "-";
        if (table.RowSwatch(row, color)) {
            // Room for "#", six digits and the terminating NUL. Masking keeps every channel at two
            // digits, so even 0xFFFFFFFF fits as "#ffffff". Red sits in the low byte: 12, 34, 56
            // is stored as 0x38220C and printed as "#0c2238".
            char hex[8];
            std::snprintf(hex, sizeof hex, "#%02x%02x%02x", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
            text = hex;
        }
        // The number of texts differs by row: a line that failed early shows the texts set up to
        // then, such as "-|1|2".
        for (int i = 0; i < table.TextCount(row); ++i) text += "|" + std::string(table.Text(row, i));
        rows.push_back(text);
    }
    return rows;
}

// What one load left behind. Rows is filled after a failure as well, so a test can check the rows
// kept and the message together.
struct Loaded {
    std::vector<std::string> Rows;
    std::string Error;     // the message; "" when the load succeeded
    std::string ErrorName; // Reference::ErrorName of the error
};

Loaded Load(std::string_view bytes, TColorTable& table)
{
    // This buffer ends with the function while callers go on reading the table's texts, so the
    // table must not depend on it after the load.
    TFileBuffer lines;
    lines.SetText(bytes);
    Loaded result;
    try {
        LoadColorLines(lines, table);
    } catch (const TError& e) {
        result.Error = ErrorMessage(e);
        result.ErrorName = Reference::ErrorName(e);
    }
    // Taken outside the try block so that the rows stored before a TError are captured too.
    result.Rows = Rows(table);
    return result;
}

Loaded Load(std::string_view bytes)
{
    TColorTable table;
    return Load(bytes, table);
}

// The load of `bytes` gives the reference reading's rows, swatches and message.
testing::AssertionResult MatchesReference(const std::string& bytes)
{
    TColorTable table;
    const Loaded loaded = Load(bytes, table);
    // The reference reads the same bytes separately. Rows, error name and swatch count must all
    // agree; the count is compared on its own because the table reports it apart from its rows.
    const Reference::TReading reference = Reference::Read(bytes);
    if (Reference::Rows(table) == reference.Rows && loaded.ErrorName == reference.Error
        && table.SwatchCount() == static_cast<std::size_t>(std::count_if(reference.Rows.begin(), reference.Rows.end(),
                                                                          [](const auto& row) { return row.HasSwatch; })))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "differs from the reference reading: " << testing::PrintToString(bytes);
}

const std::string Invalid = "Keine gültige quorvels.dat !";
// The quoted text is the one that failed to convert, trimmed of outer blanks, so an empty channel
// gives two quotes with nothing between them.
std::string NotAnInteger(const std::string& text) { return "'" + text + "' ist kein gültiger Integerwert"; }

// --- one colour line, as the section's only line ---------------------------------

struct LineCase {
    const char* Name;
    // Without its line end; the test adds that together with the "col" and "end" lines.
    std::string Line;
    std::vector<std::string> Rows;
    // The full message, or "" when the line must load.
    std::string Error;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name, where it
// would otherwise dump the struct's raw bytes.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.Name; }

class ColorLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(ColorLineTest, SplitsTheLineIntoTheRowsTexts)
{
    const LineCase& c = GetParam();
    const Loaded loaded = Load("col\n" + c.Line + "\nend\n");
    EXPECT_EQ(loaded.Rows, c.Rows);
    EXPECT_EQ(loaded.Error, c.Error);
}

using V = std::vector<std::string>;
// The expected rows show the order of the checks. Without a "#" the line fails on its shape, and
// just the texts before the commas are set: "1,2,3" gives "-|1|2". With a "#" and a comma all four
// texts are set first, and then the first one that is no integer is reported. Channels are not
// limited to 255: a red of 256 is 0x100 and lands in green, giving "#000100", and a red of -1 sets
// all bits. The names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Shapes, ColorLineTest, testing::Values(
    LineCase{"Usual", "12, 34, 56 # dark red", V{"#0c2238|12|34|56|# dark red"}, ""},
    LineCase{"NoBlanks", "0,0,0#x", V{"#000000|0|0|0|#x"}, ""},
    LineCase{"Tabs", "\t1\t,\t2\t,\t3\t#\tc  d\t", V{"#010203|1|2|3|#\tc  d"}, ""},
    LineCase{"CommentKeepsHashesAndCommas", "1,2,3 #a,b # c", V{"#010203|1|2|3|#a,b # c"}, ""},
    LineCase{"EmptyComment", "1,2,3#", V{"#010203|1|2|3|#"}, ""},
    LineCase{"HexAndSigns", "$ff,x10,-0", V{"-|$ff|x10"}, Invalid},
    LineCase{"HexWithComment", "$ff,0x10,+1#h", V{"#ff1001|$ff|0x10|+1|#h"}, ""},
    LineCase{"RedOverflowsIntoGreen", "256,0,0#x", V{"#000100|256|0|0|#x"}, ""},
    LineCase{"NegativeRed", "-1,0,0#x", V{"#ffffff|-1|0|0|#x"}, ""},
    LineCase{"White", "255,255,255#w", V{"#ffffff|255|255|255|#w"}, ""},
    LineCase{"NoHash", "1,2,3", V{"-|1|2"}, Invalid},
    LineCase{"NoHashManyCommas", "1,2,3,4,5", V{"-|1|2"}, Invalid},
    LineCase{"NoCommaNoHash", "abc", V{"-"}, Invalid},
    LineCase{"NoCommaButHash", "1 2 3 # c", V{"-|1 2 3|# c"}, Invalid},
    // One comma: the third search starts over at 1, so blue is all before "#".
    LineCase{"OneComma", "1,2#x", V{"-|1|1,2|#x"}, NotAnInteger("1,2")},
    LineCase{"OneCommaBadRed", "a,2#x", V{"-|a|a,2|#x"}, NotAnInteger("a")},
    LineCase{"HashBeforeOnlyComma", "1 # x, 2", V{"-|1 # x|1|# x, 2"}, NotAnInteger("1 # x")},
    LineCase{"ThreeCommas", "1,2,3,4#x", V{"-|1|2|3,4|#x"}, NotAnInteger("3,4")},
    LineCase{"HashOnlyBeforeSecondComma", "1,2#x,3", V{"-|1|2#x"}, Invalid},
    LineCase{"EmptyTexts", ",,#", V{"-||||#"}, NotAnInteger("")},
    LineCase{"BadGreen", "1,g,3#x", V{"-|1|g|3|#x"}, NotAnInteger("g")},
    LineCase{"BadBlue", "1,2,b#x", V{"-|1|2|b|#x"}, NotAnInteger("b")},
    LineCase{"InnerBlank", "1 2,3,4#x", V{"-|1 2|3|4|#x"}, NotAnInteger("1 2")},
    LineCase{"SecondCol", "col", V{"-"}, Invalid},
    LineCase{"EndWithMore", "end # x", V{"-|end|# x"}, Invalid},
    LineCase{"LongLine", std::string(70, ' ') + "1," + std::string(70, ' ') + "2,3#" + std::string(100, 'c'),
             V{"#010203|1|2|3|#" + std::string(100, 'c')}, ""},
    // Beyond 64 KiB the row keeps full offsets.
    LineCase{"HugeComment", "1,2,3#" + std::string(70000, 'c'), V{"#010203|1|2|3|#" + std::string(70000, 'c')}, ""},
    LineCase{"FarGreen", "1," + std::string(70000, ' ') + "2,3#x", V{"#010203|1|2|3|#x"}, ""},
    LineCase{"HugeBadRed", std::string(70000, '9') + ",2,3#x", V{"-|" + std::string(70000, '9') + "|2|3|#x"},
             NotAnInteger(std::string(70000, '9'))},
    LineCase{"LongLineOneComma", "1," + std::string(80, ' ') + "2#x", V{"-|1|1," + std::string(80, ' ') + "2|#x"},
             NotAnInteger("1," + std::string(80, ' ') + "2")}),
    [](const testing::TestParamInfo<LineCase>& param) { return std::string(param.param.Name); });

// --- the section and the numbering ---------------------------------------------

struct FileCase {
    const char* Name;
    // The whole file, including the "col" line, where LineCase holds a single colour line.
    std::string Bytes;
    std::vector<std::string> Rows;
    std::string Error;
};

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.Name; }

class ColorFileTest : public testing::TestWithParam<FileCase> {};

TEST_P(ColorFileTest, ReadsTheColourSection)
{
    const FileCase& c = GetParam();
    const Loaded loaded = Load(c.Bytes);
    EXPECT_EQ(loaded.Rows, c.Rows);
    EXPECT_EQ(loaded.Error, c.Error);
}

// Texts with a NUL inside need an explicit length, because building a std::string from a plain
// literal stops at the first NUL: in NulEndsTheText the 21 bytes are 12 for two full lines, 3 for
// "4,5", the NUL and 5 behind it. In Mixed the "\n\r" is two line ends with an empty line between
// them, which is skipped.
INSTANTIATE_TEST_SUITE_P(Sections, ColorFileTest, testing::Values(
    FileCase{"Empty", "", V{}, Invalid},
    FileCase{"NoCol", "1,2,3#x\nend\n", V{}, Invalid},
    FileCase{"ColAnyCaseAndBlanks", "# head\n \t CoL \r\n1,2,3#a\n", V{"#010203|1|2|3|#a"}, ""},
    FileCase{"ColWithCommentIsNotCol", "col # colours\n1,2,3#a\n", V{}, Invalid},
    FileCase{"LongerWordIsNotCol", "colour\ncols\n1,2,3#a\n", V{}, Invalid},
    FileCase{"FirstColCounts", "x\ncol\n1,2,3#a\nend\ncol\n4,5,6#b\n", V{"#010203|1|2|3|#a"}, ""},
    FileCase{"ColLastLine", "1,2,3#a\ncol", V{}, ""},
    FileCase{"ColThenEnd", "col\nEND\n1,2,3#a\n", V{}, ""},
    FileCase{"NoEndRunsToTheEnd", "col\n1,2,3#a\n4,5,6#b", V{"#010203|1|2|3|#a", "#040506|4|5|6|#b"}, ""},
    FileCase{"LinesAfterEndAreNotRead", "col\n1,2,3#a\n end \ngarbage\n", V{"#010203|1|2|3|#a"}, ""},
    FileCase{"SkippedLinesTakeNoNumber", "col\n\n# c\n1,2,3#a\n  \t\n   # d\n4,5,6#b\n",
             V{"#010203|1|2|3|#a", "#040506|4|5|6|#b"}, ""},
    FileCase{"CrOnly", "col\r1,2,3#a\r4,5,6#b\rend\r", V{"#010203|1|2|3|#a", "#040506|4|5|6|#b"}, ""},
    FileCase{"Mixed", "col\r\n1,2,3#a\n\r4,5,6#b\rend", V{"#010203|1|2|3|#a", "#040506|4|5|6|#b"}, ""},
    FileCase{"NulEndsTheText", std::string("col\n1,2,3#a\n4,5\0,6#b\n", 21), V{"#010203|1|2|3|#a", "-|4"}, Invalid},
    FileCase{"NulInALongLine", "col\n1,2,3#" + std::string(80, 'c') + std::string("\0", 1) + "\n4,5,6#b\n",
             V{"#010203|1|2|3|#" + std::string(80, 'c')}, ""},
    FileCase{"NulBeforeCol", std::string("\0col\n1,2,3#a\n", 13), V{}, Invalid},
    FileCase{"ByteOrderMark", "\xEF\xBB\xBF" "col\n1,2,3#a\n", V{"#010203|1|2|3|#a"}, ""},
    FileCase{"RowsBeforeAnErrorStay", "col\n1,2,3#a\n4,5,6\n7,8,9#c\n", V{"#010203|1|2|3|#a", "-|4|5"}, Invalid},
    FileCase{"HighBytesKept", "col\n1,2,3#gr\xFCn \xC3\xBC\n", V{"#010203|1|2|3|#gr\xFCn \xC3\xBC"}, ""}),
    [](const testing::TestParamInfo<FileCase>& param) { return std::string(param.param.Name); });

TEST(ColorLoader, FailedRowsKeepTheirNumberTextsAndImageIndexButNoSwatch)
{
    TColorTable table;
    // Here the shape is right and green fails to convert, so the second row has its texts but no
    // swatch. The load below fails one step earlier, on the missing "#".
    Load("col\n1,2,3#a\n4,x,6#b\n", table);
    ASSERT_EQ(table.RowCount(), 2u);
    EXPECT_EQ(table.SwatchCount(), 1u);
    EXPECT_TRUE(table.HasColorTexts(1)); // set before the conversion failed
    std::uint32_t color = 0;
    EXPECT_FALSE(table.RowSwatch(1, color));

    Load("col\n1,2,3#a\n4,5\n", table);
    ASSERT_EQ(table.RowCount(), 2u);
    EXPECT_FALSE(table.HasColorTexts(1)); // the count check failed first
    EXPECT_EQ(table.SwatchCount(), 1u);
}

TEST(ColorLoader, SwatchesAreTheComposedValueUnmasked)
{
    TColorTable table;
    Load("col\n1,2,3#a\n$1FF,-1,256#b\n", table);
    ASSERT_EQ(table.SwatchCount(), 2u);
    std::uint32_t color = 0;
    ASSERT_TRUE(table.RowSwatch(0, color));
    // 1, 2 and 3 are packed from the low byte upwards, so blue ends up as the highest digits.
    EXPECT_EQ(color, 0x030201u);
    ASSERT_TRUE(table.RowSwatch(1, color));
    EXPECT_EQ(color, ComposeColor(0x1FF, -1, 256));
    // The parts are 0x1FF for red, 0xFFFFFF00 for -1 shifted by 8 and 0x01000000 for 256 shifted
    // by 16; ORed together they set all 32 bits. A mask on any channel or on the result would
    // change this value.
    EXPECT_EQ(color, 0xFFFFFFFFu);
}

TEST(ColorLoader, ReloadLeavesNothingOfTheEarlierLoad)
{
    TColorTable table;
    Load("col\n1,2,3#a\n4,5,6#b\n7,8,9#c\n", table);
    ASSERT_EQ(table.RowCount(), 3u);
    // The second file is shorter than the first, so a row or swatch that was not cleared would
    // show up behind the new one.
    const Loaded loaded = Load("col\n9,9,9#z\n", table);
    EXPECT_EQ(loaded.Rows, V{"#090909|9|9|9|#z"});
    EXPECT_EQ(table.SwatchCount(), 1u);
    // A file without "col" empties the table before it fails.
    EXPECT_EQ(Load("nothing\n", table).Rows, V{});
    EXPECT_EQ(table.SwatchCount(), 0u);
}

TEST(ColorLoader, CutterMatchesTheReferenceReadingOnRandomFiles)
{
    // The fixed seed makes std::mt19937 give the same sequence on each run, so a failure can be
    // repeated. ASSERT stops at the first file that differs, whose bytes are in the message.
    std::mt19937 random(12345);
    for (int file = 0; file < 3000; ++file) ASSERT_TRUE(MatchesReference(Reference::RandomColorFile(random, file)));
}

// --- the load on several threads ---------------------------------------------------

TEST(ThreadedLoad, GivesTheOneThreadRowsAndMessageOnRandomFiles)
{
    // Slices of a byte or two put a slice edge on every line, inside CR LF
    // pairs and next to "end" and broken lines; more threads than slices, too.
    // (The large files below use the machine's own count of threads.)
    const std::pair<unsigned, std::size_t> splits[] = {{2, 1}, {3, 2}, {4, 5}, {3, 16}};
    // A different seed from the test against the reference reading, so that the two tests do not
    // draw from the same sequence.
    std::mt19937 random(54321);
    for (int file = 0; file < 3000; ++file) {
        const std::string bytes = Reference::RandomColorFile(random, file);
        for (const auto& [threads, sliceBytes] : splits)
            ASSERT_TRUE(ThreadedLoadCheck::Agrees(bytes, threads, sliceBytes))
                << threads << " threads, slices of " << sliceBytes << ": " << testing::PrintToString(bytes);
    }
}

struct LargeCase {
    const char* Name;
    // Replaces colour line `Line` (0-based) of the large file; none when empty.
    std::size_t Line;
    // Without a line end; the test appends CR LF.
    std::string Text;
};

void PrintTo(const LargeCase& c, std::ostream* out) { *out << c.Name; }

class ThreadedLargeFileTest : public testing::TestWithParam<LargeCase> {};

// A file large enough for the loader's own choice of threads, broken or ended
// at the start, in the middle, at the end and near where its slices meet.
TEST_P(ThreadedLargeFileTest, StopsWhereTheOneThreadWalkStops)
{
    constexpr std::size_t LineCount = 80000; // some 2 MB
    std::string bytes = "# vehicle colours\r\ncol\r\n";
    for (std::size_t i = 0; i < LineCount; ++i) {
        if (i == GetParam().Line) {
            bytes += GetParam().Text + "\r\n";
            continue;
        }
        bytes += std::to_string(i % 256) + "," + std::to_string(i % 7) + ",\t" + std::to_string(i % 13)
            + (i % 1000 == 0 ? "\r\n\r\n# a comment\r" : "\t# colour ") + std::to_string(i) + "\r\n";
    }
    TFileBuffer lines;
    lines.SetText(bytes);
    // Guards the test's premise: LoadSplitFor gives one thread just below 1 MiB, so a smaller text
    // would compare the one-thread load with itself.
    ASSERT_GT(lines.Text().size(), std::size_t{1} << 20) << "large enough for the threads";
    TColorTable threaded;
    // Stays empty when nothing is thrown, so a load that succeeds on one side and fails on the
    // other is seen as a difference.
    std::string message;
    try {
        LoadColorLines(lines, threaded);
    } catch (const TError& e) {
        message = ThreadedLoadCheck::Outcome(e);
    }
    TColorTable oneThread;
    // The explicit split forces one thread, whatever the size of the text, and serves as the
    // yardstick for the other loads.
    EXPECT_EQ(ThreadedLoadCheck::Load(bytes, oneThread, TLoadSplit{1, 0}), message);
    // Equal messages are not enough: the rows stored up to the stop must match as well.
    EXPECT_TRUE(ThreadedLoadCheck::SameRows(oneThread, threaded));
    // Every slice edge the machine's split would give, with a few threads.
    for (const std::size_t sliceBytes : {std::size_t{4093}, std::size_t{65536}, bytes.size() / 7})
        EXPECT_TRUE(ThreadedLoadCheck::Agrees(bytes, 3, sliceBytes)) << sliceBytes;
    // As the file itself is read.
    TempDir dir;
    TColorTable fromFile;
    std::string fileMessage;
    try {
        // Three outcomes are kept apart: true goes on, false fails the test at once, and a TError
        // is recorded to be compared with the message from memory.
        ASSERT_TRUE(LoadColorFile(dir.Write("large.dat", bytes), fromFile));
    } catch (const TError& e) {
        fileMessage = ThreadedLoadCheck::Outcome(e);
    }
    EXPECT_EQ(fileMessage, message);
    EXPECT_TRUE(ThreadedLoadCheck::SameRows(oneThread, fromFile));
}

// npos equals no loop index, so Whole replaces nothing. The last index is 79999. An eighth of the
// 80000 lines is 10000 and a quarter 20000, so 10003 and 19997 lie a few lines beside those marks.
INSTANTIATE_TEST_SUITE_P(Cases, ThreadedLargeFileTest, testing::Values(
    LargeCase{"Whole", std::string::npos, ""},
    LargeCase{"BrokenFirstLine", 0, "1,2#no blue"},
    LargeCase{"EndFirst", 0, " END "},
    LargeCase{"BrokenInTheMiddle", 40000, "1,2,x#bad"},
    LargeCase{"EndInTheMiddle", 40001, "end"},
    LargeCase{"BrokenLastLine", 79999, "1;2;3"},
    LargeCase{"EndLastLine", 79999, "end"},
    LargeCase{"BrokenNearAnEighth", 10003, "9,9,99999999999#x"},
    LargeCase{"EndNearAQuarter", 19997, "\tEnd"}),
    [](const testing::TestParamInfo<LargeCase>& param) { return std::string(param.param.Name); });

TEST(ThreadedLoad, SmallSectionsStayOnOneThread)
{
    EXPECT_EQ(LoadSplitFor(15000).Threads, 1u);
    // One byte below 1 MiB, the largest size checked here that must stay on one thread.
    EXPECT_EQ(LoadSplitFor((std::size_t{1} << 20) - 1).Threads, 1u);
    const TLoadSplit large = LoadSplitFor(std::size_t{64} << 20);
    // The processors the process may run on, not the machine's: none more under `taskset -c 0`.
    EXPECT_EQ(large.Threads, std::min(System::UsableProcessorCount(), 8u));
}

// The byte loop (the scanner where there is no SSE2, on ARM64, say) cuts every
// line exactly as the 64-byte window scanner does, on x86 where both exist.
TEST(ColorLoader, ByteLoopCutsEveryLineAsTheScannerDoes)
{
    // Commas and hashes are listed twice so that they are drawn more often. The pieces of 40, 63
    // and 70 bytes push later separators across the 64-byte windows, and "\xE4" is a byte that is
    // negative where char is signed.
    const std::vector<std::string> pieces = {",", ",", "#", "#", " ", "\t", "1", "\r", "\n", "\r\n", "\x01",
                                             "\xE4", std::string(40, 'x'), std::string(63, ' '), std::string(70, ',')};
    std::mt19937 random(777);
    for (int file = 0; file < 2000; ++file) {
        std::string bytes;
        // 0 to 79 pieces; with 0 the text is empty and the loop below does not run.
        const int count = static_cast<int>(random() % 80);
        for (int i = 0; i < count; ++i) bytes += pieces[random() % pieces.size()];
        TFileBuffer list;
        list.SetText(bytes);
        const TPaddedText text = list.Text();
        // There is no step in the loop header: pos moves by the Next of the last cut, so Next must
        // lie beyond pos or the loop would not end.
        for (std::size_t pos = 0; pos < text.size();) {
            const TLineCut plain = Detail::CutLinePlain(text, pos);
            const TLineCut cut = CutLine(text, pos);
            // All seven offsets are compared at once. ASSERT is needed because after a mismatch
            // Next could no longer be relied on to find the following line.
            ASSERT_EQ(std::tie(plain.Length, plain.Lead, plain.Tail, plain.Comma1, plain.Comma2, plain.Hash, plain.Next),
                      std::tie(cut.Length, cut.Lead, cut.Tail, cut.Comma1, cut.Comma2, cut.Hash, cut.Next))
                << testing::PrintToString(bytes) << " at " << pos;
            pos = cut.Next;
        }
    }
}

TEST(ColorLoader, CutterFindsTheSeparatorsOnBothSidesOfEveryWindowBoundary)
{
    // Leads of 0 to 139 blanks shift the first separator through more than two windows of 64
    // bytes, and the gaps around 64 place the next ones just before, on and after a boundary.
    for (std::size_t lead = 0; lead < 140; ++lead) {
        for (const std::size_t gap : {0, 1, 62, 63, 64, 65}) {
            for (const char* blue : {"3#c", "3#c,#d", "#3"}) {
                // Odd leads put a "#" ahead of the first comma, which must not be taken for the
                // start of the comment. With a lead of 1 and no gap the line is " 1#,2,3#c".
                const std::string line = std::string(lead, ' ') + (lead % 2 ? "1#," : "1,") + std::string(gap, ' ')
                    + "2," + std::string(gap, '\t') + blue;
                ASSERT_TRUE(MatchesReference("col\n" + line + "\n"));
            }
        }
    }
}

TEST(ColorLoader, WalkNumbersTheColourLinesByTheirLineInTheFile)
{
    TFileBuffer lines;
    lines.SetText("# head\r\nCOL\n\n1,2,3#a\r\r# c\n4,5#b\nend\n7,8,9#c\n");
    std::vector<std::pair<std::string, std::size_t>> seen;
    EXPECT_TRUE(WalkColorSection(lines.Text(), [&](const TLineCut& line, std::size_t number) {
        // The walk hands over "4,5#b" although it is no valid colour line; judging the content is
        // left to the callback's side.
        seen.emplace_back(line.Trimmed(), number);
        return true;
    }));
    const std::vector<std::pair<std::string, std::size_t>> expected = {{"1,2,3#a", 4}, {"4,5#b", 7}};
    EXPECT_EQ(seen, expected);

    // The callback may stop the walk; without "col" there is no section.
    seen.clear();
    // The return value tells whether the section was found, not whether it was walked to its end,
    // so stopping early still gives true.
    EXPECT_TRUE(WalkColorSection(lines.Text(), [&](const TLineCut& line, std::size_t number) {
        seen.emplace_back(line.Trimmed(), number);
        return false;
    }));
    EXPECT_EQ(seen.size(), 1u);
    lines.SetText("1,2,3#a\n");
    EXPECT_FALSE(WalkColorSection(lines.Text(), [](const TLineCut&, std::size_t) { return true; }));
}

// --- the file -------------------------------------------------------------------

TEST(ColorLoadFile, MissingFilesDirectoriesAndFifosLeaveTheTableAsItWas)
{
    TempDir dir;
    TColorTable table;
    // The table starts with a row, so that a table left alone can be told from one that was
    // emptied.
    ASSERT_TRUE(LoadColorFile(dir.Write("a.dat", "col\n1,2,3#a\n"), table));
    ASSERT_EQ(table.RowCount(), 1u);

    EXPECT_FALSE(LoadColorFile(dir.Path / "missing.dat", table));
    EXPECT_FALSE(LoadColorFile(dir.Path, table));
#if defined(_WIN32)
    EXPECT_FALSE(LoadColorFile("NUL", table)); // must not read forever
#else
    // The owner may read and write the FIFO, so it is refused for its type and not for its
    // permissions.
    ASSERT_EQ(mkfifo((dir.Path / "fifo").c_str(), 0600), 0);
    EXPECT_FALSE(LoadColorFile(dir.Path / "fifo", table)); // must not wait for a writer
    EXPECT_FALSE(LoadColorFile("/dev/zero", table));        // must not read forever
#endif
    EXPECT_EQ(Rows(table), V{"#010203|1|2|3|#a"});
}

TEST(ColorLoadFile, AnOpenErrorLeavesTheTableAsItWas)
{
    TColorTable table;
    Load("col\n1,2,3#a\n", table);
#if defined(_WIN32)
    TempDir dir;
    const auto file = dir.Write("b.dat", "col\n4,5,6#b\n");
    // The lock must live until the load has been tried, hence a named object and not a temporary.
    const TWriteLock lock(file);
    ASSERT_TRUE(lock.Held());
    EXPECT_THROW((void)LoadColorFile(file, table), TError);
#else
    // On Linux this file exists, but reading it from offset 0 fails because address 0 is not
    // mapped. That must throw, where a missing file just returns false.
    EXPECT_THROW((void)LoadColorFile("/proc/self/mem", table), TError);
#endif
    EXPECT_EQ(Rows(table), V{"#010203|1|2|3|#a"});
}

TEST(ColorLoadFile, SameRowsWhateverTheLineEnds)
{
    TempDir dir;
    const std::string lf = "x\ncol\n1, 2, 3 # a\n\n4,5,6#b\nend\n";
    std::string crlf, cr;
    // Both variants are derived from the same text, so they differ in nothing but the line ends;
    // the empty line becomes two CR LF pairs or two CRs in a row.
    for (char c : lf) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        cr += c == '\n' ? '\r' : c;
    }
    TColorTable a, b, c;
    ASSERT_TRUE(LoadColorFile(dir.Write("lf.dat", lf), a));
    ASSERT_TRUE(LoadColorFile(dir.Write("crlf.dat", crlf), b));
    ASSERT_TRUE(LoadColorFile(dir.Write("cr.dat", cr), c));
    // One table is checked against literal rows and the others against it; comparing them just
    // with each other would also pass if all were empty.
    EXPECT_EQ(Rows(a), V({"#010203|1|2|3|# a", "#040506|4|5|6|#b"}));
    EXPECT_EQ(Rows(b), Rows(a));
    EXPECT_EQ(Rows(c), Rows(a));
}

// Bytes this process has read from files so far, or -1 where the system does not say.
long long BytesRead()
{
#if defined(_WIN32)
    IO_COUNTERS counters{};
    if (!GetProcessIoCounters(GetCurrentProcess(), &counters)) return -1;
    return static_cast<long long>(counters.ReadTransferCount);
#else
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    // The file holds pairs of a name and a number. If it cannot be opened the first extraction
    // fails and the function falls through to -1.
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return -1;
#endif
}

// This process's resident memory in bytes, or -1 where the system does not say.
long long ResidentBytes()
{
#if defined(_WIN32)
    PROCESS_MEMORY_COUNTERS counters{};
    // Windows expects the structure's size in this field before the call.
    counters.cb = sizeof counters;
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return -1;
    return static_cast<long long>(counters.WorkingSetSize);
#else
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    // If the file cannot be opened the extractions leave their variables alone, so this -1 remains
    // and is reported.
    long long resident = -1;
    statm >> pages >> resident;
    // The second field of statm counts pages: 1000 pages of 4096 bytes are 4096000 bytes.
    return resident < 0 ? -1 : resident * sysconf(_SC_PAGESIZE);
#endif
}

TEST(ColorLoadFile, TheReadStopsAtTheFirstNul)
{
    TempDir dir;
    // The literal is split after "\0" because a digit right behind it would join the octal escape.
    // The length of 21 takes in the NUL and the colour line behind it, which must not become a
    // row.
    const auto file = dir.Write("sparse.dat", std::string("col\n1,2,3#a\n\0" "4,5,6#b\n", 21));
    std::error_code error;
    std::filesystem::resize_file(file, std::uintmax_t{3} << 30, error); // sparse: costs no disk
    if (error) GTEST_SKIP() << "no sparse files here";
    TColorTable table;
    // The counter covers the whole process, so just the difference across the load is used, and it
    // is checked below only when the system gave a first value.
    const long long before = BytesRead();
    ASSERT_TRUE(LoadColorFile(file, table));
    const long long read = BytesRead() - before;
    EXPECT_EQ(Rows(table), V{"#010203|1|2|3|#a"});
    if (before >= 0) {
        EXPECT_LT(read, 16 << 20) << "of a 3 GiB file whose text ends after 13 bytes";
    }
}

TEST(ColorLoadFile, TheTableKeepsOnlyTheTextUpToItsLastRow)
{
    // A section that ends early, then 64 MiB the rows do not need.
    TempDir dir;
    const auto file = dir.Path / "early-end.dat";
    {
        // The inner scope closes the stream, so all the data is written out before the file is
        // loaded.
        std::ofstream out(file, std::ios::binary);
        out << "col\n1,2,3#a\n4,5,6 # b\nend\n";
        const std::string block(1 << 20, 'x');
        for (int i = 0; i < 64; ++i) out << block << '\n';
    }
    TColorTable table;
    const long long before = ResidentBytes();
    if (before < 0) GTEST_SKIP() << "the system does not tell the resident memory";
    ASSERT_TRUE(LoadColorFile(file, table));
    // The limit of 16 MiB leaves room for other memory the process takes up, yet is a quarter of
    // the file, so a table holding on to the whole text would exceed it.
    const long long kept = ResidentBytes() - before;
    EXPECT_EQ(Rows(table), V({"#010203|1|2|3|#a", "#040506|4|5|6|# b"}));
    EXPECT_LT(kept, 16 << 20) << "resident after loading 2 rows of a 64 MiB file";

    // The same holds when the load stops on a failed row.
    const auto failing = dir.Path / "failing.dat";
    {
        std::ofstream out(failing, std::ios::binary);
        out << "col\n1,2,3#a\n4,x,6 # b\n";
        const std::string block(1 << 20, '#');
        for (int i = 0; i < 64; ++i) out << block << '\n';
    }
    EXPECT_THROW((void)LoadColorFile(failing, table), TError);
    // The exception does not empty the table: the good row and the texts of the failed one can
    // still be read.
    EXPECT_EQ(Rows(table), V({"#010203|1|2|3|#a", "-|4|x|6|# b"}));
    // Measured from the same starting value as before, so whatever both loads leave behind has to
    // fit under the limit together.
    EXPECT_LT(ResidentBytes() - before, 16 << 20);
}

TEST(TLargeBuffer, ImpossibleSizesAreOutOfMemoryNotACrash)
{
    try {
        // 1 << 62 bytes are 4 EiB, more than a 64-bit process can address, so the request fails
        // regardless of how much memory is installed.
        TLargeBuffer buffer(std::size_t{1} << 62);
        // Reached only if the constructor returned. An exception of another type, such as
        // std::bad_alloc, is not caught below and fails the test as well.
        FAIL();
    } catch (const TError& e) {
        EXPECT_EQ(e.Kind, TErrorKind::OutOfMemory);
        EXPECT_EQ(ErrorMessage(e), "Zu wenig Arbeitsspeicher");
    }
}

} // namespace
