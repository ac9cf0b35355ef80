// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The dump tool's only ways out to the system: every byte it prints goes
// through these, and every file name it is given becomes a path here. The
// bytes are the same on every system: arguments arrive as UTF-8, and output
// is written as it stands (no CR LF added on Windows).

// The program's arguments without the program name, as UTF-8. On Windows they
// come from the wide command line, so names outside the ANSI code page survive;
// elsewhere they are `argv` as it stands.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Writes `text` to standard output as it stands.
void WriteOut(std::string_view text);

// Writes UTF-8 `text` to standard error, after whatever standard output still
// holds, so a message follows the rows printed before it. A Windows console
// gets it as characters, so umlauts show whatever its code page; redirected,
// it gets the UTF-8 bytes.
void WriteErr(std::string_view text);

// The path a command-line argument names: its UTF-16 form on Windows, the bytes
// themselves elsewhere.
std::filesystem::path ArgumentPath(std::string_view argument);
