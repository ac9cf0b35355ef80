// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Quorvels {

// Vehicle names told apart as SameVehicleName tells them (ASCII letters'
// case ignored), each numbered 0, 1, ... in the order it was first added: a
// hash table of views into a text, which must outlive it. A lookup costs one
// visit to the table, however many names there are.
class TVehicleNames {
public:
    // What Find gives for a name never added.
    static constexpr std::uint32_t None = 0xFFFFFFFFu;

    // Room for `expected` names before the table grows.
    explicit TVehicleNames(std::size_t expected = 0);

    // The hash the table files `name` under; the same for names SameVehicleName
    // finds equal. Differs from process to process, so that no file can be
    // made to fill one place of the table.
    static std::uint64_t Hash(std::string_view name) noexcept;

    // The number of `name` (whose Hash is `hash`): the one a name equal to it
    // got when it was added, or else Size(), which it gets now.
    std::uint32_t Add(std::string_view name, std::uint64_t hash);
    std::uint32_t Add(std::string_view name) { return Add(name, Hash(name)); }
    // The number of `name`, or None.
    std::uint32_t Find(std::string_view name, std::uint64_t hash) const noexcept;
    std::uint32_t Find(std::string_view name) const noexcept { return Find(name, Hash(name)); }
    // Asks the processor for the place `hash` is filed at, ahead of its Add or Find.
    void Prefetch(std::uint64_t hash) const noexcept;

    std::size_t Size() const noexcept { return Names.size(); }
    // Every name by its number, as first added.
    std::span<const std::string_view> All() const noexcept { return Names; }
    // Name `number` as it was first added.
    std::string_view Name(std::uint32_t number) const noexcept { return Names[number]; }

private:
    struct TSlot {
        std::uint32_t Hash = 0;   // the low half of the name's hash
        std::uint32_t Number = None;
    };

    // Filed by the hash's low bits, which the slot keeps: the table grows
    // without hashing a name again.
    std::size_t SlotOf(std::uint64_t hash) const noexcept { return static_cast<std::size_t>(hash) & Mask; }
    void Grow();

    std::vector<TSlot> Slots;
    std::vector<std::string_view> Names;
    std::size_t Mask = 0;
};

} // namespace Quorvels
