// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The hash table of vehicle names and the compact list of findings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TFindingList.h"
#include "TVehicleNames.h"
#include "VehicleLine.h"

namespace {

using Quorvels::TCheckReport;
using Quorvels::TVehicleNames;

TEST(VehicleNames, NumbersNamesAsSameVehicleNameTellsThemApart)
{
    // Names of every length around a word's 8 bytes, with letters and bytes
    // that only look like letters with bit 5 set or cleared ('@', '[', 0xC4).
    const std::vector<std::string> names = {"a", "A", "toyz", "TOYZ", "ToYz", "moonbeam", "MOONBEAM", "moonbea",
                                            "lc_bobcat", "LC_BOBCAT", "@", "`", "[", "{", "\xC4", "\xE4", "",
                                            "a2345678", "A2345678x", "a2345678X"};
    TVehicleNames table(2); // small, so that it grows
    std::vector<std::uint32_t> numbers;
    for (const std::string& name : names) numbers.push_back(table.Add(name));
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Its number is the first equal name's place among the distinct ones.
        std::uint32_t expected = 0;
        std::vector<std::string> distinct;
        for (std::size_t j = 0; j <= i; ++j) {
            bool seen = false;
            for (std::size_t k = 0; k < distinct.size(); ++k)
                if (Quorvels::SameVehicleName(distinct[k], names[j])) {
                    seen = true;
                    if (j == i) expected = static_cast<std::uint32_t>(k);
                }
            if (!seen) {
                if (j == i) expected = static_cast<std::uint32_t>(distinct.size());
                distinct.push_back(names[j]);
            }
        }
        EXPECT_EQ(numbers[i], expected) << names[i];
        EXPECT_EQ(table.Find(names[i]), expected) << names[i];
        EXPECT_EQ(TVehicleNames::Hash(names[i]), TVehicleNames::Hash(table.Name(expected))) << names[i];
    }
    EXPECT_EQ(table.Find("toy"), TVehicleNames::None);
    EXPECT_EQ(table.Find("toyz "), TVehicleNames::None);
}

TEST(FindingList, GivesBackEveryFindingAsAdded)
{
    Quorvels::TFindingList list;
    std::vector<TCheckReport> added;
    std::vector<std::size_t> starts;
    // Past a chunk of room, messages repeated and not, one long message, a
    // line start far out and then back, numbers up and down.
    for (std::size_t i = 0; i < 40000; ++i) {
        const auto kind = i % 7 == 0 ? TCheckReport::TKind::Error : TCheckReport::TKind::Warning;
        std::string message = i % 3 == 0 ? "Rotwert 300 liegt außerhalb von 0–255" : "Fahrzeug v" + std::to_string(i % 500);
        if (i == 12345) message = std::string(5000, 'x');
        added.push_back({kind, i + 2, i % 5 == 0 ? -1 : static_cast<long long>(i), message});
        starts.push_back(i == 777 ? std::size_t{1} << 40 : i * 17);
        list.Add(added.back(), starts.back());
    }
    ASSERT_EQ(list.Size(), added.size());
    std::size_t errors = 0;
    for (std::size_t i = 0; i < added.size(); ++i) {
        ASSERT_EQ(list.At(i), added[i]) << i;
        ASSERT_EQ(list.LineStart(i), starts[i]);
        ASSERT_EQ(list.Line(i), added[i].Line);
        errors += added[i].Kind == TCheckReport::TKind::Error ? 1 : 0;
    }
    EXPECT_EQ(list.Errors(), errors);
    list.Clear();
    EXPECT_EQ(list.Size(), 0u);
    EXPECT_EQ(list.Errors(), 0u);
}

} // namespace
