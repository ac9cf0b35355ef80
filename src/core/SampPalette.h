// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// The 256 vehicle colours that SA-MP 0.3x and open.mp clients show, as open.mp's
// documentation lists them: 0-127 the game's stock table (its colour 98 as
// 77,132,149, where the stock file's line "77.93,96" is broken), 128-255 the
// colours those clients added. Scripts set vehicle colours by these numbers.

#include <cstddef>
#include <cstdint>
#include <span>

namespace Quorvels {

inline constexpr std::size_t SampColorCount = 256;

// Colour value i (red in bits 0-7, as ComposeColor) is colour number i.
std::span<const std::uint32_t, SampColorCount> SampPalette() noexcept;

} // namespace Quorvels
