// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// Texts as they are shown: the ASCII test, cuts on character boundaries and
// in the middle, the terminal's escapes, and decoding only what is kept.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "DecodedText.h"
#include "Strings.h"
#include "TTextCodec.h"

using namespace Quorvels;

namespace {

TEST(DecodedText, AsciiIsEveryByteBelow0x80)
{
    const struct {
        std::string Text;
        bool Ascii;
    } cases[] = {
        {"", true},
        {"plain 0-9 \t\x7F", true},
        {std::string(1000, 'a') + "\x80", false},
        {"\xFF" + std::string(63, 'a'), false},
        {"gr\xC3\xBCn", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsAscii(c.Text), c.Ascii) << c.Text;
}

TEST(DecodedText, ControlsAreC0AndDel)
{
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(IsControl(static_cast<unsigned char>(c)), c < 0x20 || c == 0x7F) << c;
}

TEST(DecodedText, ACutAtABytePositionNeverSplitsACharacter)
{
    const std::string text = "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x8E\xA8z"; // a ü € 🎨 z
    const struct {
        std::size_t At;
        std::size_t Start;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 3}, {5, 3}, {6, 6}, {7, 6}, {8, 6}, {9, 6}, {10, 10}, {11, 11}};
    for (const auto& c : cases) EXPECT_EQ(CharacterStart(text, c.At), c.Start) << c.At;
    // A code page's text, read as UTF-8, loses at most three bytes.
    EXPECT_EQ(CharacterStart(std::string(10, '\x80'), 8), 5u);
}

TEST(DecodedText, CutInTheMiddleKeepsBothEndsWhole)
{
    const struct {
        std::string Text;
        std::size_t MaxChars;
        std::string Cut;
    } cases[] = {
        {"abcdefghij", 20, "abcdefghij"},
        {"abcdefghij", 10, "abcdefghij"},
        {"abcdefghij", 5, "ab…ij"},
        {"abcdefghij", 4, "a…ij"},
        {"\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC", 3, "\xC3\xBC…\xC3\xBC"},
        {"abc", 0, "abc"},
        {"abc", 1, "…"},
    };
    for (const auto& c : cases) EXPECT_EQ(CutInTheMiddle(c.Text, c.MaxChars), c.Cut) << c.Text << " " << c.MaxChars;
    EXPECT_EQ(QuotedTerminalText("a\nbcdefgh\x01", 5), "a\\…01");
}

TEST(DecodedText, ALongTextIsCutAsItsWholeDecodingWouldBe)
{
    const TTextCodec codec;
    for (const std::string& piece : {std::string("gr\xC3\xBCn "), std::string("gr\xFCn ")}) {
        std::string text;
        while (text.size() < 100000) text += piece;
        for (const std::size_t maxChars : {std::size_t{1}, std::size_t{9}, std::size_t{200}})
            EXPECT_EQ(DecodedCut(codec, text, maxChars), CutInTheMiddle(codec.ToUtf8(text), maxChars)) << maxChars;
    }
}

TEST(DecodedText, TheHeadOfATextIsTheStartOfItsCharacters)
{
    const TTextCodec codec;
    const std::string utf8 = "gr\xC3\xBCn \xE2\x82\xAC";       // "grün €", valid UTF-8
    const std::string cp1252 = "gr\xFCn \x80 \xC3\xBC";           // not UTF-8 as a whole
    for (const std::string& text : {utf8, cp1252, std::string("plain")}) {
        const std::string whole = codec.ToUtf8(text);
        for (std::size_t bytes = 0; bytes <= text.size() + 1; ++bytes) {
            const std::string head = DecodedHead(codec, text, bytes);
            EXPECT_EQ(whole.substr(0, head.size()), head) << text << " " << bytes;
            EXPECT_TRUE(Quorvels::IsValidUtf8(head)) << text << " " << bytes;
        }
    }
    EXPECT_EQ(DecodedHead(codec, utf8, 3), "gr\xC3\xBC"); // the cut's character whole
    EXPECT_EQ(DecodedHead(codec, cp1252, 3), "grü");
    EXPECT_EQ(DecodedHead(codec, cp1252, 100), codec.ToUtf8(cp1252));
}

TEST(DecodedText, NamesAreUtf8WithStrayBytesReplacedAndControlsEscaped)
{
    EXPECT_EQ(TerminalText("Farben \xE2\x82\xAC, \xD0\xA6.dat"), "Farben €, Ц.dat");
    EXPECT_EQ(TerminalText("gr\xFCn.dat"), "gr\xEF\xBF\xBDn.dat");
    EXPECT_EQ(TerminalText("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD"); // overlong: two stray bytes
    EXPECT_EQ(TerminalText("a\nb\tc\x7F\x01"), "a\\x0ab\\x09c\\x7f\\x01");
    EXPECT_EQ(TerminalText("C:\\Spiele\\quorvels.dat"), "C:\\Spiele\\quorvels.dat");
    // C1 controls as their code; U+00A0 and above as they are.
    EXPECT_EQ(TerminalText("a\xC2\x9B" "b\xC2\xA0"), "a\\x9bb\xC2\xA0");
}

// Printable ASCII is looked at eight bytes at a time: a character to change
// at every place of a longer text, beside and across those words, still is.
TEST(DecodedText, TerminalTextChangesTheSameCharactersAtEveryPlace)
{
    const std::pair<std::string, std::string> changes[] = {
        {"\x01", "\\x01"}, {"\x1F", "\\x1f"}, {"\x7F", "\\x7f"}, {"\xC2\x85", "\\x85"},
        {"\xFF", "\xEF\xBF\xBD"}, {"\xC3\xA4", "\xC3\xA4"}, {"\xE2\x80\x93", "\xE2\x80\x93"}, {" ~", " ~"}};
    const std::string plain = "Rotwert 300 liegt au";
    for (const auto& [bytes, shown] : changes) {
        for (std::size_t at = 0; at <= plain.size(); ++at) {
            const std::string text = plain.substr(0, at) + bytes + plain.substr(at);
            std::string appended = "x:";
            AppendTerminalText(appended, text);
            EXPECT_EQ(appended, "x:" + plain.substr(0, at) + shown + plain.substr(at)) << at;
        }
    }
}

} // namespace
