// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "IdeLine.h"
#include "TVehicleTable.h"

namespace Quorvels {

// The model number of each vehicle of a colour file, from the cars sections of
// the game's vehicles.ide (IdeLine.h): a vehicle's name matches a model name
// once ASCII letters are lower-cased; the first cars line of a name counts.
//
// The IDE is read in pieces and only the models the vehicles name are kept, so
// a file of any size is read in bounded memory. Each model name is looked up
// once among the vehicles' names (TVehicleNames).
class TVehicleNames;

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
    // The same for the names of `names`: Model() then takes a name's number.
    static std::optional<TModelNumbers> ReadFile(const std::filesystem::path& ide, const TVehicleNames& names);
    static TModelNumbers ReadText(std::string_view bytes, const TVehicleNames& names);

    // These models of the vehicles of `vehicles` (read for that table), as
    // models of the names of `names` (by their numbers).
    TModelNumbers ByName(const TVehicleTable& vehicles, const TVehicleNames& names) const;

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

    // No models, the misfits of these.
    TModelNumbers WithMisfits() const;
    // These models by name, as models by vehicle: `nameOf` each vehicle's name.
    TModelNumbers ByVehicle(const std::vector<std::uint32_t>& nameOf) const;

    std::vector<std::int32_t> Models; // by vehicle (or by name); -1 for none
    std::size_t Misfits = 0;
    std::size_t FirstLine = 0;
    TIdeMisfit First = TIdeMisfit::None;
};

// What is wrong with a cars line that does not fit, for messages (German, UTF-8).
std::string_view IdeMisfitText(TIdeMisfit misfit) noexcept;

// The game's "vehicles.ide" in the folder of colour file `colorFile`, its name
// in any case (the exact spelling first, then the lowest name in byte order),
// or none. Only regular files count (symbolic links are followed).
std::optional<std::filesystem::path> FindIdeBeside(const std::filesystem::path& colorFile);

} // namespace Quorvels
