// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// SSE2 belongs to every x86-64 processor, and to 32-bit x86 builds that ask for
// it; elsewhere the scanners take their plain byte loops.
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define QUORVELS_SSE2 1
#endif

#include <cstddef>

namespace Quorvels::Detail {

// The set bits of a 16-bit mask, without branches: x86-64's baseline has no
// population count instruction, and std::popcount would call a library routine.
constexpr std::size_t BitCount16(unsigned x) noexcept
{
    x = x - ((x >> 1) & 0x5555u);
    x = (x & 0x3333u) + ((x >> 2) & 0x3333u);
    x = (x + (x >> 4)) & 0x0F0Fu;
    return (x + (x >> 8)) & 0x1Fu;
}

} // namespace Quorvels::Detail
