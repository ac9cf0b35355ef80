// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// The resident set size of this process, which also sees the core's own page
// mappings (malloc's statistics do not).

#include <unistd.h>

#include <fstream>

namespace QuorvelsBench {

inline double ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

} // namespace QuorvelsBench
