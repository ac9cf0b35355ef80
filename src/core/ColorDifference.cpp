// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "ColorDifference.h"

#include <array>
#include <cmath>
#include <numbers>

namespace Quorvels {

namespace {

// Linear light of each 8-bit sRGB value, computed once.
const std::array<double, 256>& LinearValues() noexcept
{
    // The first call fills the table; the language makes concurrent first callers wait, and later
    // calls only read it.
    static const std::array<double, 256> values = [] {
        std::array<double, 256> linear{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            // Values 0 to 10 take the straight part (10 / 255 = 0.0392), 11 and up the power
            // curve.
            linear[static_cast<std::size_t>(i)] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return linear;
    }();
    return values;
}

// CIELAB's f(t), with the CIE's exact constants (6/29)^3 and its slope below.
double LabF(double t) noexcept
{
    constexpr double epsilon = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    // Both branches give 6/29 at epsilon, so the curve has no jump there.
    return t > epsilon ? std::cbrt(t) : (kappa * t + 16.0) / 116.0;
}

constexpr double Degrees = 180.0 / std::numbers::pi;
constexpr double Radians = std::numbers::pi / 180.0;

// An angle of atan2 in degrees, 0 to 360.
double HueDegrees(double b, double a) noexcept
{
    // Tested first because atan2 tells signed zeros apart: (0, -0) would come out as 180 degrees.
    if (a == 0 && b == 0) return 0;
    const double h = std::atan2(b, a) * Degrees;
    return h < 0 ? h + 360.0 : h;
}

double Pow7(double x) noexcept
{
    const double x2 = x * x;
    return x2 * x2 * x2 * x;
}

} // namespace

TLab SrgbToLab(std::uint32_t color) noexcept
{
    const std::array<double, 256>& linear = LinearValues();
    const double r = linear[color & 0xFFu];
    const double g = linear[(color >> 8) & 0xFFu];
    const double b = linear[(color >> 16) & 0xFFu];
    const double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
    // Each matrix row sums to its divisor here, up to rounding, so equal red, green and blue give
    // A and B close to 0.
    const double fx = LabF(x / 0.95047);
    const double fy = LabF(y / 1.0);
    const double fz = LabF(z / 1.08883);
    return TLab{116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double DeltaE2000(const TLab& first, const TLab& second) noexcept
{
    constexpr double twentyFive7 = 6103515625.0; // 25^7
    const double c1 = std::hypot(first.A, first.B);
    const double c2 = std::hypot(second.A, second.B);
    const double meanC7 = Pow7((c1 + c2) / 2.0);
    // Near grey, g approaches 0.5 and stretches A by up to half; at high chroma it falls to 0.
    // Chroma and hue below must use the stretched a1 and a2.
    const double g = 0.5 * (1.0 - std::sqrt(meanC7 / (meanC7 + twentyFive7)));
    const double a1 = (1.0 + g) * first.A;
    const double a2 = (1.0 + g) * second.A;
    const double cp1 = std::hypot(a1, first.B);
    const double cp2 = std::hypot(a2, second.B);
    const double hp1 = HueDegrees(first.B, a1);
    const double hp2 = HueDegrees(second.B, a2);

    const double deltaL = second.L - first.L;
    const double deltaC = cp2 - cp1;
    // A neutral colour has no hue: no hue difference, and the mean hue is the sum.
    const bool neutral = cp1 * cp2 == 0;
    // Brought to the short way round, sign kept: from 350 to 10 is -340, which becomes 20.
    double deltaHue = hp2 - hp1;
    if (neutral)
        deltaHue = 0;
    else if (deltaHue > 180.0)
        deltaHue -= 360.0;
    else if (deltaHue < -180.0)
        deltaHue += 360.0;
    const double deltaH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(deltaHue / 2.0 * Radians);

    const double meanL = (first.L + second.L) / 2.0;
    const double meanCp = (cp1 + cp2) / 2.0;
    // A colour with zero chroma has hue 0 from HueDegrees, so the sum is the other colour's hue
    // and must not be halved.
    double meanHue = hp1 + hp2;
    if (!neutral) {
        // Hues over 180 apart average across 0: 350 and 20 give (370 - 360) / 2 = 5, not 185.
        if (std::abs(hp1 - hp2) <= 180.0)
            meanHue /= 2.0;
        else
            meanHue = meanHue < 360.0 ? (meanHue + 360.0) / 2.0 : (meanHue - 360.0) / 2.0;
    }

    const double t = 1.0 - 0.17 * std::cos((meanHue - 30.0) * Radians) + 0.24 * std::cos(2.0 * meanHue * Radians)
        + 0.32 * std::cos((3.0 * meanHue + 6.0) * Radians) - 0.20 * std::cos((4.0 * meanHue - 63.0) * Radians);
    const double hueOffset = (meanHue - 275.0) / 25.0;
    // Peaks at 30 degrees for a mean hue of 275 and fades on both sides: about 11 at 300.
    const double deltaTheta = 30.0 * std::exp(-hueOffset * hueOffset);
    const double meanCp7 = Pow7(meanCp);
    const double rc = 2.0 * std::sqrt(meanCp7 / (meanCp7 + twentyFive7));
    const double lightOffset = (meanL - 50.0) * (meanL - 50.0);
    const double sl = 1.0 + 0.015 * lightOffset / std::sqrt(20.0 + lightOffset);
    const double sc = 1.0 + 0.045 * meanCp;
    // t stays at 0.07 or above, so sl, sc and sh are at least 1 and safe divisors.
    const double sh = 1.0 + 0.015 * meanCp * t;
    const double rt = -std::sin(2.0 * deltaTheta * Radians) * rc;

    const double l = deltaL / sl;
    const double c = deltaC / sc;
    const double h = deltaH / sh;
    // rt lies between -2 and 0, so the root's argument cannot go negative beyond rounding.
    // Swapping the colours flips both c and h, which leaves their product unchanged.
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

} // namespace Quorvels
