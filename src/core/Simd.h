// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// SSE2 belongs to every x86-64 processor, and to 32-bit x86 builds that ask for
// it; elsewhere the scanners take their plain byte loops.
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define QUORVELS_SSE2 1
#endif
