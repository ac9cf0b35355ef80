// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// How far apart two colours look: 8-bit sRGB to CIELAB, and the CIE's colour
// difference of 2000 (CIEDE2000, ΔE00) between two CIELAB colours.

#include <cstdint>

namespace Quorvels {

// A CIELAB colour (D65 white).
struct TLab {
    double L = 0;
    double A = 0;
    double B = 0;
};

// The CIELAB value of colour value `color` (red in bits 0-7, green 8-15, blue
// 16-23; higher bits are ignored), read as sRGB: the sRGB transfer curve to
// linear light, sRGB's matrix to XYZ, then CIELAB with the D65 white
// (0.95047, 1, 1.08883).
TLab SrgbToLab(std::uint32_t color) noexcept;

// ΔE00 between `first` and `second` with kL = kC = kH = 1; the same in either order.
double DeltaE2000(const TLab& first, const TLab& second) noexcept;

} // namespace Quorvels
