// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// The vehicle sections read plainly, line by line from the text's lines
// (Reference::Lines), with copied strings and no shortcuts: the reference the vehicle table
// and its lookup are checked against, by the tests and by the fuzz target.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ReferenceReading.h"
#include "TVehicleTable.h"

namespace Reference {

// Reads the car and car4 sections into a list of vehicles and counts the lines that do not fit.
// ReadVehicles is a small state machine over Lines, comparing section words on trimmed,
// lower-cased text. Vehicles turns the product's table into the same form, so that operator== can
// compare the two, and Users searches such a list for one colour.
struct TVehicle {
    std::string Name;
    bool Car4 = false;
    std::size_t Line = 0;
    std::vector<std::uint64_t> Numbers;
    bool operator==(const TVehicle&) const = default;
};

// Fitting keeps file order and repeated names; Misfits counts the vehicle lines left out of it.
struct TVehicles {
    std::size_t ColorLines = 0;
    std::vector<TVehicle> Fitting;
    std::size_t Misfits = 0;
};

inline bool IsSeparator(char c)
{
    return c == ',' || static_cast<unsigned char>(c) <= ' ';
}

inline TVehicles ReadVehicles(std::string_view bytes)
{
    TVehicles result;
    enum { Outside, Color, Vehicle } state = Outside;
    bool colorSeen = false;
    bool car4 = false;
    const std::vector<std::string> lines = Lines(bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string trimmed = Trim(lines[i]);
        const std::string lower = LowerCase(trimmed);
        const bool skipped = trimmed.empty() || trimmed[0] == '#';
        if (state == Color) {
            if (skipped) continue;
            // Only "end" leaves the colour section: a line reading "car" here counts as a colour
            // line.
            if (lower == "end") state = Outside;
            else ++result.ColorLines;
            continue;
        }
        if (state == Vehicle) {
            if (skipped) continue;
            if (lower == "end") {
                state = Outside;
                continue;
            }
            // The first "col" opens the colour section even inside a vehicle section that has no
            // "end"; after that, "col" here is read as a vehicle line and, having no numbers, is a
            // misfit.
            if (colorSeen || lower != "col") {
                std::string body = trimmed.substr(0, trimmed.find('#'));
                std::vector<std::string> tokens;
                std::string token;
                // The added blank flushes the last token, and runs of separators give no empty
                // ones: "bus, 1,,2" gives bus, 1 and 2.
                for (const char c : body + ' ') {
                    if (IsSeparator(c)) {
                        if (!token.empty()) tokens.push_back(token);
                        token.clear();
                    } else {
                        token += c;
                    }
                }
                TVehicle vehicle{tokens.empty() ? std::string() : tokens[0], car4, i + 1, {}};
                // A name without numbers does not fit, nor does a line of separators alone, which
                // has no tokens.
                bool fits = tokens.size() > 1;
                for (std::size_t t = 1; t < tokens.size() && fits; ++t) {
                    fits = tokens[t].find_first_not_of("0123456789") == std::string::npos;
                    // Ten digits hold any number up to the limit, once leading zeros are gone.
                    const std::size_t digits = fits ? tokens[t].find_first_not_of('0') : 0;
                    const std::string value = digits == std::string::npos ? "0" : tokens[t].substr(digits);
                    // The length is tested first so that stoull cannot overflow: 0002147483647 is
                    // cut to ten digits and fits, 2147483648 does not.
                    fits = fits && value.size() <= 10 && std::stoull(value) <= 2147483647u;
                    if (fits) vehicle.Numbers.push_back(std::stoull(value));
                }
                // Numbers must form whole groups: six fit car (pairs) but not car4 (fours).
                fits = fits && vehicle.Numbers.size() % (car4 ? 4 : 2) == 0;
                if (fits) result.Fitting.push_back(vehicle);
                else ++result.Misfits;
                continue;
            }
        }
        if (!colorSeen && lower == "col") {
            state = Color;
            colorSeen = true;
        } else if (state == Outside && (lower == "car" || lower == "car4")) {
            state = Vehicle;
            car4 = lower == "car4";
        }
    }
    return result;
}

// The table's vehicles in the reference's terms.
inline std::vector<TVehicle> Vehicles(const Quorvels::TVehicleTable& table)
{
    std::vector<TVehicle> vehicles;
    for (const Quorvels::TVehicle& vehicle : table.Vehicles()) {
        const auto numbers = table.Numbers(vehicle);
        vehicles.push_back({std::string(vehicle.Name), vehicle.Section == Quorvels::TVehicleSection::Car4, vehicle.Line,
                            std::vector<std::uint64_t>(numbers.begin(), numbers.end())});
    }
    return vehicles;
}

// The vehicles (indices into `vehicles`) that name colour `color`, each once.
inline std::vector<std::uint32_t> Users(const std::vector<TVehicle>& vehicles, std::uint64_t color)
{
    std::vector<std::uint32_t> users;
    for (std::size_t i = 0; i < vehicles.size(); ++i)
        for (const std::uint64_t number : vehicles[i].Numbers)
            if (number == color) {
                users.push_back(static_cast<std::uint32_t>(i));
                // One match is enough, so a vehicle with 1,1 is listed once for colour 1.
                break;
            }
    return users;
}

} // namespace Reference
