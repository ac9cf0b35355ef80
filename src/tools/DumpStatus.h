// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "FileCheck.h"
#include "TError.h"

namespace Quorvels {

// The dump tool's exit status, one rule for every mode; --help, the manual
// page and the README state the same:
//   0  the files are fine (--check: warnings allowed)
//   1  a file is broken: the load stops at a line (--check: a file has an error;
//      --diff: the files differ, as diff says it)
//   2  wrong arguments, a file that is missing or cannot be read, memory run
//      out, or output that cannot be written
enum TExitStatus : int {
    ExitOk = 0,
    ExitBrokenFile = 1,
    ExitDifferent = 1,
    ExitFailed = 2,
};

// The status an error ends the tool with.
TExitStatus ExitStatusOf(const Quorvels::TError& error) noexcept;

// Reports on standard error that there is no regular file under `name` (at
// `path`), and what is there instead: "nicht gefunden", "ist ein Ordner" or
// "ist keine gewöhnliche Datei" (a device, a pipe, ...); returns ExitFailed. Where the system cannot even tell what is
// there (a folder on the way that the user may not enter), the file is opened
// to learn why, and that throws the open message with its reason.
TExitStatus ReportNotAFile(std::string_view name, const std::filesystem::path& path);

// The most characters of a value quoted in the tool's messages and --check
// lines, as the viewer's check window quotes them; a longer one is cut in its middle.
using Quorvels::MaxQuotedValue;

// A text from the command line as a message quotes it: shown as file names
// are, cut to MaxQuotedValue characters.
std::string QuotedText(std::string_view text);

// The text of `error` in the tool's messages: the error box's (the "." rule),
// a quoted value cut to MaxQuotedValue characters.
std::string ToolMessage(const Quorvels::TError& error);

// Writes `message` and a line break to standard error, its control characters
// escaped as file names are shown (TerminalText): no byte of a file
// reaches a terminal as a command. False when it could not be written.
[[nodiscard]] bool WriteMessage(std::string_view message) noexcept;

// Reports that memory ran out on file `name`, as ReportFileFailure does.
TExitStatus ReportOutOfMemory(std::string_view name) noexcept;

// Reports on standard error that file `name` cannot be used:
// "quorvels-dump: NAME: MESSAGE". Returns ExitFailed.
TExitStatus ReportFileFailure(std::string_view name, std::string_view message) noexcept;

} // namespace Quorvels
