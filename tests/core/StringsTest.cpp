// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <climits>

#include "TError.h"
#include "ReferenceReading.h"
#include "Strings.h"
#include "TempDir.h"

using namespace Quorvels;

namespace {

// Checks the string helpers by comparing their results with literal expectations, edge cases
// included. The integer table drives one parameterised test: a row's text goes through
// TryParseInt32, and a refused text then goes to TError::NotAnInteger, whose message must quote
// it. The other tests call message building, the reference reading's functions, text comparison,
// UTF-8 validation and file checks directly. The file checks work on entries made in a TempDir,
// along with a few system names.
struct IntCase {
    const char* Text;
    bool Valid;
    std::int32_t Value;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of IntCase.
// The quotes keep blank and empty texts visible in a failure.
void PrintTo(const IntCase& c, std::ostream* out) { *out << '"' << c.Text << '"'; }

class TryParseInt32Test : public testing::TestWithParam<IntCase> {};

TEST_P(TryParseInt32Test, ConvertsOrFailsWithTheMessage)
{
    const IntCase& c = GetParam();
    std::int32_t value = 0;
    EXPECT_EQ(TryParseInt32(c.Text, value), c.Valid);
    // For a refused text only the message is compared, so the 0 in those rows is no promise about
    // the output value.
    if (c.Valid) {
        EXPECT_EQ(value, c.Value);
        return;
    }
    EXPECT_EQ(ErrorMessage(TError::NotAnInteger(c.Text, TTextCodec())),
              std::string("'") + c.Text + "' ist kein gültiger Integerwert");
}

// Hex digits fill a 32-bit pattern, so $FFFFFFFF gives -1, while decimal 2147483648 is out of
// range. Leading zeros do not count towards the width: $000000000001 passes, $1FFFFFFFF does not.
// Leading spaces are skipped, but a tab or a trailing space refuses the text, and a sign must come
// before the prefix.
INSTANTIATE_TEST_SUITE_P(Texts, TryParseInt32Test, testing::Values(
    IntCase{"0", true, 0},
    IntCase{"255", true, 255},
    IntCase{"000000000000012", true, 12},
    IntCase{"+7", true, 7},
    IntCase{"-7", true, -7},
    IntCase{"   42", true, 42},
    IntCase{"2147483647", true, INT_MAX},
    IntCase{"-2147483648", true, INT_MIN},
    IntCase{"$ff", true, 255},
    IntCase{"$FF", true, 255},
    IntCase{"xA", true, 10},
    IntCase{"X1f", true, 31},
    IntCase{"0x10", true, 16},
    IntCase{"0X10", true, 16},
    IntCase{"-$10", true, -16},
    IntCase{"+0x10", true, 16},
    IntCase{"$FFFFFFFF", true, -1},
    IntCase{"$80000000", true, INT_MIN},
    IntCase{"$000000000001", true, 1},
    IntCase{"", false, 0},
    IntCase{" ", false, 0},
    IntCase{"+", false, 0},
    IntCase{"-", false, 0},
    IntCase{"$", false, 0},
    IntCase{"0x", false, 0},
    IntCase{"$1FFFFFFFF", false, 0},
    IntCase{"2147483648", false, 0},
    IntCase{"-2147483649", false, 0},
    IntCase{"99999999999999999999", false, 0},
    IntCase{"12 ", false, 0},
    IntCase{"\t12", false, 0},
    IntCase{"1,2", false, 0},
    IntCase{"3,4", false, 0},
    IntCase{"--1", false, 0},
    IntCase{"+-1", false, 0},
    IntCase{"- 1", false, 0},
    IntCase{"00x1", false, 0},
    IntCase{"1e3", false, 0},
    IntCase{"$g", false, 0},
    IntCase{"12a", false, 0}));

// The value's bytes are read in the code page the exception carries: the
// file's, or Windows-1252 before any detection.
TEST(TryParseInt32, MessageShowsFileBytesAsCharactersOfTheFilesCodePage)
{
    EXPECT_EQ(ErrorMessage(TError::NotAnInteger("\xE4\x80", TTextCodec())), "'ä€' ist kein gültiger Integerwert");
    // C3 BC is a complete UTF-8 sequence and shows as one character, even with the same default
    // codec. E4 80 above lacks its third byte and is shown byte by byte.
    EXPECT_EQ(ErrorMessage(TError::NotAnInteger("gr\xC3\xBCn", TTextCodec())), "'grün' ist kein gültiger Integerwert");
}

// A long value is cut in its middle, between characters, never in the words.
TEST(TryParseInt32, MessageCutsALongValueInItsMiddle)
{
    const TTextCodec codec;
    EXPECT_EQ(ErrorMessage(TError::NotAnInteger("abcdefg", codec), 7), "'abcdefg' ist kein gültiger Integerwert");
    // The ellipsis counts towards the limit: 3 + 1 + 3 characters make 7.
    EXPECT_EQ(ErrorMessage(TError::NotAnInteger("abcdefgh", codec), 7), "'abc…fgh' ist kein gültiger Integerwert");
    // The limit counts characters, not bytes: each of these four letters takes two bytes.
    EXPECT_EQ(ErrorMessage(TError::NotAnInteger("\xD0\x96\xD0\x96\xD0\x96\xD0\x96", codec), 3),
              "'Ж…Ж' ist kein gültiger Integerwert");
    // A huge value is not even copied whole: its first and last part stay.
    const std::string huge = "1" + std::string(TError::ValueKeep * 3, '7') + "9";
    const TError error = TError::NotAnInteger(huge, codec);
    EXPECT_EQ(error.Value.size(), 2 * TError::ValueKeep);
    EXPECT_EQ(ErrorMessage(error, 5), "'17…79' ist kein gültiger Integerwert");
}

// The reference reading's string functions, against what the steps promise of them.
TEST(ReferenceReading, TrimRemovesEveryControlAndBlankAtBothEnds)
{
    using Reference::Trim;
    // The final 7F is above the blank and is kept, which also shields the 1F and the space before
    // it.
    EXPECT_EQ(Trim(" \t\r\n\x01x y\x1f \x7f"), "x y\x1f \x7f");
    EXPECT_EQ(Trim("\x20\x20"), "");
    EXPECT_EQ(Trim(""), "");
    EXPECT_EQ(Trim("\xA0x\xA0"), "\xA0x\xA0"); // bytes above 127 are text
}

TEST(ReferenceReading, LowerCaseTouchesOnlyAsciiLetters)
{
    // @ and [ lie just outside A to Z, and the backtick just before a, so a range that is off by
    // one shows here.
    EXPECT_EQ(Reference::LowerCase("CoL\xC4Z@[`"), "col\xC4z@[`");
}

TEST(ReferenceReading, FindFromAndSubstringAreOneBased)
{
    using Reference::FindFrom;
    using Reference::Substring;
    EXPECT_EQ(FindFrom(",", "1,2,3", 1), 2);
    // The result counts from the start of the whole text, not from the starting position; 0 means
    // not found.
    EXPECT_EQ(FindFrom(",", "1,2,3", 3), 4);
    EXPECT_EQ(FindFrom(",", "1,2,3", 5), 0);
    EXPECT_EQ(FindFrom(",", "1,2,3", 9), 0);
    EXPECT_EQ(FindFrom(",", "1,2,3", 0), 0);
    EXPECT_EQ(FindFrom(",", "1,2,3", -1), 0);
    EXPECT_EQ(FindFrom("", "abc", 1), 0);
    EXPECT_EQ(FindFrom(",", "", 1), 0);
    // The match at 2 begins before the start position 3, so the one at 4 is found.
    EXPECT_EQ(FindFrom("bc", "abcbc", 3), 4);

    EXPECT_EQ(Substring("abcdef", 2, 3), "bcd");
    EXPECT_EQ(Substring("abcdef", 5, 100), "ef");
    EXPECT_EQ(Substring("abcdef", 7, 1), "");
    // A start of 0 acts as 1 without shortening the count.
    EXPECT_EQ(Substring("abcdef", 0, 2), "ab");
    EXPECT_EQ(Substring("abcdef", 2, 0), "");
    EXPECT_EQ(Substring("abcdef", 2, -1), "");
}

TEST(Strings, SameTextAsciiFoldsOnlyAsciiLetters)
{
    EXPECT_TRUE(SameTextAscii("EnD", "end"));
    EXPECT_TRUE(SameTextAscii("cOl", "col"));
    EXPECT_FALSE(SameTextAscii("ends", "end"));
    EXPECT_FALSE(SameTextAscii("\xC4nd", "\xE4nd")); // Windows-1252 letters stay as they are
    EXPECT_EQ(DecimalText(-12), "-12");
}

TEST(Strings, ErrorBoxAppendsAPeriodUnlessTheMessageEndsAtOrBelowIt)
{
    EXPECT_EQ(ErrorBoxText("Keine gültige quorvels.dat !"), "Keine gültige quorvels.dat !");
    EXPECT_EQ(ErrorBoxText("'a' ist kein gültiger Integerwert"), "'a' ist kein gültiger Integerwert.");
    EXPECT_EQ(ErrorBoxText("Ende."), "Ende.");
    // The hyphen is 2D, just below the period's 2E, and the slash is 2F, just above it.
    EXPECT_EQ(ErrorBoxText("a-"), "a-");
    EXPECT_EQ(ErrorBoxText("a/"), "a/.");
    EXPECT_EQ(ErrorBoxText(""), "");
    // The last byte is above 127, so it must compare as unsigned; as a negative char it would fall
    // below the period.
    EXPECT_EQ(ErrorBoxText("Größe ü"), "Größe ü.");
}

TEST(Strings, IsValidUtf8RefusesOverlongSurrogatesAndCutSequences)
{
    EXPECT_TRUE(IsValidUtf8("gr\xC3\xBCn"));
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));     // overlong form
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80")); // surrogate
    EXPECT_TRUE(IsValidUtf8("\xF0\x9F\x8E\xA8"));
    // This would encode 110000 hex, one past the last Unicode code point.
    EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));
    EXPECT_FALSE(IsValidUtf8("\xE2\x82"));
}

TEST(Strings, FileExistsOnlyForRegularFiles)
{
    TempDir dir;
    const auto file = dir.Write("quorvels.dat", "col\n");
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(dir.Path / "missing.dat"));
    EXPECT_FALSE(FileExists(dir.Path));
    EXPECT_FALSE(FileExists(""));
#if defined(_WIN32)
    EXPECT_FALSE(FileExists("NUL"));
#else
    // Opening a FIFO to read can block until a writer comes, so the answer must come from the
    // file's type.
    ASSERT_EQ(mkfifo((dir.Path / "fifo.dat").c_str(), 0600), 0);
    EXPECT_FALSE(FileExists(dir.Path / "fifo.dat"));
    EXPECT_FALSE(FileExists("/dev/zero"));
#endif
}

TEST(Strings, FileExistsFollowsSymbolicLinks)
{
    TempDir dir;
    const auto file = dir.Write("quorvels.dat", "col\n");
    std::error_code error;
    // Creating links may need a privilege, so a failure here skips the test. The second link uses
    // the throwing overload, since the right has then been shown.
    std::filesystem::create_symlink(file, dir.Path / "link.dat", error);
    if (error) GTEST_SKIP() << "no right to make symbolic links here: " << error.message();
    std::filesystem::create_symlink(dir.Path / "missing", dir.Path / "dangling.dat");
    EXPECT_TRUE(FileExists(dir.Path / "link.dat"));
    EXPECT_FALSE(FileExists(dir.Path / "dangling.dat"));
}

} // namespace
