// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvels {

// The dump tool's only ways out to the system: every byte it prints goes
// through these, and every file name it is given becomes a path here. The
// bytes are the same on every system: arguments arrive as UTF-8, and output
// is written as it stands (no CR LF added on Windows). DumpIo.cpp is the
// part they share, DumpIoPosix.cpp and DumpIoWindows.cpp the systems' own.

// Prepares the process's output: binary standard streams on Windows; on POSIX
// a reader that went away makes a write fail (EPIPE) instead of killing the
// process, so that it is reported like any other failed write.
void SetUpOutput();

// The program's arguments without the program name, as UTF-8. On Windows they
// come from the wide command line, so names outside the ANSI code page survive;
// elsewhere they are `argv` as it stands.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Writes `text` to standard output as it stands. Throws
// TError::CannotWrite when the system refuses it (full disk, closed pipe,
// closed or bad handle).
void WriteOut(std::string_view text);

// Hands on what standard output still buffers, and throws as WriteOut does
// when that or any earlier write to it failed.
void FinishOut();

// Writes UTF-8 `text` to standard error, after whatever standard output still
// holds, so a message follows the rows printed before it. A Windows console
// gets it as characters, so umlauts show whatever its code page; redirected,
// it gets the UTF-8 bytes. Never throws; false when the text could not be
// written (the failure of standard output, if any, is FinishOut's to report).
[[nodiscard]] bool WriteErr(std::string_view text) noexcept;

// The system's text for a C runtime error code (errno) of a failed write, UTF-8.
std::string WriteErrorText(int code);

// The path a command-line argument names: its UTF-16 form on Windows, the bytes
// themselves elsewhere.
std::filesystem::path ArgumentPath(std::string_view argument);

} // namespace Quorvels
