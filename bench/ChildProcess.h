// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// A benchmark's child process and its peak memory.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "TChildProcess.h"

namespace QuorvelsBench {

// Runs argv to completion with stdout discarded; returns the child's peak RSS in
// KiB. A child's peak starts at its parent's at the time of the spawn, so the
// process benchmarks are registered first, while this process is still small.
// An exit status other than 0 and `alsoFine` fails the benchmark.
inline long RunProcess(std::vector<std::string> args, benchmark::State& state, int alsoFine = 0)
{
    TChildProcess child;
    child.Open(1, "/dev/null", O_WRONLY);
    if (!child.Start(std::move(args))) {
        state.SkipWithError("cannot start process");
        return 0;
    }
    rusage usage{};
    if (const int status = child.Wait(&usage); status != 0 && status != alsoFine) state.SkipWithError("process failed");
    return usage.ru_maxrss;
}

} // namespace QuorvelsBench
