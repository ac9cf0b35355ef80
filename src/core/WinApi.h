// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// <windows.h> without the min and max macros and the rarely used parts, for
// the Windows branches of the platform code. Empty elsewhere.
#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX // MinGW's C++ library defines it already
#define NOMINMAX
#endif
#include <windows.h>
#endif
