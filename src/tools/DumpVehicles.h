// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "TOutputSink.h"
#include "TLoadedFile.h"
#include "TGameReading.h"
#include "TModelNumbers.h"
#include "TTextCodec.h"
#include "TVehicleTable.h"

namespace Quorvels {

// quorvels-dump --vehicles FILE: one record per colour combination of every
// vehicle line that fits, in file order, with the fields vehicle, section,
// line, combination (from 1 within its line), colors and hex (one "#rrggbb"
// per colour number, empty where the colour does not exist or its line does
// not convert).

// What a vehicle format writes from: the records are read from the file's
// vehicle lines as they are written (WalkVehicleLines), no table of them is
// made; with the models, from the table read for them, which has them cut.
struct TVehicleDump {
    // The file's name as the user gave it.
    std::string_view FileName;
    // The file whose vehicle sections are written.
    const Quorvels::TLoadedFile& File;
    // The table the colours' hex codes are looked up in: the file's vehicle
    // table where the models need it, else its colours alone.
    const Quorvels::TVehicleTable& Colors;
    // The code page of the file's texts (File.Codec()).
    const Quorvels::TTextCodec& Codec;
    // The vehicles' model numbers, by their index in Colors.Vehicles(), from the
    // vehicles.ide named IdeName (as given, or as found beside the file); null
    // without one.
    const Quorvels::TModelNumbers* Models = nullptr;
    std::string_view IdeName;
    // How the vehicle lines are cut for the threads: on Threads threads (0: as
    // many as ThreadsFor() gives their bytes) in slices of SliceBytes (0: RowRunBytes).
    unsigned Threads = 0;
    std::size_t SliceBytes = 0;
    // Whether mta and pawn warn of each colour number over 255, which their
    // readers keep as a byte. Off where the numbers were read as the game
    // reads them: they are its bytes already.
    bool WarnOverByte = true;
    // The game whose reading is written ("sa"), json's "game"; empty for the file's.
    std::string_view Game = {};
    // The game's reading whose vehicles (the line that counts of each model,
    // with its kept combinations) are written in place of the file's vehicle
    // lines; Colors then holds its slots (TVehicleTable::GameColorsOf), and
    // Models is by its models, in the order of Models().
    const Quorvels::TGameReading* GameVehicles = nullptr;
};

// The vehicles the formats by vehicle write, in file order: the game's models
// with dump.GameVehicles; else the file's vehicle table (Colors with models,
// which they are read for; else File.Vehicles()).
std::size_t VehicleCount(const TVehicleDump& dump) noexcept;

// Room for a game's vehicle's colour numbers, widened from its bytes.
using TGameNumbers = std::array<std::uint32_t, Quorvels::GameMaxCombinations * 4>;

// Vehicle `index` of those, and its colour numbers, combination after
// combination (a game's in `room`).
struct TWalkedVehicle {
    Quorvels::TVehicle Vehicle;
    std::span<const std::uint32_t> Numbers;
};
inline TWalkedVehicle VehicleAt(const TVehicleDump& dump, std::size_t index, TGameNumbers& room) noexcept
{
    if (dump.GameVehicles != nullptr) {
        const Quorvels::TGameReading& reading = *dump.GameVehicles;
        const Quorvels::TGameVehicleLine& line = reading.VehicleLines()[reading.Models()[index]];
        const std::size_t count = reading.NumberCount(line);
        const std::uint8_t* numbers = reading.Numbers(line);
        for (std::size_t i = 0; i < count; ++i) room[i] = numbers[i];
        return {{reading.Name(line), line.Section, line.Line, 0, static_cast<std::uint32_t>(count)},
                std::span<const std::uint32_t>(room.data(), count)};
    }
    const Quorvels::TVehicleTable& table = dump.Models != nullptr ? dump.Colors : dump.File.Vehicles();
    const Quorvels::TVehicle& vehicle = table.Vehicles()[index];
    return {vehicle, table.Numbers(vehicle)};
}

// Calls onVehicle(vehicle, numbers, index) for the vehicles [from, to) of
// those, in order, on the calling thread: `numbers` its colour numbers,
// `index` its place among them.
template <class TOnVehicle>
void ForEachVehicle(const TVehicleDump& dump, std::size_t from, std::size_t to, TOnVehicle&& onVehicle)
{
    TGameNumbers room;
    for (std::size_t index = from; index < to; ++index) {
        const TWalkedVehicle walked = VehicleAt(dump, index, room);
        onVehicle(walked.Vehicle, walked.Numbers, index);
    }
}

// What a run of vehicles writes to: its output, and its warnings for
// standard error, which go out behind the output of the runs before it.
struct TVehicleRunOutput {
    TOutputSink& Sink;
    // Where a run written on another thread holds its warnings until its turn; null: written at once.
    std::vector<std::string>* Held = nullptr;

    // Writes `message` on standard error as WriteMessage does, or holds it;
    // false when it could not be written.
    bool Warn(std::string message);
};

// Calls write(from, to, run) for runs [from, to) of those vehicles that
// together are all of them, and hands what they wrote to `out` in order, so
// the output is the same whichever thread writes a run. They are cut into
// runs whose lines span about SliceBytes bytes (0: RowRunBytes) and written
// on Threads threads (0: as many as ThreadsFor() gives their lines' bytes);
// a file's vehicle whose numbers alone take more than a run's bytes is a run
// of its own, written on the calling thread straight to `out`. `write` is
// called from several threads at once and must only read.
using TVehicleRunWriter = std::function<void(std::size_t from, std::size_t to, TVehicleRunOutput& run)>;
void WriteVehicleRuns(const TVehicleDump& dump, TOutputSink& out, const TVehicleRunWriter& write);

// Whether a vehicle format reads a vehicles.ide.
enum class TModelUse {
    None,      // never
    WhenFound, // when --ide names one or one is beside the file
    Needed,    // always: it writes vehicles by model number
};


// A vehicle format: appends every combination's record to `out`.
using TVehicleWriter = void (*)(const TVehicleDump& dump, TOutputSink& out);

// names as the file's bytes, escaped as the colours' tsv; colours and hex joined with ","
void WriteTsvVehicles(const TVehicleDump& dump, TOutputSink& out);
// a header line, then records as the colours' csv
void WriteCsvVehicles(const TVehicleDump& dump, TOutputSink& out);
// one object: file, encoding, vehicles (each with its "model" when there is an IDE)
void WriteJsonVehicles(const TVehicleDump& dump, TOutputSink& out);

// Reads file `name` ("-": standard input) and prints its records with
// `write`, which uses the vehicles.ide as `models` says: the one `ide` names,
// else the one beside the file. Returns the exit status (DumpStatus.h): 1 when
// the file has no colour section (the error box's text on standard error), 2
// when it or the IDE cannot be read, or when the format needs an IDE and none
// is found. A vehicle the IDE does not list gets a warning on standard error
// from a format that leaves it out. Throws when the output cannot be written.
//
// With `game` the records are that game's: the kept combinations of each
// model's last line, the colours its slots; nothing is then an error but
// what breaks the game (a name over 63 bytes, with an IDE a model it does
// not list), each written on standard error as --check writes it, status 1.
int DumpVehicles(std::string_view name, TVehicleWriter write, TModelUse models, std::optional<std::string_view> ide,
                 std::optional<TGameProfile> game = std::nullopt);

} // namespace Quorvels
