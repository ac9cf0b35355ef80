// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TError.h"

#include <new>

#include "DecodedText.h"
#include "Strings.h"

namespace Quorvels {

namespace {

// Errors are made in two stages: the factories store only the raw parts (file name, reason, value
// bytes, codec), and ErrorMessage puts the German sentence together from them when it is asked
// for. CatchCurrentError runs that second stage inside a catch block and folds foreign exceptions
// into the same result. The fixed texts here are shared by what() and ErrorMessage, so the two
// cannot drift apart.
constexpr const char* InvalidFileText = "Keine gültige quorvels.dat !";
constexpr const char* OutOfMemoryText = "Zu wenig Arbeitsspeicher";

// "Datei <full path>" and `words`: a name is the file system's, not the file's text.
std::string AboutFile(const TError& error, const char* words)
{
    return "Datei " + TerminalText(error.FileName) + words;
}

} // namespace

TError TError::CannotOpen(std::string fileName, std::string reason)
{
    TError error(TErrorKind::CannotOpen);
    error.FileName = std::move(fileName);
    error.Reason = std::move(reason);
    return error;
}

TError TError::CannotRead(std::string fileName, std::string reason)
{
    TError error = CannotOpen(std::move(fileName), std::move(reason));
    error.Kind = TErrorKind::CannotRead;
    return error;
}

TError TError::Changed(std::string fileName)
{
    TError error(TErrorKind::Changed);
    error.FileName = std::move(fileName);
    return error;
}

TError TError::CannotWrite(std::string reason)
{
    TError error(TErrorKind::CannotWrite);
    error.Reason = std::move(reason);
    return error;
}

TError TError::NotAnInteger(std::string_view value, const TTextCodec& codec)
{
    TError error(TErrorKind::NotAnInteger);
    // With ValueKeep at 65536, a value of 131072 bytes is still stored whole; one of 131073 loses
    // its single middle byte, and ValueCut = 65536 marks the seam between head and tail.
    if (value.size() > 2 * ValueKeep) {
        error.Value.reserve(2 * ValueKeep);
        error.Value.append(value.substr(0, ValueKeep)).append(value.substr(value.size() - ValueKeep));
        error.ValueCut = ValueKeep;
    } else {
        error.Value = std::string(value);
    }
    error.Codec = codec;
    return error;
}

const char* TError::what() const noexcept
{
    switch (Kind) {
    case TErrorKind::CannotOpen: return "Datei kann nicht geöffnet werden";
    case TErrorKind::CannotRead: return "Datei kann nicht gelesen werden";
    case TErrorKind::Changed: return "Datei hat sich beim Lesen geändert";
    case TErrorKind::InvalidFile: return InvalidFileText;
    case TErrorKind::NotAnInteger: return "kein gültiger Integerwert";
    case TErrorKind::OutOfMemory: return OutOfMemoryText;
    case TErrorKind::CannotWrite: return "Fehler beim Schreiben";
    }
    // Reached only when Kind holds none of the enumerators; the switch has no default, so a
    // compiler can warn about a kind added without a text.
    return "";
}

std::string ErrorMessage(const TError& error, std::size_t maxValueChars)
{
    switch (error.Kind) {
    case TErrorKind::CannotOpen:
        return AboutFile(error, " kann nicht geöffnet werden. ") + error.Reason;
    case TErrorKind::CannotRead: return AboutFile(error, " kann nicht gelesen werden. ") + error.Reason;
    case TErrorKind::Changed: return AboutFile(error, " hat sich beim Lesen geändert.");
    case TErrorKind::InvalidFile: return InvalidFileText;
    case TErrorKind::NotAnInteger: {
        const std::string_view value = error.Value;
        // For a whole value ValueCut is npos, so this substr takes all of it. For a cut one, head
        // and tail are decoded apart and the ellipsis is put between them already decoded.
        std::string text = error.Codec.ToUtf8(value.substr(0, error.ValueCut));
        if (error.ValueCut != std::string::npos)
            text += std::string(Ellipsis) + error.Codec.ToUtf8(value.substr(error.ValueCut));
        return "'" + CutInTheMiddle(text, maxValueChars) + "' ist kein gültiger Integerwert";
    }
    case TErrorKind::OutOfMemory: return OutOfMemoryText;
    case TErrorKind::CannotWrite: return "Fehler beim Schreiben: " + error.Reason;
    }
    return {};
}

std::string ErrorBoxText(std::string message)
{
    // The cast matters where char is signed: the last byte of a UTF-8 letter such as "ä" (0xA4)
    // would be negative there and get no full stop.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
    return message;
}

std::string ErrorBoxText(const TError& error) { return ErrorBoxText(ErrorMessage(error)); }

TCaughtError CatchCurrentError(std::size_t maxValueChars) noexcept
{
    using TSource = TCaughtError::TSource;
    // The outer try catches what the inner handlers throw themselves, such as a bad_alloc while
    // the error or its message is copied; escaping this noexcept function would end the program.
    try {
        try {
            // Rethrows the exception being handled to sort it by type; with none active this calls
            // std::terminate. TError and bad_alloc derive from std::exception, so their handlers
            // must come before its own.
            throw;
        } catch (const TError& error) {
            return {TSource::Error, error, ErrorMessage(error, maxValueChars)};
        } catch (const std::bad_alloc&) {
            return {TSource::OutOfMemory, std::nullopt, OutOfMemoryText};
        } catch (const std::exception& error) {
            return {TSource::Standard, std::nullopt, error.what()};
        } catch (...) {
            return {};
        }
    } catch (...) {
        return {TSource::OutOfMemory, std::nullopt, {}};
    }
}

} // namespace Quorvels
