// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "IdeLine.h"
#include "TRowArray.h"
#include "TVehicleTable.h"

namespace Quorvels {

// How much of an IDE is read at a time: the whole lines of a piece are cut on
// the threads, so a piece holds many slices, while the next piece is read. A
// file of any size costs two pieces.
inline constexpr std::size_t IdePieceBytes = std::size_t{4} << 20;

// The model number of each vehicle of a colour file, from the cars sections of
// the game's vehicles.ide (IdeLine.h): a vehicle's name matches a model name
// once ASCII letters are lower-cased; the first cars line of a name counts.
//
// The IDE is read in pieces (IdePieceBytes) and only the models the vehicles
// name are kept, so a file of any size is read in bounded memory.
class TModelNumbers {
public:
    // None known.
    TModelNumbers() = default;

    // Reads the IDE `ide` for the vehicles of `vehicles`; none when the name
    // turns out not to be a regular file. Throws TError when it cannot be
    // opened or read, or when memory runs out.
    static std::optional<TModelNumbers> ReadFile(const std::filesystem::path& ide, const TVehicleTable& vehicles);
    // The same for an IDE's bytes (tests, fuzzing); they end at their first NUL.
    static TModelNumbers ReadText(std::string_view bytes, const TVehicleTable& vehicles);
    // The same for a list of names (Model() then takes an index into it).
    static std::optional<TModelNumbers> ReadFile(const std::filesystem::path& ide, std::span<const std::string_view> names);
    static TModelNumbers ReadText(std::string_view bytes, std::span<const std::string_view> names);

    // The numbers of the names at `indices` of the list these were read for,
    // in that order: a lookup of other names among them, without a second read.
    TModelNumbers Select(std::span<const std::uint32_t> indices) const;

    // The model number of vehicle `vehicle` (an index into the table's
    // Vehicles()), or none when the IDE does not list its name.
    std::optional<std::uint16_t> Model(std::size_t vehicle) const noexcept
    {
        if (vehicle >= Models.size() || Models[vehicle] < 0) return std::nullopt;
        return static_cast<std::uint16_t>(Models[vehicle]);
    }

    // The cars lines that did not fit and were skipped.
    std::size_t MisfitCount() const noexcept { return Misfits; }
    // The first of them: its 1-based line and what is wrong with it.
    std::size_t FirstMisfitLine() const noexcept { return FirstLine; }
    TIdeMisfit FirstMisfit() const noexcept { return First; }

private:
    class TReader;

    TRowArray<std::int32_t> Models; // by vehicle; -1 for none
    std::size_t Misfits = 0;
    std::size_t FirstLine = 0;
    TIdeMisfit First = TIdeMisfit::None;
};

// The names of a table's vehicles, in its order.
std::vector<std::string_view> VehicleNames(const TVehicleTable& vehicles);

// What is wrong with a cars line that does not fit, for messages (German, UTF-8).
std::string_view IdeMisfitText(TIdeMisfit misfit) noexcept;

// The game's "vehicles.ide" in the folder of colour file `colorFile`, its name
// in any case (the exact spelling first, then the lowest name in byte order),
// or none. Only regular files count (symbolic links are followed).
std::optional<std::filesystem::path> FindIdeBeside(const std::filesystem::path& colorFile);

} // namespace Quorvels
