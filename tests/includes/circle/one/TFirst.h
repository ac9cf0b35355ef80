// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The first of three units that reach each other round a circle, across folders.
#pragma once
#include "TSecond.h"
