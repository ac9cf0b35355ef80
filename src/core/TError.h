// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "TTextCodec.h"

namespace Quorvels {

// What went wrong, which decides the message and, in the dump tool, the exit status.
enum class TErrorKind {
    CannotOpen,   // the file cannot be opened
    CannotRead,   // the file was opened, but reading it failed
    Changed,      // the file changed while it was read, and again when read a second time
    InvalidFile,  // no "col" line, or a colour line with too few texts
    NotAnInteger, // a red, green or blue text that does not convert
    OutOfMemory,
    CannotWrite,  // the output cannot be written (the dump tool's)
};

// The one error type of the program. It carries its kind and the raw material
// of its message, not the message: the text is made by ErrorMessage, which
// reads a value's bytes in the code page of the file they come from.
class TError : public std::exception {
public:
    explicit TError(TErrorKind kind) noexcept : Kind(kind) {}
    // The file `fileName` (its full path, the bytes as the file system spells
    // them, UTF-8 on Windows) cannot be opened; `reason` is the system's text, UTF-8.
    static TError CannotOpen(std::string fileName, std::string reason);
    // The same for a read that failed after the open.
    static TError CannotRead(std::string fileName, std::string reason);
    // The file `fileName` (as for CannotOpen) changed while it was read, twice.
    static TError Changed(std::string fileName);
    // The output cannot be written; `reason` is the system's text, UTF-8.
    static TError CannotWrite(std::string reason);
    // `value` (bytes as in the file, read in `codec`) does not convert. A
    // value longer than twice ValueKeep bytes keeps only its first and last
    // ValueKeep bytes: no message shows more, and a huge one is not copied.
    static TError NotAnInteger(std::string_view value, const TTextCodec& codec);
    static constexpr std::size_t ValueKeep = 64 * 1024;

    // A fixed summary of the kind, for handlers that know only std::exception;
    // what the user sees is ErrorMessage's.
    const char* what() const noexcept override;

    TErrorKind Kind;
    // The file the error is about, as its full path, when it is about one:
    // the file that cannot be opened, or the colour file a load stopped in.
    std::string FileName;
    // The 1-based line of the file at fault; 0 when no line is (no "col" line).
    std::size_t Line = 0;
    std::string Reason;
    std::string Value;
    // Where Value lacks the middle of the file's value; npos when it is whole.
    std::size_t ValueCut = std::string::npos;
    TTextCodec Codec;
};

// The message of `error`, UTF-8, exactly as the program shows it:
//   CannotOpen:   "Datei <full path> kann nicht geöffnet werden. <system text>"
//   CannotRead:   "Datei <full path> kann nicht gelesen werden. <system text>"
//   Changed:      "Datei <full path> hat sich beim Lesen geändert."
//   InvalidFile:  "Keine gültige quorvels.dat !"
//   NotAnInteger: "'<value>' ist kein gültiger Integerwert" (a value kept in
//                 part with "…" where its middle was left out)
//   OutOfMemory:  "Zu wenig Arbeitsspeicher"
//   CannotWrite:  "Fehler beim Schreiben: <system text>"
// A value longer than `maxValueChars` characters is cut in the middle to that
// many, "1111…1111"; the message's own words always stay whole.
std::string ErrorMessage(const TError& error, std::size_t maxValueChars = std::string::npos);

// The message the error box shows for `message`: a "." is appended unless the
// message is empty or already ends in a character whose code is at or below
// that of "." (so "!" and "." stay as they are).
std::string ErrorBoxText(std::string message);

// The error box's text for `error`: ErrorBoxText(ErrorMessage(error)).
std::string ErrorBoxText(const TError& error);

// What the exception being handled says, for the viewer's error box and the
// tool's last message alike.
struct TCaughtError {
    enum class TSource {
        Error,       // a TError
        OutOfMemory, // std::bad_alloc, or memory ran out while the message was made
        Standard,    // another std::exception
        Unknown,     // anything else
    };
    TSource Source = TSource::Unknown;
    // The TError, for TSource::Error.
    std::optional<TError> Error;
    // ErrorMessage's text (UTF-8) for Error and OutOfMemory, what() (the
    // standard library's text, in the locale's encoding) for Standard; empty
    // for Unknown, and for OutOfMemory when even the message could not be made
    // (TError(TErrorKind::OutOfMemory).what() needs no memory).
    std::string Message;
};

// Must be called inside a catch block; a quoted value is cut to `maxValueChars`.
TCaughtError CatchCurrentError(std::size_t maxValueChars) noexcept;

} // namespace Quorvels
