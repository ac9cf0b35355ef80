// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "DumpStatus.h"

#include <string>

#include "DecodedText.h"
#include "DumpIo.h"
#include "Strings.h"
#include "System.h"
#include "TTextCodec.h"

namespace Quorvels {

// Turns failures into exit statuses and into messages on standard error. An error in the file's
// content gives 1, trouble with files, memory or output 2. The reports build on each other:
// ReportNotAFile and ReportOutOfMemory go through ReportFileFailure, which writes with
// WriteMessage and returns ExitFailed even when the message could not be written.
TExitStatus ExitStatusOf(const TError& error) noexcept
{
    switch (error.Kind) {
    case TErrorKind::InvalidFile:
    case TErrorKind::NotAnInteger: return ExitBrokenFile;
    case TErrorKind::CannotOpen:
    case TErrorKind::CannotRead:
    case TErrorKind::Changed:
    case TErrorKind::OutOfMemory:
    case TErrorKind::CannotWrite: return ExitFailed;
    }
    // Reached just for a value outside the enumerators; without a default label compilers can warn
    // of a kind not handled above.
    return ExitFailed;
}

std::string ToolMessage(const TError& error)
{
    return ErrorBoxText(ErrorMessage(error, MaxQuotedValue));
}

std::string QuotedText(std::string_view text)
{
    return QuotedTerminalText(text, MaxQuotedValue);
}

TExitStatus ReportNotAFile(std::string_view name, const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // These two codes mean that nothing is there, which the checks below report. Links are
    // followed, so one to a folder counts as a folder.
    if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory) {
        // Opening it tells why, as the open message.
        const System::TFile file(path);
    }
    if (!std::filesystem::exists(status)) return ReportFileFailure(name, "nicht gefunden");
    if (std::filesystem::is_directory(status)) return ReportFileFailure(name, "ist ein Ordner");
    return ReportFileFailure(name, "ist keine gewöhnliche Datei");
}

bool WriteMessage(std::string_view message) noexcept
{
    try {
        // The line break is added after the escaping, which would otherwise escape it too.
        return WriteErr(TerminalText(message) + "\n");
    } catch (...) {
        // No memory for the escaped copy.
        return false;
    }
}

TExitStatus ReportFileFailure(std::string_view name, std::string_view message) noexcept
{
    try {
        (void)WriteMessage("quorvels-dump: " + TerminalText(name) + ": " + std::string(message));
    } catch (...) {
        // No memory even for the message: the status still tells.
    }
    return ExitFailed;
}

TExitStatus ReportOutOfMemory(std::string_view name) noexcept
{
    try {
        // Building the text may itself run out of memory; the status is the same either way.
        return ReportFileFailure(name, ToolMessage(TError(TErrorKind::OutOfMemory)));
    } catch (...) {
        return ExitFailed;
    }
}

} // namespace Quorvels
