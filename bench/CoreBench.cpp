// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// Loading speed and memory of the core, in process and as whole processes side
// by side with `wc -l` on the same file (the floor: reading the file once).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ColorFileFixture.h"
#include "ColorLoader.h"
#include "ResidentMemory.h"
#include "TFileBuffer.h"
#include "TGameReading.h"
#include "TNearestColors.h"
#include "TVehicleTable.h"

namespace {

std::filesystem::path DumpTool()
{
    if (const char* path = std::getenv("QUORVELS_DUMP")) return path;
    return std::filesystem::path(QUORVELS_DUMP_PATH);
}


void WcLines(benchmark::State& state)
{
    const auto file = QuorvelsBench::ColorFile(1000000);
    for (auto _ : state) QuorvelsBench::RunProcess({"wc", "-l", file.string()}, state);
}
BENCHMARK(WcLines)->Unit(benchmark::kMillisecond)->UseRealTime();

double Median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs `timed` and `other` in turns, so that both see the same machine; only
// `timed` counts for the benchmark's time. Returns each one's seconds and the
// peak of `timed`'s last run in KiB.
struct TPairedRuns {
    std::vector<double> Timed;
    std::vector<double> Other;
    long PeakKiB = 0;
};
TPairedRuns RunPaired(benchmark::State& state, const std::vector<std::string>& timed, const std::vector<std::string>& other,
                      int timedAlsoFine = 0)
{
    TPairedRuns runs;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        runs.PeakKiB = QuorvelsBench::RunProcess(timed, state, timedAlsoFine);
        const auto middle = std::chrono::steady_clock::now();
        state.PauseTiming();
        QuorvelsBench::RunProcess(other, state);
        state.ResumeTiming();
        const auto end = std::chrono::steady_clock::now();
        runs.Timed.push_back(std::chrono::duration<double>(middle - start).count());
        runs.Other.push_back(std::chrono::duration<double>(end - middle).count());
    }
    return runs;
}

// Runs the dump tool with `args` on `file` and `wc -l` on the same file in
// turns, so that both see the same machine; only the dump is timed. Sets
// times_wc_l (the dump's total time over wc's), median_times_wc_l (the ratio
// of their median runs: a run now and then waits tens of milliseconds for the
// system's fresh memory, which the means carry and wc never asks for) and
// peak_MiB; returns the peak in KiB. Exit status 1 is fine with `broken`: a
// million colours break the games, whose room is 128 or 256.
long BesideWc(benchmark::State& state, std::vector<std::string> args, const std::filesystem::path& file,
              bool broken = false)
{
    args.insert(args.begin(), DumpTool().string());
    args.push_back(file.string());
    const TPairedRuns runs = RunPaired(state, args, {"wc", "-l", file.string()}, broken ? 1 : 0);
    const double dumpSeconds = std::accumulate(runs.Timed.begin(), runs.Timed.end(), 0.0);
    const double wcSeconds = std::accumulate(runs.Other.begin(), runs.Other.end(), 0.0);
    state.counters["peak_MiB"] = static_cast<double>(runs.PeakKiB) / 1024.0;
    state.counters["times_wc_l"] = wcSeconds > 0 ? dumpSeconds / wcSeconds : 0;
    const double wcMedian = Median(runs.Other);
    state.counters["median_times_wc_l"] = wcMedian > 0 ? Median(runs.Timed) / wcMedian : 0;
    return runs.PeakKiB;
}

void DumpCount(benchmark::State& state)
{
    const auto file = QuorvelsBench::ColorFile(1000000);
    const long peakKiB = BesideWc(state, {"--count"}, file);
    const double fileBytes = static_cast<double>(std::filesystem::file_size(file));
    // What the load costs beyond holding the file itself, per row.
    state.counters["bytes_per_row_over_file"] = (static_cast<double>(peakKiB) * 1024.0 - fileBytes) / 1e6;
}
BENCHMARK(DumpCount)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each output format of the dump tool, and --check, over the million-line
// file as a process writing to /dev/null, beside wc -l: the cost of the rows'
// texts, decoding and escaping.
void DumpFormat(benchmark::State& state, const char* format)
{
    BesideWc(state, {"--format", format, "--game", "file"}, QuorvelsBench::ColorFile(1000000));
}
BENCHMARK_CAPTURE(DumpFormat, tsv, "tsv")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DumpFormat, csv, "csv")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DumpFormat, json, "json")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DumpFormat, gpl, "gpl")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DumpFormat, pawn, "pawn")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DumpFormat, lua, "lua")->Unit(benchmark::kMillisecond)->UseRealTime();

void DumpCheck(benchmark::State& state)
{
    BesideWc(state, {"--check", "--game", "file"}, QuorvelsBench::ColorFile(1000000));
}
BENCHMARK(DumpCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

// --check on a million colour warnings, each printed: by the file's reading
// (as the previous release checks) and by default, with San Andreas's
// findings; beside wc -l, and beside the previous release's tool on the same
// file when QUORVELS_PREVIOUS_DUMP names it (median_times_previous: the goal
// is at most 1 for both). The game's reading exits with 1: the million
// colours break its room.
void DumpCheckWarnings(benchmark::State& state, std::vector<std::string> args)
{
    const auto file = QuorvelsBench::WarningsFile(1000000);
    const bool broken = args.size() == 1;
    const char* previous = std::getenv("QUORVELS_PREVIOUS_DUMP");
    if (previous == nullptr) {
        BesideWc(state, std::move(args), file, broken);
        return;
    }
    args.insert(args.begin(), DumpTool().string());
    args.push_back(file.string());
    const TPairedRuns runs = RunPaired(state, args, {previous, "--check", file.string()}, broken ? 1 : 0);
    const double previousMedian = Median(runs.Other);
    state.counters["median_times_previous"] = previousMedian > 0 ? Median(runs.Timed) / previousMedian : 0;
    state.counters["peak_MiB"] = static_cast<double>(runs.PeakKiB) / 1024.0;
}
BENCHMARK_CAPTURE(DumpCheckWarnings, file, std::vector<std::string>{"--check", "--game", "file"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(DumpCheckWarnings, game, std::vector<std::string>{"--check"})->Unit(benchmark::kMillisecond)->UseRealTime();

// The same as San Andreas reads the file: --check with its findings (the
// default), and the formats of its slots.
void DumpGame(benchmark::State& state, std::vector<std::string> args)
{
    BesideWc(state, std::move(args), QuorvelsBench::ColorFile(1000000), true);
}
BENCHMARK_CAPTURE(DumpGame, check, std::vector<std::string>{"--check"})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DumpGame, tsv, std::vector<std::string>{"--game", "sa"})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DumpGame, json, std::vector<std::string>{"--game", "sa", "--format", "json"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(DumpGame, pawn, std::vector<std::string>{"--format", "pawn"})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DumpGame, lua, std::vector<std::string>{"--format", "lua"})->Unit(benchmark::kMillisecond)->UseRealTime();

// --vehicles in each of its formats on a million vehicle lines (4.5 million
// combinations), beside wc -l; peak_times_file is the peak over the file's size.
void DumpVehicles(benchmark::State& state, const char* format)
{
    const auto file = QuorvelsBench::VehicleLinesFile(1000000);
    const long peakKiB = BesideWc(state, {"--vehicles", "--format", format}, file);
    state.counters["peak_times_file"] =
        static_cast<double>(peakKiB) * 1024.0 / static_cast<double>(std::filesystem::file_size(file));
}
BENCHMARK_CAPTURE(DumpVehicles, tsv, "tsv")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DumpVehicles, csv, "csv")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DumpVehicles, json, "json")->Unit(benchmark::kMillisecond)->UseRealTime();

// --vehicles --format mta on the real-sized file with a hostile vehicles.ide
// of 512 MiB (half of it one line): the IDE is read in pieces, so the peak
// (peak_MiB) stays far below its size (ide_MiB).
void DumpModelsPeak(benchmark::State& state)
{
    const auto ide = QuorvelsBench::IdeFile(512);
    const auto file = QuorvelsBench::VehicleFile();
    long peakKiB = 0;
    for (auto _ : state)
        peakKiB = QuorvelsBench::RunProcess(
            {DumpTool().string(), "--vehicles", "--format", "mta", "--ide", ide.string(), file.string()}, state);
    state.counters["ide_MiB"] = static_cast<double>(std::filesystem::file_size(ide)) / 1048576.0;
    state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024.0;
}
BENCHMARK(DumpModelsPeak)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// --diff of the million-line file and a copy with every 1000th colour
// repainted and 1000 added, under San Andreas's reading and the file's, to
// /dev/null: the colours are compared as they are walked, so the peak stays
// near the two files (peak_times_files: the peak over their sizes together).
void DumpDiff(benchmark::State& state, const char* game)
{
    const auto oldFile = QuorvelsBench::ColorFile(1000000);
    const auto newFile = QuorvelsBench::RepaintedColorFile(1000000, 1000);
    long peakKiB = 0;
    for (auto _ : state)
        peakKiB = QuorvelsBench::RunProcess(
            {DumpTool().string(), "--diff", "--game", game, oldFile.string(), newFile.string()}, state, 1);
    const double files =
        static_cast<double>(std::filesystem::file_size(oldFile) + std::filesystem::file_size(newFile));
    state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024.0;
    state.counters["peak_times_files"] = static_cast<double>(peakKiB) * 1024.0 / files;
}
BENCHMARK_CAPTURE(DumpDiff, sa, "sa")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DumpDiff, file, "file")->Unit(benchmark::kMillisecond)->UseRealTime();

// --check on the million colour lines followed by the real table's vehicle sections.
void DumpCheckVehicles(benchmark::State& state)
{
    BesideWc(state, {"--check"}, QuorvelsBench::ColorFileWithVehicles());
}
BENCHMARK(DumpCheckVehicles)->Unit(benchmark::kMillisecond)->UseRealTime();

// --check and the vehicle formats on the million colour lines followed by
// 1,000,000 "car" and 100,000 "car4" lines, without a vehicles.ide and with
// one of a million lines naming them; beside wc -l. Goals: the check within 10
// times wc -l without the IDE, within 15 times with it; the formats with it
// within 15 times.
void DumpVehicleLines(benchmark::State& state, std::vector<std::string> args, bool withIde)
{
    if (withIde) {
        args.emplace_back("--ide");
        args.push_back(QuorvelsBench::VehicleLinesIdeFile(1000000).string());
    }
    const auto file = QuorvelsBench::ColorsAndVehicleLinesFile();
    const long peakKiB = BesideWc(state, args, file);
    state.counters["peak_times_file"] =
        static_cast<double>(peakKiB) * 1024.0 / static_cast<double>(std::filesystem::file_size(file));
}
// The file's own reading alone: San Andreas's finds more than 127 colours an
// error, which fails the run.
BENCHMARK_CAPTURE(DumpVehicleLines, check, std::vector<std::string>{"--check", "--game", "file"}, false)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DumpVehicleLines, check_ide, std::vector<std::string>{"--check", "--game", "file"}, true)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DumpVehicleLines, vehicles_tsv, std::vector<std::string>{"--vehicles"}, false)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DumpVehicleLines, json_ide, std::vector<std::string>{"--vehicles", "--format", "json"}, true)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DumpVehicleLines, mta_ide, std::vector<std::string>{"--vehicles", "--format", "mta"}, true)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
// San Andreas's vehicles (the default of pawn and mta) in the formats by
// record and in pawn's: each model's last line, written in runs on the threads.
BENCHMARK_CAPTURE(DumpVehicleLines, pawn_ide, std::vector<std::string>{"--vehicles", "--format", "pawn"}, true)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DumpVehicleLines, game_tsv, std::vector<std::string>{"--vehicles", "--game", "sa"}, false)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DumpVehicleLines, game_json_ide,
                  std::vector<std::string>{"--vehicles", "--game", "sa", "--format", "json"}, true)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The dump tool's peak on a file of one colour line with a 2 GiB comment, in
// each format: what it holds beyond the file's own bytes (file_MiB).
void DumpLongRowPeak(benchmark::State& state, const char* format)
{
    const auto file = QuorvelsBench::LongRowFile(2048);
    long peakKiB = 0;
    for (auto _ : state) peakKiB = QuorvelsBench::RunProcess({DumpTool().string(), "--format", format, file.string()}, state);
    state.counters["file_MiB"] = static_cast<double>(std::filesystem::file_size(file)) / 1048576.0;
    state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024.0;
}
BENCHMARK_CAPTURE(DumpLongRowPeak, tsv, "tsv")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(DumpLongRowPeak, csv, "csv")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(DumpLongRowPeak, json, "json")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(DumpLongRowPeak, gpl, "gpl")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(DumpLongRowPeak, pawn, "pawn")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(DumpLongRowPeak, lua, "lua")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// --check's peak on `file` (file_MiB its size, peak_MiB the peak), `args` before it.
void CheckPeak(benchmark::State& state, const std::filesystem::path& file, std::vector<std::string> args = {})
{
    args.insert(args.begin(), {DumpTool().string(), "--check"});
    args.push_back(file.string());
    long peakKiB = 0;
    for (auto _ : state) peakKiB = QuorvelsBench::RunProcess(args, state);
    state.counters["file_MiB"] = static_cast<double>(std::filesystem::file_size(file)) / 1048576.0;
    state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024.0;
}

// --check's peak on 10 million warnings: the reports go out as they are found.
// The file's own reading: San Andreas's finds more than its room of colours
// an error, which fails the run.
void CheckWarningsPeak(benchmark::State& state)
{
    CheckPeak(state, QuorvelsBench::WarningsFile(10000000), {"--game", "file"});
}
BENCHMARK(CheckWarningsPeak)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The same on 5 million warnings about vehicle lines: they go out as they are
// found, as the colour section's do. Goal: a peak within 100 MB. With the
// file's own reading alone, and with San Andreas's reading beside it.
void CheckVehicleWarningsPeak(benchmark::State& state, std::vector<std::string> args)
{
    CheckPeak(state, QuorvelsBench::VehicleWarningsFile(5000000), std::move(args));
}
BENCHMARK_CAPTURE(CheckVehicleWarningsPeak, game_file, std::vector<std::string>{"--game", "file"})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(CheckVehicleWarningsPeak, game_sa, std::vector<std::string>{})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Memory of loads whose rows need little of the file:
//   0: a 3 GiB sparse file whose text ends at a NUL after two lines
//   1: two colour lines and "end", then the million-line file's 25 MB
//   2: the million-line file itself, for comparison
std::filesystem::path MemoryCaseFile(std::int64_t which)
{
    using namespace QuorvelsBench;
    if (which == 0)
        return SparseFile("quorvels-bench-sparse-nul.dat", std::string_view("col\n1,2,3#a\n\0", 13),
                          std::uintmax_t{3} << 30);
    if (which == 1) return EarlyEndFile();
    return ColorFile(1000000);
}

// The dump tool's peak, as a whole process. Registered before anything loads
// in this process, whose own peak a child would start from.
void LoadPeak(benchmark::State& state)
{
    const auto file = MemoryCaseFile(state.range(0));
    long peakKiB = 0;
    for (auto _ : state) peakKiB = QuorvelsBench::RunProcess({DumpTool().string(), "--count", file.string()}, state);
    state.counters["file_MiB"] = static_cast<double>(std::filesystem::file_size(file)) / 1048576.0;
    state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024.0;
}
BENCHMARK(LoadPeak)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a table keeps resident once its load is done, and the load's time.
void LoadRetained(benchmark::State& state)
{
    const auto file = MemoryCaseFile(state.range(0));
    double retained = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        const double before = QuorvelsBench::ResidentBytes();
        Quorvels::TColorTable table;
        benchmark::DoNotOptimize(Quorvels::LoadColorFile(file, table));
        state.PauseTiming();
        retained = QuorvelsBench::ResidentBytes() - before;
        rows = table.RowCount();
        state.ResumeTiming();
    }
    state.counters["retained_MiB"] = retained / 1048576.0;
    state.counters["rows"] = static_cast<double>(rows);
}

void LoadInProcess(benchmark::State& state)
{
    const auto file = QuorvelsBench::ColorFile(static_cast<std::size_t>(state.range(0)));
    Quorvels::TColorTable table;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Quorvels::LoadColorFile(file, table));
        benchmark::DoNotOptimize(table.RowCount());
    }
    state.counters["rows"] = static_cast<double>(table.RowCount());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(file)));
}
BENCHMARK(LoadInProcess)->Arg(128)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The read alone, into the one buffer (its pieces on the runner's threads):
// the floor of every load. Of the million-line file, and of the 78 MB file of
// colour and vehicle lines. Goal: well under what wc -l takes on the same file.
void ReadFile(benchmark::State& state, std::filesystem::path (*makeFile)())
{
    const auto file = makeFile();
    for (auto _ : state) {
        Quorvels::TFileBuffer buffer;
        benchmark::DoNotOptimize(buffer.LoadFromFile(file));
        benchmark::DoNotOptimize(buffer.Text().size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(file)));
}
BENCHMARK_CAPTURE(ReadFile, colors1M, +[] { return QuorvelsBench::ColorFile(1000000); })
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(ReadFile, vehicleLines78MB, +[] { return QuorvelsBench::ColorsAndVehicleLinesFile(); })
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The five rows nearest to a colour (ΔE00) of a loaded table, as --nearest and
// the find bar ask for them; beside LoadInProcess of the same file.
void NearestRows(benchmark::State& state)
{
    const auto file = QuorvelsBench::ColorFile(static_cast<std::size_t>(state.range(0)));
    Quorvels::TColorTable table;
    (void)Quorvels::LoadColorFile(file, table);
    for (auto _ : state) benchmark::DoNotOptimize(Quorvels::NearestRows(table, 0x0088FFu, 5));
    state.counters["rows"] = static_cast<double>(table.RowCount());
}
BENCHMARK(NearestRows)->Arg(128)->Arg(1000000)->Unit(benchmark::kMillisecond);

// San Andreas's reading of a colour file (in slices on the threads), beside
// LoadInProcess of the same file, and what the reading holds resident; then
// of a million vehicle lines, and of a colour line with a 256 MiB comment
// (the game cuts it into 1023-byte lines, each a slot).
void GameReading(benchmark::State& state, std::filesystem::path (*make)())
{
    Quorvels::TFileBuffer lines;
    lines.LoadFromFile(make(), Quorvels::TFileBuffer::TExtent::Whole);
    std::size_t slots = 0;
    double retained = 0;
    for (auto _ : state) {
        const double before = QuorvelsBench::ResidentBytes();
        const Quorvels::TGameReading reading =
            Quorvels::TGameReading::Read(lines.WholeText(), Quorvels::TGameProfile::SanAndreas);
        slots = reading.SlotCount() + reading.VehicleLines().size();
        state.PauseTiming();
        retained = QuorvelsBench::ResidentBytes() - before;
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(slots);
    state.counters["retained_MiB"] = retained / 1048576.0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(lines.WholeText().size()));
}
BENCHMARK_CAPTURE(GameReading, colors1M, +[] { return QuorvelsBench::ColorFile(1000000); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GameReading, vehicles1M, +[] { return QuorvelsBench::VehicleLinesFile(1000000); })
    ->Unit(benchmark::kMillisecond);
// The million colour lines, then 1.1 million vehicle lines: what --game,
// --vehicles with the game's reading, --check and --diff read first. Goal:
// within about 30 ms on 8 threads.
BENCHMARK_CAPTURE(GameReading, colorsVehicleLines, +[] { return QuorvelsBench::ColorsAndVehicleLinesFile(); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GameReading, longLine256MiB, +[] { return QuorvelsBench::LongRowFile(256); })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The colour load of a real-sized file with vehicle sections behind its colours,
// whose place the load notes (their lines are read only when asked for).
void LoadWithVehicles(benchmark::State& state)
{
    const auto file = QuorvelsBench::VehicleFile();
    Quorvels::TColorTable table;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Quorvels::LoadColorFile(file, table));
        benchmark::DoNotOptimize(table.RowCount());
    }
    state.counters["rows"] = static_cast<double>(table.RowCount());
}
BENCHMARK(LoadWithVehicles)->Unit(benchmark::kMicrosecond);

// Reading the vehicle sections of that file: once straight from its text, and
// as the first Vehicles() call after a load (the load not timed).
void ReadVehicles(benchmark::State& state)
{
    Quorvels::TFileBuffer lines;
    lines.LoadFromFile(QuorvelsBench::VehicleFile());
    std::size_t vehicles = 0;
    for (auto _ : state) {
        const Quorvels::TVehicleTable table = Quorvels::TVehicleTable::Read(lines.Text());
        vehicles = table.Vehicles().size();
        benchmark::DoNotOptimize(vehicles);
    }
    state.counters["vehicles"] = static_cast<double>(vehicles);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(lines.Text().size()));
}
BENCHMARK(ReadVehicles)->Unit(benchmark::kMicrosecond);

// The vehicle table of a million vehicle lines, read from the text, and what
// it holds resident once read.
void ReadVehicleLines(benchmark::State& state)
{
    Quorvels::TFileBuffer lines;
    lines.LoadFromFile(QuorvelsBench::VehicleLinesFile(1000000));
    std::size_t vehicles = 0;
    double retained = 0;
    for (auto _ : state) {
        const double before = QuorvelsBench::ResidentBytes();
        const Quorvels::TVehicleTable table = Quorvels::TVehicleTable::Read(lines.Text());
        vehicles = table.Vehicles().size();
        state.PauseTiming();
        retained = QuorvelsBench::ResidentBytes() - before;
        state.ResumeTiming();
    }
    state.counters["vehicles"] = static_cast<double>(vehicles);
    state.counters["retained_MiB"] = retained / 1048576.0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(lines.Text().size()));
}
BENCHMARK(ReadVehicleLines)->Unit(benchmark::kMillisecond);

void FirstVehicles(benchmark::State& state)
{
    const auto file = QuorvelsBench::VehicleFile();
    Quorvels::TColorTable table;
    for (auto _ : state) {
        state.PauseTiming();
        benchmark::DoNotOptimize(Quorvels::LoadColorFile(file, table));
        state.ResumeTiming();
        benchmark::DoNotOptimize(table.Vehicles().Users(0).size());
    }
    state.counters["vehicles"] = static_cast<double>(table.Vehicles().Vehicles().size());
}
BENCHMARK(FirstVehicles)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadRetained)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first Codec() call after a load: the code page detection. The load itself
// is not timed.
void FirstCodec(benchmark::State& state, std::filesystem::path (*colorFile)())
{
    const auto file = colorFile();
    Quorvels::TColorTable table;
    for (auto _ : state) {
        state.PauseTiming();
        benchmark::DoNotOptimize(Quorvels::LoadColorFile(file, table));
        state.ResumeTiming();
        benchmark::DoNotOptimize(table.Codec().Name());
    }
    state.SetLabel(std::string(table.Codec().Name()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(file)));
}
BENCHMARK_CAPTURE(FirstCodec, ascii, +[] { return QuorvelsBench::ColorFile(1000000); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstCodec, cyrillic, +[] { return QuorvelsBench::CyrillicColorFile(1000000); })
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
