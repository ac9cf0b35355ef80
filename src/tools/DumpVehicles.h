// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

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
    // The game's vehicles (TVehicleTable::FromGame), written in place of the
    // file's vehicle lines; Colors and Models then are this table's too.
    const Quorvels::TVehicleTable* GameVehicles = nullptr;
};

// Calls onVehicle(vehicle, numbers, index) for every vehicle line of
// dump.File that fits, in file order, on the calling thread, from the file's
// vehicle table (Colors with models, which they are read for; else File.Vehicles()):
// `numbers` its colour numbers, `index` its place in the table.
using TOnVehicle =
    std::function<void(const Quorvels::TVehicle& vehicle, std::span<const std::uint32_t> numbers, std::size_t index)>;
void ForEachVehicle(const TVehicleDump& dump, const TOnVehicle& onVehicle);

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
