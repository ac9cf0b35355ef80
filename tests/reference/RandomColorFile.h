// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <random>
#include <string>
#include <vector>

namespace Reference {

// The `file`th of a run of random files. Few symbols, many of them separators,
// so that odd shapes come up often; lines of all lengths around the 64-byte
// scan window; every kind of line break.
inline std::string RandomColorFile(std::mt19937& random, int file)
{
    static const std::vector<std::string> pieces = {",", ",", "#", " ", "\t", "1", "25", "$f", "-", "x", "\r", "\n",
                                                    "\r\n", "col", "end", "COL", "a", std::string(20, '7'),
                                                    std::string(30, ' '), std::string(1, '\0')};
    std::string bytes = (file % 4 == 0) ? "" : "col\n";
    const int count = static_cast<int>(random() % (file % 5 == 0 ? 200 : 60));
    for (int i = 0; i < count; ++i) bytes += pieces[random() % pieces.size()];
    if (file % 3 == 0) bytes = "col\n1,2,3#a\n" + bytes;
    return bytes;
}

} // namespace Reference
