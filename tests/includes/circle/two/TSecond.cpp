// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// Only the source file closes the circle, as a header's user would not see.
#include "TSecond.h"
#include "TThird.h"
