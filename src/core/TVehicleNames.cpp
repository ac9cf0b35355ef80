// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TVehicleNames.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>

#include "VehicleLine.h"

namespace Quorvels {

namespace {

// Lower-cases the ASCII letters of the eight bytes of `word` at once.
std::uint64_t FoldWord(std::uint64_t word) noexcept
{
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t high = 0x8080808080808080u;
    // A byte's top bit set in `above` when the byte (below 0x80) is 'A' or
    // more, in `beyond` when it is past 'Z'.
    const std::uint64_t low7 = word & ~high;
    const std::uint64_t above = low7 + ones * (0x80 - 'A');
    const std::uint64_t beyond = low7 + ones * (0x80 - 'Z' - 1);
    const std::uint64_t upper = above & ~beyond & ~word & high;
    return word | (upper >> 2);
}

std::uint64_t Mix(std::uint64_t value) noexcept
{
    value ^= value >> 32;
    value *= 0xD6E8FEB86659FD93u;
    value ^= value >> 32;
    value *= 0xD6E8FEB86659FD93u;
    value ^= value >> 32;
    return value;
}

const std::uint64_t Seed = Mix(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())
                               ^ reinterpret_cast<std::uintptr_t>(&Seed));

} // namespace

TVehicleNames::TVehicleNames(std::size_t expected)
{
    const std::size_t slots = std::bit_ceil(std::max<std::size_t>(16, expected + expected / 3 + 1));
    Slots.resize(slots);
    Mask = slots - 1;
    Names.reserve(expected);
}

std::uint64_t TVehicleNames::Hash(std::string_view name) noexcept
{
    // One multiplication a word; the mix at the end spreads it to every bit.
    constexpr std::uint64_t odd = 0x9E3779B97F4A7C15u;
    std::uint64_t hash = Seed ^ name.size();
    std::size_t at = 0;
    for (; at + 8 <= name.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, name.data() + at, 8);
        hash = std::rotl((hash ^ FoldWord(word)) * odd, 29);
    }
    if (at < name.size()) {
        // Gathered in a register: a short copy to memory read back as a word would stall.
        std::uint64_t word = 0;
        for (std::size_t i = at; i < name.size(); ++i)
            word |= std::uint64_t{static_cast<unsigned char>(name[i])} << (8 * (i - at));
        hash = std::rotl((hash ^ FoldWord(word)) * odd, 29);
    }
    return Mix(hash);
}

void TVehicleNames::Prefetch(std::uint64_t hash) const noexcept
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(&Slots[SlotOf(hash)]);
#else
    (void)hash;
#endif
}

std::uint32_t TVehicleNames::Find(std::string_view name, std::uint64_t hash) const noexcept
{
    const auto low = static_cast<std::uint32_t>(hash);
    for (std::size_t at = SlotOf(hash);; at = (at + 1) & Mask) {
        const TSlot& slot = Slots[at];
        if (slot.Number == None) return None;
        if (slot.Hash == low && SameVehicleName(Names[slot.Number], name)) return slot.Number;
    }
}

std::uint32_t TVehicleNames::Add(std::string_view name, std::uint64_t hash)
{
    const auto low = static_cast<std::uint32_t>(hash);
    std::size_t at = SlotOf(hash);
    for (;; at = (at + 1) & Mask) {
        const TSlot& slot = Slots[at];
        if (slot.Number == None) break;
        if (slot.Hash == low && SameVehicleName(Names[slot.Number], name)) return slot.Number;
    }
    const auto number = static_cast<std::uint32_t>(Names.size());
    Names.push_back(name);
    Slots[at] = {low, number};
    // At most three quarters full, so that a search ends soon at an empty slot.
    if (Names.size() * 4 > Slots.size() * 3) Grow();
    return number;
}

void TVehicleNames::Grow()
{
    std::vector<TSlot> grown(Slots.size() * 2);
    grown.swap(Slots);
    Mask = Slots.size() - 1;
    for (const TSlot& slot : grown) {
        if (slot.Number == None) continue;
        std::size_t at = SlotOf(slot.Hash);
        while (Slots[at].Number != None) at = (at + 1) & Mask;
        Slots[at] = slot;
    }
}

} // namespace Quorvels
