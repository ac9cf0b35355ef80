// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// --vehicles writes its records as the vehicle lines are read, in runs of
// lines on several threads: the same bytes as the records of the vehicle
// table, walked in file order.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "DumpVehicles.h"
#include "TFileBuffer.h"
#include "TLoadedFile.h"
#include "TOutputSink.h"

using namespace Quorvels;

namespace {

// Vehicle lines of every shape: misfits, repeated names, comments, blanks
// and tabs, CR-only, LF and CR LF breaks, numbers far apart and at the limit.
std::string RandomVehicleLine(std::mt19937& random)
{
    const char* const names[] = {"admiral", "ADMIRAL", "k\xE4" "fer", "bob\x7F" "cat", "x\\y", "q\"t"};
    const char* const breaks[] = {"\r\n", "\n", "\r"};
    const char* const separators[] = {",", " ", ", ", ",,", "\t"};
    std::string line = random() % 4 == 0 ? names[random() % 6] : "v" + std::to_string(random() % 100000);
    switch (random() % 12) {
    case 0: line += " 1,x"; break;
    case 1: line += " 1,2147483648"; break;
    case 2: line += " 1,2,3"; break;
    case 3: line = "# 1,2"; break;
    case 4: line = ""; break;
    default:
        for (std::size_t n = 0, count = 4 * (1 + random() % 4); n < count; ++n)
            line += separators[random() % 5]
                + std::to_string(random() % 3 == 0 ? random() % 2147483648u : random() % 50);
        if (random() % 5 == 0) line += " # Kommentar, 1";
    }
    return line + breaks[random() % 3];
}

std::string RandomVehicleFile(std::mt19937& random, std::size_t lines, bool longLines)
{
    std::string bytes = random() % 5 == 0 ? "car4\r\nfront 1,2,3,4\r\n" : "";
    bytes += "col\r\n1,2,3 # gr\xFCn\r\nx,0,0 # kaputt\r\n4,5,6 # b\r\nend\r\n";
    for (const char* section : {"car", "car4", " CAR "}) {
        bytes += std::string(section) + "\r\n";
        for (std::size_t i = 0; i < lines; ++i) {
            bytes += RandomVehicleLine(random);
            if (longLines && i == lines / 2) {
                bytes += "huge";
                for (int n = 0; n < 40000; ++n) bytes += " " + std::to_string(n % 9);
                bytes += "\nlong " + std::string(40000, 'x') + " 1,2\n";
            }
        }
        if (random() % 2 == 0) bytes += "end\r\n";
    }
    return bytes;
}

// What `write` gives for `bytes`, from the lines as they are read and from
// the vehicle table.
std::pair<std::string, std::string> BothWays(const std::string& bytes, TVehicleWriter write)
{
    Quorvels::TFileBuffer lines;
    lines.SetText(bytes);
    const Quorvels::TLoadedFile file(std::move(lines));
    const Quorvels::TVehicleTable colors = Quorvels::TVehicleTable::ColorsOf(file.Text(), file.Sections());
    TOutputSink streamed;
    write({"f.dat", colors, file.Codec(), nullptr, {}, &file}, streamed);
    TOutputSink walked;
    write({"f.dat", file.Vehicles(), file.Codec(), nullptr, {}, nullptr}, walked);
    return {streamed.Text, walked.Text};
}

TEST(VehicleRecords, TheLinesAsReadGiveTheTablesRecords)
{
    const TVehicleWriter writers[] = {&WriteTsvVehicles, &WriteCsvVehicles, &WriteJsonVehicles};
    std::mt19937 random(8642);
    // Small files on the calling thread, then files past the size where the
    // runs go onto threads, with lines longer than a run.
    for (int file = 0; file < 200; ++file) {
        const std::string bytes = RandomVehicleFile(random, random() % 12, false);
        for (const TVehicleWriter write : writers) {
            const auto [streamed, walked] = BothWays(bytes, write);
            ASSERT_EQ(streamed, walked) << testing::PrintToString(bytes);
        }
    }
    for (int file = 0; file < 3; ++file) {
        const std::string bytes = RandomVehicleFile(random, 15000, true);
        ASSERT_GT(bytes.size(), std::size_t{1} << 20);
        for (const TVehicleWriter write : writers) {
            const auto [streamed, walked] = BothWays(bytes, write);
            EXPECT_GT(walked.size(), bytes.size());
            ASSERT_EQ(streamed, walked);
        }
    }
}

} // namespace
