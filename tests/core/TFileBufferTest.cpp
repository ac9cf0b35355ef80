// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ColorLine.h"
#include "TError.h"
#include "Strings.h"
#include "System.h"
#include "TFileBuffer.h"
#include "TempDir.h"
#include "ThreadPolicy.h"
#include "TestSystem.h"

#if defined(_WIN32)
#include "WinApi.h"
#else
#include <cerrno>
#endif

using namespace Quorvels;

namespace {

std::vector<std::string> Lines(const TFileBuffer& list)
{
    std::vector<std::string> lines;
    const TPaddedText text = list.Text();
    for (std::size_t pos = 0; pos < text.size();) {
        const TLineCut cut = CutLine(text, pos);
        lines.emplace_back(cut.Line, cut.Length);
        pos = cut.Next;
    }
    return lines;
}

struct SplitCase {
    std::string Bytes;
    std::vector<std::string> Lines;
};

void PrintTo(const SplitCase& c, std::ostream* out) { *out << testing::PrintToString(c.Bytes); }

class LineSplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(LineSplitTest, SplitsLikeTheGameFileReader)
{
    TFileBuffer list;
    list.SetText(GetParam().Bytes);
    EXPECT_EQ(Lines(list), GetParam().Lines);
}

using V = std::vector<std::string>;
INSTANTIATE_TEST_SUITE_P(Bytes, LineSplitTest, testing::Values(
    SplitCase{"", V{}},
    SplitCase{"a", V{"a"}},
    SplitCase{"a\n", V{"a"}},
    SplitCase{"a\r\n", V{"a"}},
    SplitCase{"a\r", V{"a"}},
    SplitCase{"a\nb", V{"a", "b"}},
    SplitCase{"a\rb\r\nc\nd", V{"a", "b", "c", "d"}},
    SplitCase{"a\n\rb", V{"a", "", "b"}},
    SplitCase{"a\r\r\nb", V{"a", "", "b"}},
    SplitCase{"\n", V{""}},
    SplitCase{"\n\n", V{"", ""}},
    SplitCase{"a\n\n", V{"a", ""}},
    SplitCase{"a\tb \x0c\n", V{"a\tb \x0c"}},
    SplitCase{std::string("a\nb\0c\nd", 7), V{"a", "b"}},
    SplitCase{std::string("\0col", 4), V{}},
    SplitCase{std::string("a\n\0b", 4), V{"a"}},
    SplitCase{std::string("a\r\n\0", 4), V{"a"}},
    SplitCase{std::string("a\0\nb", 4), V{"a"}},
    SplitCase{std::string(40, 'x') + std::string("\0y\n", 3), V{std::string(40, 'x')}},
    SplitCase{"\xEF\xBB\xBF" "col\nx", V{"col", "x"}},
    SplitCase{"x\xEF\xBB\xBF", V{"x\xEF\xBB\xBF"}},
    SplitCase{"\xEF\xBB", V{"\xEF\xBB"}},
    SplitCase{std::string(100, 'x') + "\r\n" + std::string(20, 'y'), V{std::string(100, 'x'), std::string(20, 'y')}}));

TEST(TFileBuffer, CutLineFindsTheBreakAtAnyOffset)
{
    // Every position of a break inside and across the 16-byte blocks and the 64-byte windows.
    for (std::size_t at = 0; at < 200; ++at) {
        TFileBuffer list;
        std::string text(200, 'x');
        text[at] = (at % 2) ? '\r' : '\n';
        list.SetText(text + "y");
        const TLineCut cut = CutLine(list.Text(), 0);
        EXPECT_EQ(cut.Length, at);
        EXPECT_EQ(cut.Next, at + 1);
    }
    for (std::size_t length = 1; length < 200; ++length) {
        TFileBuffer list;
        list.SetText(std::string(length, 'x'));
        const TLineCut cut = CutLine(list.Text(), 0);
        EXPECT_EQ(cut.Length, length);
        EXPECT_EQ(cut.Next, length);
    }
}

TEST(TFileBuffer, LoadFromFileReadsTheWholeFile)
{
    TempDir dir;
    std::string big;
    for (int i = 0; i < 100000; ++i) big += std::to_string(i) + "\r\n";
    TFileBuffer list;
    ASSERT_TRUE(list.LoadFromFile(dir.Write("big.dat", big)));
    const auto lines = Lines(list);
    ASSERT_EQ(lines.size(), 100000u);
    EXPECT_EQ(lines.front(), "0");
    EXPECT_EQ(lines.back(), "99999");
}

// A file of many megabytes is read in pieces on several threads: its text is
// the file's up to the first NUL wherever that falls, a piece's first byte,
// its last or none.
TEST(TFileBuffer, ALargeFileReadsWholeUpToItsFirstNul)
{
    constexpr std::size_t MiB = std::size_t{1} << 20;
    TempDir dir;
    std::string bytes(9 * MiB + 123, 'x');
    for (std::size_t at = 0; at < bytes.size(); at += 37) bytes[at] = static_cast<char>('a' + at % 23);
    for (const std::size_t nul : {std::string::npos, std::size_t{0}, MiB - 1, MiB, 5 * MiB + 7, bytes.size() - 1}) {
        std::string file = bytes;
        if (nul != std::string::npos) file[nul] = '\0';
        TFileBuffer list;
        ASSERT_TRUE(list.LoadFromFile(dir.Write("large.dat", file)));
        EXPECT_TRUE(std::string_view(list.Text()) == std::string_view(file).substr(0, nul)) << nul;
    }
}

// A file read in small pieces on several threads, as a large one is: pieces
// of PieceBytes (the first two of half that), the text the file's up to its
// first NUL wherever that falls, or every byte when read whole.
struct PieceCase {
    std::size_t FileBytes;
    std::size_t Nul; // npos: none
    std::size_t PieceBytes;
    unsigned Threads;
};

void PrintTo(const PieceCase& c, std::ostream* out)
{
    *out << c.FileBytes << " bytes, ";
    if (c.Nul == std::string::npos)
        *out << "no NUL";
    else
        *out << "NUL at " << c.Nul;
    *out << ", pieces of " << c.PieceBytes << " on " << c.Threads << " threads";
}

class PieceReadTest : public testing::TestWithParam<PieceCase> {};

TEST_P(PieceReadTest, ReadsTheFileUpToItsFirstNulOrWhole)
{
    const PieceCase& c = GetParam();
    std::string bytes(c.FileBytes, 'x');
    for (std::size_t at = 0; at < bytes.size(); ++at) bytes[at] = static_cast<char>('a' + at % 23);
    if (c.Nul != std::string::npos) bytes[c.Nul] = '\0';
    TempDir dir;
    const auto file = dir.Write("pieces.dat", bytes);
    const TLoadSplit pieces{c.Threads, c.PieceBytes};
    TFileBuffer upToNul;
    ASSERT_TRUE(upToNul.LoadFromFile(file, TFileBuffer::TExtent::UpToNul, &pieces));
    EXPECT_TRUE(std::string_view(upToNul.Text()) == std::string_view(bytes).substr(0, c.Nul));
    EXPECT_EQ(upToNul.IsWhole(), c.Nul == std::string::npos);
    TFileBuffer whole;
    ASSERT_TRUE(whole.LoadFromFile(file, TFileBuffer::TExtent::Whole, &pieces));
    EXPECT_TRUE(std::string_view(whole.WholeText()) == bytes);
    EXPECT_TRUE(std::string_view(whole.Text()) == std::string_view(bytes).substr(0, c.Nul));
}

// Pieces of 16 bytes start at 0, 8, 16, 32, 48, ...
constexpr std::size_t NoNul = std::string::npos;
INSTANTIATE_TEST_SUITE_P(Pieces, PieceReadTest, testing::Values(
    PieceCase{200, NoNul, 16, 4},
    PieceCase{200, 0, 16, 4},
    PieceCase{200, 3, 16, 4},
    PieceCase{200, 7, 16, 4},
    PieceCase{200, 8, 16, 4},
    PieceCase{200, 15, 16, 4},
    PieceCase{200, 16, 16, 4},
    PieceCase{200, 31, 16, 4},
    PieceCase{200, 32, 16, 4},
    PieceCase{200, 101, 16, 4},
    PieceCase{200, 199, 16, 4},
    PieceCase{5000, 4321, 16, 8},
    PieceCase{5000, NoNul, 7, 3},
    PieceCase{5000, 2500, 7, 3},
    PieceCase{200, 101, 16, 1},
    PieceCase{5, NoNul, 16, 4},
    PieceCase{8, NoNul, 16, 4},
    PieceCase{8, 7, 16, 4},
    PieceCase{9, 8, 16, 4},
    PieceCase{16, NoNul, 16, 4},
    PieceCase{17, 16, 16, 4},
    PieceCase{1, NoNul, 2, 4}));

TEST(TFileBuffer, AnEmptyFileReadsAsNoText)
{
    TempDir dir;
    const auto file = dir.Write("empty.dat", "");
    const TLoadSplit pieces{4, 16};
    for (const auto extent : {TFileBuffer::TExtent::UpToNul, TFileBuffer::TExtent::Whole}) {
        TFileBuffer list;
        list.SetText("kept");
        ASSERT_TRUE(list.LoadFromFile(file, extent, &pieces));
        EXPECT_EQ(list.WholeText().size(), 0u);
        EXPECT_TRUE(list.IsWhole());
    }
}

#if defined(__linux__)
// The system's files: /proc's show size 0 and are read to their end; /sys's
// show a page's size and hold less, so the read ends short of the size taken
// at the open, in the first piece or a later one. Either way the text is what
// the file holds.
TEST(TFileBuffer, FilesHoldingOtherThanTheirSizeReadWhatTheyHold)
{
    for (const char* name : {"/proc/version", "/sys/devices/system/cpu/online"}) {
        std::ifstream stream(name, std::ios::binary);
        if (!stream) GTEST_SKIP() << name << " is not there";
        const std::string held((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        for (const std::size_t pieceBytes : {std::size_t{2}, std::size_t{4}, std::size_t{1} << 21}) {
            const TLoadSplit pieces{3, pieceBytes};
            TFileBuffer list;
            ASSERT_TRUE(list.LoadFromFile(name, TFileBuffer::TExtent::UpToNul, &pieces));
            EXPECT_EQ(std::string_view(list.Text()), held) << name << " " << pieceBytes;
        }
    }
}
#endif

// The message LoadFromFile throws for `name`, or "" when it throws none.
std::string OpenMessage(TFileBuffer& list, const std::filesystem::path& name)
{
    try {
        list.LoadFromFile(name);
    } catch (const TError& e) {
        return ErrorMessage(e);
    }
    return "";
}

// A file rewritten in place between its read and the look at its stamp: the
// versions the seam writes, one after each read, until they run out.
struct RewriteCase {
    std::vector<std::string> Rewrites;
    // The text read, or empty when the load is refused as changed.
    std::vector<std::string> Lines;
};

void PrintTo(const RewriteCase& c, std::ostream* out) { *out << testing::PrintToString(c.Rewrites); }

class RewriteTest : public testing::TestWithParam<RewriteCase> {
protected:
    ~RewriteTest() override { TFileBuffer::SetAfterRead({}); }
};

TEST_P(RewriteTest, AFileChangedWhileReadIsReadAgainOnceThenRefused)
{
    TempDir dir;
    const auto file = dir.Write("quorvels.dat", "col\n1,2,3\n");
    std::size_t reads = 0;
    TFileBuffer::SetAfterRead([&](const std::filesystem::path& name) {
        EXPECT_EQ(name, file);
        if (reads < GetParam().Rewrites.size()) dir.Write("quorvels.dat", GetParam().Rewrites[reads]);
        ++reads;
    });
    TFileBuffer list;
    list.SetText("kept");
    if (GetParam().Lines.empty()) {
        EXPECT_EQ(OpenMessage(list, file), "Datei " + Utf8(file) + " hat sich beim Lesen ge\xC3\xA4ndert.");
        EXPECT_EQ(Lines(list), V{"kept"});
    } else {
        EXPECT_EQ(OpenMessage(list, file), "");
        EXPECT_EQ(Lines(list), GetParam().Lines);
    }
    EXPECT_EQ(reads, std::min<std::size_t>(GetParam().Rewrites.size() + 1, 2));
}

// The sizes differ from one version to the next: a change time may stay the
// same within the system clock's step, a size does not.
INSTANTIATE_TEST_SUITE_P(Versions, RewriteTest, testing::Values(
    RewriteCase{{}, V{"col", "1,2,3"}},
    RewriteCase{{"col\n4,5,6\n7,8,9\n"}, V{"col", "4,5,6", "7,8,9"}},
    RewriteCase{{"col\n"}, V{"col"}},
    RewriteCase{{"col\n4,5,6\n7,8,9\n", "col\n"}, V{}},
    RewriteCase{{"", "col\n1,2,3\n"}, V{}}));

TEST(TFileBuffer, AMissingFileGivesTheOpenMessageWithTheFullPath)
{
    TFileBuffer list;
    list.SetText("kept");
    // The name is made absolute; the reason is the system's own text.
#if defined(_WIN32)
    const unsigned long notFound = ERROR_PATH_NOT_FOUND;
#else
    const unsigned long notFound = ENOENT;
#endif
    const auto full = std::filesystem::current_path() / "no-such-dir" / "quorvels.dat";
    EXPECT_EQ(OpenMessage(list, std::filesystem::path("no-such-dir") / "quorvels.dat"),
              "Datei " + Utf8(full) + " kann nicht geöffnet werden. " + System::SystemErrorText(notFound));
    EXPECT_EQ(Lines(list), V{"kept"});
}

#if defined(_WIN32)
TEST(TFileBuffer, AFileAnotherProgramWritesIsRefused)
{
    TempDir dir;
    const auto file = dir.Write("quorvels.dat", "col\n");
    TFileBuffer list;
    list.SetText("kept");
    {
        const TWriteLock lock(file);
        ASSERT_TRUE(lock.Held());
        EXPECT_EQ(OpenMessage(list, file), "Datei " + Utf8(file) + " kann nicht geöffnet werden. "
                                               + System::SystemErrorText(ERROR_SHARING_VIOLATION));
        EXPECT_EQ(Lines(list), V{"kept"});
    }
    // Once the writer lets go it reads, other readers or not.
    std::ifstream reader(file, std::ios::binary);
    ASSERT_TRUE(reader.is_open());
    EXPECT_TRUE(list.LoadFromFile(file));
    EXPECT_EQ(Lines(list), V{"col"});
}
#else
TEST(TFileBuffer, FilesThatOpenButDoNotReadSayTheReadFailed)
{
    TFileBuffer list;
    list.SetText("kept");
    // Refused even to root: a write-only control file.
    if (std::filesystem::exists("/proc/sys/vm/compact_memory")) {
        EXPECT_NE(OpenMessage(list, "/proc/sys/vm/compact_memory"), "");
    }
    // Opens, but reading fails.
    EXPECT_EQ(OpenMessage(list, "/proc/self/mem"),
              "Datei /proc/self/mem kann nicht gelesen werden. " + System::SystemErrorText(EIO));
    EXPECT_EQ(Lines(list), V{"kept"});
}
#endif

TEST(TFileBuffer, NonRegularFilesAreRefusedWithoutReading)
{
    TempDir dir;
    TFileBuffer list;
    list.SetText("kept");
#if defined(_WIN32)
    EXPECT_FALSE(list.LoadFromFile("NUL"));
#else
    EXPECT_FALSE(list.LoadFromFile("/dev/zero"));
#endif
    EXPECT_FALSE(list.LoadFromFile(dir.Path));
    EXPECT_EQ(Lines(list), V{"kept"});
}

TEST(TFileBuffer, FilesBeyondFourGigabytesAreOutOfMemory)
{
    TempDir dir;
    const auto file = dir.Path / "huge.dat";
    { std::ofstream(file).put('x'); }
    std::error_code error;
    std::filesystem::resize_file(file, std::uintmax_t{5} << 30, error); // sparse: costs no disk
    if (error) GTEST_SKIP() << "no sparse files here";
    TFileBuffer list;
    try {
        list.LoadFromFile(file);
        FAIL();
    } catch (const TError& e) {
        EXPECT_EQ(e.Kind, TErrorKind::OutOfMemory);
    }
}

} // namespace
