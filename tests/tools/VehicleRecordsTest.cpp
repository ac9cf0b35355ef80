// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// --vehicles writes its records as the vehicle lines are read, or from the
// table read for the models, in slices of lines on several threads: the same
// bytes as on the calling thread, and the records of the vehicle table.

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "CapturedDumpIo.h"
#include "DumpVehicles.h"
#include "ScriptFormats.h"
#include "TGameReading.h"
#include "TModelNumbers.h"
#include "TVehicleTable.h"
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

// What `write` gives for `bytes` on several threads in slices of
// `sliceBytes`, and on the calling thread; with `models`, from the vehicle
// table read for the models of a small vehicles.ide, as the tool reads it.
std::pair<std::string, std::string> BothWays(const std::string& bytes, TVehicleWriter write, std::size_t sliceBytes,
                                             bool models = false)
{
    Quorvels::TFileBuffer lines;
    lines.SetText(bytes);
    const Quorvels::TLoadedFile file(std::move(lines));
    const Quorvels::TVehicleTable colors = models
        ? Quorvels::TVehicleTable::Read(file.Text(), file.Sections(), Quorvels::TVehicleTable::TLookup::Values)
        : Quorvels::TVehicleTable::ColorsOf(file.Text(), file.Sections());
    const Quorvels::TModelNumbers listed =
        Quorvels::TModelNumbers::ReadText("cars\n400, admiral\n401, v7\n402, huge\nend\n", colors);
    const Quorvels::TModelNumbers* numbers = models ? &listed : nullptr;
    TOutputSink threaded;
    write({"f.dat", file, colors, file.Codec(), numbers, {}, 4, sliceBytes}, threaded);
    TOutputSink oneThread;
    write({"f.dat", file, colors, file.Codec(), numbers, {}, 1, 0}, oneThread);
    return {threaded.Text, oneThread.Text};
}

// What `write` writes and warns of for the vehicles of `bytes`, as `game`
// reads them (none: as the file has them), with an IDE listing every other
// name: on several threads in runs of `sliceBytes`, and on the calling thread.
struct TWritten {
    std::string Out;
    std::string Err;
};
std::pair<TWritten, TWritten> BothWaysByModel(const std::string& bytes, std::optional<TGameProfile> game,
                                              TVehicleWriter write, std::size_t sliceBytes)
{
    Quorvels::TFileBuffer lines;
    lines.SetText(bytes);
    const Quorvels::TLoadedFile file(std::move(lines));
    std::optional<Quorvels::TGameReading> reading;
    if (game) reading = Quorvels::TGameReading::Read(file.WholeText(), *game);
    const Quorvels::TVehicleTable colors = reading
        ? Quorvels::TVehicleTable::GameColorsOf(*reading)
        : Quorvels::TVehicleTable::Read(file.Text(), file.Sections(), Quorvels::TVehicleTable::TLookup::Values);
    std::vector<std::string_view> names;
    if (reading)
        for (const std::uint32_t line : reading->Models()) names.push_back(reading->Name(reading->VehicleLines()[line]));
    else
        for (const Quorvels::TVehicle& vehicle : colors.Vehicles()) names.push_back(vehicle.Name);
    std::string ide = "cars\n";
    for (std::size_t i = 1; i < names.size(); i += 2)
        ide += std::to_string(400 + i % 30000) + ", " + std::string(names[i]) + "\n";
    const Quorvels::TModelNumbers models = Quorvels::TModelNumbers::ReadText(ide, names);
    const std::string_view gameName = game ? Quorvels::GameProfileName(*game) : std::string_view();
    const auto written = [&](unsigned threads, std::size_t slice) {
        (void)TakeCapturedOutput();
        TOutputSink out;
        write({"f.dat", file, colors, file.Codec(), &models, "v.ide", threads, slice, !game, gameName,
               reading ? &*reading : nullptr},
              out);
        return TWritten{out.Text, TakeCapturedOutput().Err};
    };
    TWritten threaded = written(4, sliceBytes);
    return {std::move(threaded), written(1, 0)};
}

// The tsv records the vehicle table holds: name, section, line, combination, colours.
std::string TableRecords(const std::string& bytes)
{
    Quorvels::TFileBuffer lines;
    lines.SetText(bytes);
    const Quorvels::TVehicleTable table = Quorvels::TVehicleTable::Read(lines.Text());
    std::string records;
    for (const Quorvels::TVehicle& vehicle : table.Vehicles()) {
        const auto numbers = table.Numbers(vehicle);
        const std::size_t size = Quorvels::CombinationSize(vehicle.Section);
        for (std::size_t at = 0; at < numbers.size(); at += size) {
            records += std::string(vehicle.Name) + "\t" + std::string(Quorvels::SectionName(vehicle.Section)) + "\t"
                + std::to_string(vehicle.Line) + "\t" + std::to_string(at / size + 1) + "\t";
            for (std::size_t i = 0; i < size; ++i) records += (i > 0 ? "," : "") + std::to_string(numbers[at + i]);
            records += "\n";
        }
    }
    return records;
}

// Each tsv record without its hex codes, escaped names read back as written.
std::string WithoutHex(const std::string& tsv)
{
    std::string records;
    std::size_t start = 0;
    for (std::size_t end; (end = tsv.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string record = tsv.substr(start, end - start);
        records += record.substr(0, record.rfind('\t')) + "\n";
    }
    return records;
}

// With a vehicles.ide the records are written from the table read for the
// models: the same on the threads as on the calling thread, and, where the
// format writes no model, the same as the lines' own.
TEST(VehicleRecords, TheLinesOnThreadsGiveTheCallingThreadsRecords)
{
    struct TWriter {
        TVehicleWriter Write;
        bool WritesModels;
    };
    const TWriter writers[] = {{&WriteTsvVehicles, false}, {&WriteCsvVehicles, false}, {&WriteJsonVehicles, true}};
    const auto expectBothWays = [&](const std::string& bytes, const TWriter& writer, std::size_t sliceBytes) {
        const auto [threaded, oneThread] = BothWays(bytes, writer.Write, sliceBytes);
        ASSERT_EQ(threaded, oneThread) << sliceBytes << ": " << testing::PrintToString(bytes);
        const auto [modelsThreaded, modelsOneThread] = BothWays(bytes, writer.Write, sliceBytes, true);
        ASSERT_EQ(modelsThreaded, modelsOneThread) << sliceBytes << ": " << testing::PrintToString(bytes);
        if (!writer.WritesModels) {
            ASSERT_EQ(modelsThreaded, oneThread) << sliceBytes << ": " << testing::PrintToString(bytes);
        }
    };
    std::mt19937 random(8642);
    // Small files in slices of a few bytes, so that every line lies on a
    // slice's edge or is a long one, then files past the size where the
    // tool's own split uses threads, with lines longer than a slice.
    for (int file = 0; file < 200; ++file) {
        const std::string bytes = RandomVehicleFile(random, random() % 12, false);
        for (const TWriter& writer : writers)
            for (const std::size_t sliceBytes : {std::size_t{1}, std::size_t{24}, std::size_t{1} << 16})
                expectBothWays(bytes, writer, sliceBytes);
    }
    for (int file = 0; file < 3; ++file) {
        const std::string bytes = RandomVehicleFile(random, 15000, true);
        ASSERT_GT(bytes.size(), std::size_t{1} << 20);
        for (const TWriter& writer : writers) {
            EXPECT_GT(BothWays(bytes, writer.Write, 0).second.size(), bytes.size());
            expectBothWays(bytes, writer, 0);
        }
    }
}

TEST(VehicleRecords, ByModelOnThreadsTheyGiveTheCallingThreadsRecordsAndWarnings)
{
    // Runs of a byte or two put every vehicle on a run's border, with the
    // pawn's last comma and json's first record among them; vehicles the IDE
    // leaves out, files without any vehicle and, in the file's reading,
    // colour numbers over 255 (warned of in order) and lines longer than a run.
    const TVehicleWriter writers[] = {&WriteTsvVehicles, &WriteCsvVehicles, &WriteJsonVehicles, &WriteMtaVehicles,
                                      &WritePawnVehicles};
    const std::optional<TGameProfile> games[] = {std::nullopt, TGameProfile::SanAndreas, TGameProfile::ViceCity,
                                                 TGameProfile::Three};
    std::mt19937 random(9753);
    for (int file = 0; file < 100; ++file) {
        const std::string bytes = RandomVehicleFile(random, random() % 12, false);
        for (const std::optional<TGameProfile> game : games)
            for (const TVehicleWriter write : writers)
                for (const std::size_t sliceBytes : {std::size_t{1}, std::size_t{30}, std::size_t{1} << 16}) {
                    const auto [threaded, oneThread] = BothWaysByModel(bytes, game, write, sliceBytes);
                    ASSERT_EQ(threaded.Out, oneThread.Out) << sliceBytes << ": " << testing::PrintToString(bytes);
                    ASSERT_EQ(threaded.Err, oneThread.Err) << sliceBytes << ": " << testing::PrintToString(bytes);
                }
    }
    const std::string bytes = RandomVehicleFile(random, 15000, true);
    for (const std::optional<TGameProfile> game : {games[0], games[1]})
        for (const TVehicleWriter write : writers) {
            const auto [threaded, oneThread] = BothWaysByModel(bytes, game, write, 0);
            EXPECT_GT(oneThread.Out.size(), std::size_t{1} << 16);
            if (!game && (write == &WriteMtaVehicles || write == &WritePawnVehicles)) {
                EXPECT_NE(oneThread.Err, "");
            }
            ASSERT_EQ(threaded.Out, oneThread.Out);
            ASSERT_EQ(threaded.Err, oneThread.Err);
        }
}

TEST(VehicleRecords, AreTheVehicleTablesCombinations)
{
    // Plain names, so that the tsv writes them as the table holds them.
    std::mt19937 random(1357);
    for (int round = 0; round < 50; ++round) {
        std::string bytes = "col\n1,2,3\nend\n";
        for (const char* section : {"car\n", "car4\n"}) {
            bytes += section;
            for (int line = 0, lines = static_cast<int>(random() % 40); line < lines; ++line)
                bytes += RandomVehicleLine(random);
            bytes += "end\n";
        }
        std::string plain;
        for (const char c : bytes) {
            const bool printable = c >= ' ' && c < '\x7F' && c != '\\' && c != '"';
            plain += printable || c == '\r' || c == '\n' || c == '\t' ? c : 'z';
        }
        Quorvels::TFileBuffer lines;
        lines.SetText(plain);
        const Quorvels::TLoadedFile file(std::move(lines));
        TOutputSink tsv;
        WriteTsvVehicles({"f.dat", file, file.Vehicles(), file.Codec(), nullptr, {}, 4, 16}, tsv);
        EXPECT_EQ(WithoutHex(tsv.Text), TableRecords(plain)) << testing::PrintToString(plain);
    }
}

} // namespace
