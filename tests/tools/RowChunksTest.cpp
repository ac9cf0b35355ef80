// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The formats written in runs of rows on several threads, in-process: the same
// bytes as one thread writes, and a failed write that stops them all.

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>

#include "ChunkedWriteCheck.h"
#include "RandomColorFile.h"

using namespace Quorvels;

namespace {

TEST(RowChunks, GiveTheOneThreadOutputOnRandomFiles)
{
    // Runs of no bytes make every row a long one, written on the writing
    // thread; a few bytes or rows put a run's edge at every row, among lines
    // that make no row, and next to a failed last row.
    const TRowChunkSplit splits[] = {{3, 0, 4}, {4, 8, 1}, {5, 24, 3}, {4, 64, 2}, {2, 1 << 20, 1}};
    std::mt19937 random(97531);
    for (int file = 0; file < 1500; ++file) {
        const std::string bytes = Reference::RandomColorFile(random, file);
        for (const TRowChunkSplit& split : splits)
            ASSERT_EQ(ChunkedWriteCheck::Disagreement(bytes, split), "")
                << split.Threads << " threads, runs of " << split.ChunkBytes << " bytes and " << split.ChunkRows
                << " rows: " << testing::PrintToString(bytes);
    }
}

// A file past the size where the tool's own split uses threads, with lines
// of every break, comment lines between the rows, non-ASCII comments, a
// comment longer than a run and a failed last row.
std::string LargeFile()
{
    std::string bytes = "# vehicle colours\r\ncol\r\n";
    for (int i = 0; i < 60000; ++i) {
        bytes += std::to_string(i % 300) + "," + std::to_string(i % 7) + ",\t" + std::to_string(i % 13);
        bytes += i % 997 == 0 ? "\t# gr\xFC\x6E \"q\", \\x\r\r\n# note\n" : "\t# colour " + std::to_string(i) + "\r\n";
        if (i == 30000) bytes += "1,2,3#" + std::string(300 << 10, 'w') + "\n";
    }
    return bytes + "4,5\r\n";
}

TEST(RowChunks, TheToolsOwnSplitGivesTheOneThreadOutput)
{
    Quorvels::TColorTable table;
    const TDumpedLoad load{"large.dat", table, ChunkedWriteCheck::Load(LargeFile(), table)};
    ASSERT_TRUE(load.Error.has_value()) << "the last row fails";
    const TRowChunkSplit split = DefaultRowChunkSplit(table);
    if (split.Threads < 2) GTEST_SKIP() << "one processor to run on: the tool writes on one thread";
    for (const TOutputFormat* format : OutputFormats(TDumpMode::Colors))
        EXPECT_EQ(ChunkedWriteCheck::Written(*format, load, split), ChunkedWriteCheck::Written(*format, load, {}))
            << format->Name;
}

// A sink that fails on its third write, as a full disk does.
int WritesLeft = 0;
void FailingWrite(std::string_view)
{
    if (--WritesLeft < 0) throw std::runtime_error("disk full");
}

TEST(RowChunks, AFailedWriteStopsEveryThreadAndReachesTheCaller)
{
    Quorvels::TColorTable table;
    const TDumpedLoad load{"large.dat", table, ChunkedWriteCheck::Load(LargeFile(), table)};
    for (const TColorWriter write : {&WriteTsvColors, &WriteJsonColors}) {
        WritesLeft = 2;
        TOutputSink out(FailingWrite);
        EXPECT_THROW(write(load, TRowChunkSplit{5, 4096, 64}, out), std::runtime_error);
    }
}

} // namespace
