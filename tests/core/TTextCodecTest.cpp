// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CodePageTables.h"
#include "ColorLoader.h"
#include "TTextCodec.h"
#include "TempDir.h"
#include "TestSystem.h"
#include "TextCodecDetail.h"

using namespace Quorvels;

namespace {

// A colour file as modders write it: tab-aligned comments, the second name in
// the language of the file's code page.
struct TCodecCase {
    // The instantiation below hands this to GoogleTest as the test's name, so it has to be unique
    // in the table and made of letters and digits only.
    const char* Name;
    const char* FirstLinePrefix; // a byte-order mark, for instance
    const char* Encoding;        // what Name() gives
    // Runs parallel to ShownComments: entry i of both belongs to row i of the generated file. The
    // test indexes both by row number, so a shorter ShownComments would be read past its end.
    std::vector<std::string> Comments;      // the comments' bytes in the file
    std::vector<std::string> ShownComments; // what ToUtf8() makes of them
};

// A case by its name in the test's output, not as raw bytes.
void PrintTo(const TCodecCase& c, std::ostream* out) { *out << c.Name; }

// A hex escape takes in every hex digit that follows it. Where the next letter is one of a to f,
// the literal is therefore split: "\xE8" "ern" is the byte E8 and then "ern", whereas "\xE8ern"
// would be read as the escape E8E.
const TCodecCase Cases[] = {
    {"Windows1251Russian", "", "windows-1251",
     {"# 0 black\t\t\t\t\xD7\xE5\xF0\xED\xFB\xE9",
      "# 1 white\t\t\t\t\xC1\xE5\xEB\xFB\xE9",
      "# 2 police car blue\t\t\t\t\xC3\xEE\xEB\xF3\xE1\xEE\xE9 \xEF\xEE\xEB\xE8\xF6\xE5\xE9\xF1\xEA\xE8\xE9",
      "# 3 cherry red\t\t\t\t\xD2\xE5\xEC\xED\xEE-\xEA\xF0\xE0\xF1\xED\xFB\xE9"},
     {"# 0 black\t\t\t\tЧерный",
      "# 1 white\t\t\t\tБелый",
      "# 2 police car blue\t\t\t\tГолубой полицейский",
      "# 3 cherry red\t\t\t\tТемно-красный"}},
    {"Windows1251Ukrainian", "", "windows-1251",
     {"# 0 black\t\t\t\t\xF7\xEE\xF0\xED\xE8\xE9",
      "# 1 white\t\t\t\t\xE1\xB3\xEB\xE8\xE9",
      "# 2 police car blue\t\t\t\t\xF7\xE5\xF0\xE2\xEE\xED\xE8\xE9",
      "# 3 cherry red\t\t\t\t\xF1\xE8\xED\xB3\xE9",
      "# 4 silver\t\t\t\t\xE6\xEE\xE2\xF2\xE8\xE9",
      "# 5 dark blue\t\t\t\t\xE7\xE5\xEB\xE5\xED\xE8\xE9"},
     {"# 0 black\t\t\t\tчорний",
      "# 1 white\t\t\t\tбілий",
      "# 2 police car blue\t\t\t\tчервоний",
      "# 3 cherry red\t\t\t\tсиній",
      "# 4 silver\t\t\t\tжовтий",
      "# 5 dark blue\t\t\t\tзелений"}},
    {"Windows1251UpperCaseRussian", "", "windows-1251",
     {"# 0 black\t\t\t\t\xD7\xC5\xD0\xCD\xDB\xC9",
      "# 1 white\t\t\t\t\xC1\xC5\xCB\xDB\xC9",
      "# 2 police car blue\t\t\t\t\xC3\xCE\xCB\xD3\xC1\xCE\xC9 \xCF\xCE\xCB\xC8\xD6\xC5\xC9\xD1\xCA\xC8\xC9",
      "# 3 cherry red\t\t\t\t\xD2\xC5\xCC\xCD\xCE-\xCA\xD0\xC0\xD1\xCD\xDB\xC9",
      "# 4 silver\t\t\t\t\xD1\xC5\xD0\xC5\xC1\xD0\xC8\xD1\xD2\xDB\xC9",
      "# 5 dark blue\t\t\t\t\xD1\xC2\xC5\xD2\xCB\xCE-\xD1\xC5\xD0\xDB\xC9",
      "# 6 olive\t\t\t\t\xD2\xC5\xCC\xCD\xCE-\xD1\xC8\xCD\xC8\xC9",
      "# 7 sand\t\t\t\t\xC1\xCE\xD0\xC4\xCE\xC2\xDB\xC9"},
     {"# 0 black\t\t\t\tЧЕРНЫЙ",
      "# 1 white\t\t\t\tБЕЛЫЙ",
      "# 2 police car blue\t\t\t\tГОЛУБОЙ ПОЛИЦЕЙСКИЙ",
      "# 3 cherry red\t\t\t\tТЕМНО-КРАСНЫЙ",
      "# 4 silver\t\t\t\tСЕРЕБРИСТЫЙ",
      "# 5 dark blue\t\t\t\tСВЕТЛО-СЕРЫЙ",
      "# 6 olive\t\t\t\tТЕМНО-СИНИЙ",
      "# 7 sand\t\t\t\tБОРДОВЫЙ"}},
    {"Windows1250Polish", "", "windows-1250",
     {"# 0 black\t\t\t\tczarny",
      "# 1 white\t\t\t\tbia\xB3y",
      "# 2 police car blue\t\t\t\tr\xF3\xBFowy",
      "# 3 cherry red\t\t\t\t\xBF\xF3\xB3ty"},
     {"# 0 black\t\t\t\tczarny",
      "# 1 white\t\t\t\tbiały",
      "# 2 police car blue\t\t\t\tróżowy",
      "# 3 cherry red\t\t\t\tżółty"}},
    {"Windows1250Czech", "", "windows-1250",
     {"# 0 black\t\t\t\t\xE8" "ern\xE1",
      "# 1 white\t\t\t\tb\xEDl\xE1",
      "# 2 police car blue\t\t\t\t\xE8" "erven\xE1",
      "# 3 cherry red\t\t\t\t\x9Elut\xE1"},
     {"# 0 black\t\t\t\tčerná",
      "# 1 white\t\t\t\tbílá",
      "# 2 police car blue\t\t\t\tčervená",
      "# 3 cherry red\t\t\t\tžlutá"}},
    {"Windows1255Hebrew", "", "windows-1255",
     {"# 0 black\t\t\t\t\xF9\xE7\xE5\xF8",
      "# 1 white\t\t\t\t\xEC\xE1\xEF",
      "# 2 police car blue\t\t\t\t\xEB\xE7\xE5\xEC \xEE\xF9\xE8\xF8\xE4",
      "# 3 cherry red\t\t\t\t\xE0\xE3\xE5\xED \xE3\xE5\xE1\xE3\xE1\xEF",
      "# 4 silver\t\t\t\t\xEB\xF1\xF3",
      "# 5 dark blue\t\t\t\t\xEB\xE7\xE5\xEC \xEB\xE4\xE4"},
     {"# 0 black\t\t\t\tשחור",
      "# 1 white\t\t\t\tלבן",
      "# 2 police car blue\t\t\t\tכחול משטרה",
      "# 3 cherry red\t\t\t\tאדום דובדבן",
      "# 4 silver\t\t\t\tכסף",
      "# 5 dark blue\t\t\t\tכחול כהה"}},
    // Vietnamese as Windows writes it: the tone marks are combining characters.
    {"Windows1258Vietnamese", "", "windows-1258",
     {"# 0 black\t\t\t\t\xF0" "en",
      "# 1 white\t\t\t\ttr\xE3\xECng",
      "# 2 police car blue\t\t\t\txanh ca\xD2nh sa\xECt",
      "# 3 cherry red\t\t\t\t\xF0o\xD2 anh \xF0" "a\xCCo",
      "# 4 silver\t\t\t\tba\xF2" "c",
      "# 5 dark blue\t\t\t\txanh \xF0\xE2\xF2m",
      "# 6 yellow\t\t\t\tv\xE0ng",
      "# 7 brown\t\t\t\tn\xE2u"},
     {"# 0 black\t\t\t\tđen",
      "# 1 white\t\t\t\ttră\u0301ng",
      "# 2 police car blue\t\t\t\txanh ca\u0309nh sa\u0301t",
      "# 3 cherry red\t\t\t\tđo\u0309 anh đa\u0300o",
      "# 4 silver\t\t\t\tba\u0323c",
      "# 5 dark blue\t\t\t\txanh đâ\u0323m",
      "# 6 yellow\t\t\t\tvàng",
      "# 7 brown\t\t\t\tnâu"}},
    {"Windows1252German", "", "windows-1252",
     {"# 0 black\t\t\t\twei\xDF",
      "# 1 white\t\t\t\tgr\xFCn",
      "# 2 police car blue\t\t\t\tt\xFCrkis",
      "# 3 cherry red\t\t\t\tbr\xE4unlich"},
     {"# 0 black\t\t\t\tweiß",
      "# 1 white\t\t\t\tgrün",
      "# 2 police car blue\t\t\t\ttürkis",
      "# 3 cherry red\t\t\t\tbräunlich"}},
    {"Windows1252OneFrenchWord", "", "windows-1252",
     {"# 0 black\t\t\t\tnoir",
      "# 1 white\t\t\t\tvert fonc\xE9",
      "# 2 police car blue\t\t\t\tblanc"},
     {"# 0 black\t\t\t\tnoir",
      "# 1 white\t\t\t\tvert foncé",
      "# 2 police car blue\t\t\t\tblanc"}},
    {"Utf8Russian", "", "UTF-8",
     {"# 0 black\t\t\t\t\xD0\xA7\xD0\xB5\xD1\x80\xD0\xBD\xD1\x8B\xD0\xB9",
      "# 1 white\t\t\t\t\xD0\x91\xD0\xB5\xD0\xBB\xD1\x8B\xD0\xB9",
      "# 2 police car blue\t\t\t\t\xD0\x93\xD0\xBE\xD0\xBB\xD1\x83\xD0\xB1\xD0\xBE\xD0\xB9 \xD0\xBF\xD0\xBE\xD0\xBB\xD0\xB8\xD1\x86\xD0\xB5\xD0\xB9\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9"},
     {"# 0 black\t\t\t\tЧерный",
      "# 1 white\t\t\t\tБелый",
      "# 2 police car blue\t\t\t\tГолубой полицейский"}},
    {"Utf8GermanWithByteOrderMark", "\xEF\xBB\xBF", "UTF-8",
     {"# 0 black\t\t\t\twei\xC3\x9F",
      "# 1 white\t\t\t\tgr\xC3\xBCn",
      "# 2 police car blue\t\t\t\tt\xC3\xBCrkis"},
     {"# 0 black\t\t\t\tweiß",
      "# 1 white\t\t\t\tgrün",
      "# 2 police car blue\t\t\t\ttürkis"}},
    {"PureAscii", "", "UTF-8",
     {"# 0 black\t\t\t\tblack",
      "# 1 white\t\t\t\twhite",
      "# 2 police car blue\t\t\t\tpolice blue"},
     {"# 0 black\t\t\t\tblack",
      "# 1 white\t\t\t\twhite",
      "# 2 police car blue\t\t\t\tpolice blue"}},
};

// Wraps the case's comments in a complete file: a heading line, "col", one colour row per comment,
// "end". The heading and the colour numbers are plain ASCII, so apart from a byte-order mark only
// the comments carry high bytes.
std::string ColorFile(const TCodecCase& c)
{
    // The prefix stands in front of everything else, because a byte-order mark counts as one only
    // at the very start of the file.
    std::string bytes = std::string(c.FirstLinePrefix) + "# Fahrzeugfarben\r\ncol\r\n";
    // The factors merely spread the numbers, and the remainder keeps them within 0 to 255. Row 3
    // gets 3 * 37 = 111 and 3 * 91 = 273, which wraps to 17, so its line starts with "111,17,0"
    // and a tab.
    for (std::size_t i = 0; i < c.Comments.size(); ++i)
        bytes += std::to_string(i * 37 % 256) + "," + std::to_string(i * 91 % 256) + ",0\t" + c.Comments[i] + "\r\n";
    return bytes + "end\r\n";
}

// Carries no state of its own; each test builds its own folder and table, so the cases don't
// depend on their order.
class TTextCodecFiles : public testing::TestWithParam<TCodecCase> {};

// Takes the whole way a user's file takes: the bytes are written to disk, loaded into a table, and
// the codec is then asked for through that table instead of being built by hand.
TEST_P(TTextCodecFiles, DetectsTheCodePageOnceAndDecodesTheComments)
{
    const TCodecCase& c = GetParam();
    TempDir folder;
    TColorTable table;
    ASSERT_TRUE(LoadColorFile(folder.Write("quorvels.dat", ColorFile(c)), table));
    // Has to stop the test on a mismatch, since the loop below uses the table's row numbers as
    // indices into the case's vectors.
    ASSERT_EQ(table.RowCount(), c.Comments.size());
    EXPECT_EQ(table.Codec().Name(), c.Encoding);
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        // Column 3 follows the three colour numbers and starts at the "#"; neither the tab in
        // front of it nor the line break belongs to it. Loading must not convert the text:
        // decoding happens only when ToUtf8() is called.
        EXPECT_EQ(table.Text(row, 3), c.Comments[row]) << "the row keeps the file's bytes";
        EXPECT_EQ(table.Codec().ToUtf8(table.Text(row, 3)), c.ShownComments[row]);
    }
}

INSTANTIATE_TEST_SUITE_P(CodePages, TTextCodecFiles, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<TCodecCase>& param) { return std::string(param.param.Name); });

TEST(TTextCodec, WindowsCodePageUntilDetected)
{
    // Built without Detect(), so it shows what a codec does before any file has been looked at.
    const TTextCodec codec;
    EXPECT_EQ(codec.Name(), "windows-1252");
    // DF followed by a space is not valid UTF-8, so the text is read as Windows-1252. There 80 is
    // the euro sign, while 81 is unassigned and becomes U+0081, written in UTF-8 as C2 81.
    EXPECT_EQ(codec.ToUtf8("wei\xDF \x80 \x81"), "weiß € \xC2\x81");
    // C3 BC is a well-formed UTF-8 sequence and stays as it is. Read byte by byte in Windows-1252
    // it would come out as two characters.
    EXPECT_EQ(codec.ToUtf8("gr\xC3\xBCn"), "grün");
    EXPECT_EQ(codec.ToUtf8("gr\xFCn \x80"), "grün €");
    // Both bytes could only continue a UTF-8 sequence, and no lead byte stands in front of them,
    // so each is converted on its own.
    EXPECT_EQ(codec.ToUtf8("\x81\x9F"), "\xC2\x81Ÿ");
    EXPECT_EQ(codec.ToUtf8("\xC0\xAF"), "À¯");             // overlong form: not UTF-8
    EXPECT_EQ(codec.ToUtf8("\xED\xA0\x80"), "í\xC2\xA0€"); // surrogate: not UTF-8
    // An empty table differs from a default codec: the one names UTF-8, the other windows-1252.
    EXPECT_EQ(TColorTable().Codec().Name(), "UTF-8") << "no rows: nothing but ASCII";
}

TEST(TTextCodec, TextsThatAreUtf8StayUtf8InEveryCodePage)
{
    // A Windows-1251 file in which one comment was saved as UTF-8 later.
    const TTextCodec codec = TTextCodec::Detect("1,2,3 # \xD7\xE5\xF0\xED\xFB\xE9 \xE1\xE5\xEB\xFB\xE9 "
                                                "\xEA\xF0\xE0\xF1\xED\xFB\xE9 \xF1\xE8\xED\xE8\xE9\n");
    // The checks below mean something only with a Cyrillic codec, so the test ends here if another
    // code page was detected.
    ASSERT_EQ(codec.Name(), "windows-1251");
    // The same word twice, first as UTF-8 and then as Windows-1251. The first is well formed and
    // passes unchanged. In the second, D7 would open a two-byte sequence but E5 cannot continue
    // it, so the codec's own table is used.
    EXPECT_EQ(codec.ToUtf8("# \xD0\xA7\xD0\xB5\xD1\x80\xD0\xBD\xD1\x8B\xD0\xB9"), "# Черный");
    EXPECT_EQ(codec.ToUtf8("# \xD7\xE5\xF0\xED\xFB\xE9"), "# Черный");
    // 0x98 is unassigned in Windows-1251: the C1 control of the same value, as on Windows.
    EXPECT_EQ(codec.ToUtf8("\x98\xB9"), "\xC2\x98№");
}

TEST(TTextCodec, TheLettersOfAHugeLineAreFoundWhereTheyStand)
{
    // The detector's sample ends at the letters, not a sample's length behind the line's start.
    const std::string section = "1,2,3 # " + std::string(100000, '=') + " \xD7\xE5\xF0\xED\xFB\xE9 \xE1\xE5\xEB\xFB\xE9 "
                                "\xEA\xF0\xE0\xF1\xED\xFB\xE9 \xF1\xE8\xED\xE8\xE9 \xF2\xE5\xEC\xED\xEE-\xEA\xF0\xE0\xF1\xED\xFB\xE9\r\n";
    // Eight bytes of line start, 100000 equals signs and a space put the first Cyrillic letter at
    // offset 100009. A sample taken from the line's start would hold nothing but ASCII and give no
    // hint of the code page.
    EXPECT_EQ(TTextCodec::Detect(section).Name(), "windows-1251");
}

TEST(TTextCodec, StrayBytesInAUtf8FileAreReadAsWindows1252)
{
    std::string section;
    // Each line is 22 bytes long, so about 88000 bytes of valid UTF-8 lie in front of the one
    // stray byte.
    for (int i = 0; i < 4000; ++i) section += "1,2,3 # \xD0\xA7\xD0\xB5\xD1\x80\xD0\xBD\xD1\x8B\xD0\xB9\r\n";
    section += "4,5,6 # wei\xDF\r\n";
    const TTextCodec codec = TTextCodec::Detect(section);
    // The detector sees only the first lines with high bytes, all of them UTF-8.
    EXPECT_EQ(codec.Name(), "UTF-8");
    // DF at the text's end is an incomplete sequence. With a UTF-8 codec such a text falls back to
    // Windows-1252 as a whole, so the character is shown and not lost.
    EXPECT_EQ(codec.ToUtf8("# wei\xDF"), "# weiß");
}

TEST(TTextCodec, TheCompiledTablesGiveTheCodePagesCharacters)
{
    // Holds the upper half of a code page only, so byte b is found at index b - 0x80: B9 is at
    // 0x39. The lower half is ASCII in these code pages and needs no table.
    std::array<char16_t, 128> high{};
    ASSERT_TRUE(Detail::CodePageHighChars(1251, high));
    EXPECT_EQ(high[0xC0 - 0x80], u'\u0410'); // А
    EXPECT_EQ(high[0xFF - 0x80], u'\u044F'); // я
    EXPECT_EQ(high[0xB9 - 0x80], u'\u2116'); // №
    EXPECT_EQ(high[0x98 - 0x80], u'\u0098'); // unassigned: the C1 control
    ASSERT_TRUE(Detail::CodePageHighChars(1250, high));
    EXPECT_EQ(high[0xB3 - 0x80], u'\u0142'); // ł
    // 1249 and 1259 lie directly outside the range 1250 to 1258. 65001 is the number Windows gives
    // UTF-8, which has no table of single bytes.
    for (const int other : {0, 437, 1249, 1259, 65001}) EXPECT_FALSE(Detail::CodePageHighChars(other, high)) << other;
}

} // namespace

namespace CodePageTables {
// A table by its code page in the test's output, not as raw bytes.
void PrintTo(const TCodePageTable& table, std::ostream* out) { *out << "CP" << table.CodePage; }
} // namespace CodePageTables

namespace {

// GoogleTest looks for PrintTo in the namespace of the printed type. That is why the printer above
// stands in CodePageTables and the unnamed namespace is closed and opened again around it.
class TCodePageHighChars : public testing::TestWithParam<CodePageTables::TCodePageTable> {};

TEST_P(TCodePageHighChars, EveryHighByteIsTheCodePagesCharacter)
{
    const CodePageTables::TCodePageTable& expected = GetParam();
    std::array<char16_t, 128> high{};
    ASSERT_TRUE(Detail::CodePageHighChars(expected.CodePage, high));
    for (std::size_t i = 0; i < high.size(); ++i) {
        // Kept as an unsigned number so that the trace prints it in hex; a character type would be
        // printed as a character.
        const unsigned byte = static_cast<unsigned>(0x80 + i);
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << byte);
        // Unassigned: the character of the same value, on every system.
        const unsigned want = expected.High[i] != 0 ? static_cast<unsigned>(expected.High[i]) : byte;
        // The casts make a failure show two numbers that can be compared with the code page's
        // table.
        EXPECT_EQ(static_cast<unsigned>(high[i]), want);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, TCodePageHighChars, testing::ValuesIn(CodePageTables::Tables),
                         [](const testing::TestParamInfo<CodePageTables::TCodePageTable>& param) {
                             return "CP" + std::to_string(param.param.CodePage);
                         });

} // namespace
