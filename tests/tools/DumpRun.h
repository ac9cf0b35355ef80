// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// Runs the dump tool as a separate process and collects what it printed.

#include <string>
#include <vector>

#include "TempDir.h"
#include "TestSystem.h"

using DumpRun = TProgramRun;

// Standard output and standard error land in files of `dir`.
inline DumpRun Dump(const TempDir& dir, const std::vector<std::string>& args)
{
    return RunProgram(QUORVELS_DUMP_PATH, args, dir.Path);
}
