// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The dump tool's output on Windows.

#include "DumpIo.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdio>

#include "WinApi.h"
#include <shellapi.h> // after WinApi.h: it needs <windows.h> first

namespace Quorvels {

namespace {

std::wstring Utf16(std::string_view text)
{
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8(const wchar_t* text)
{
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 1) return {};
    std::string result(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), bytes, nullptr, nullptr);
    result.pop_back(); // the terminating NUL
    return result;
}

} // namespace

std::string WriteErrorText(int code)
{
    // The C runtime's texts for errno are in the ANSI code page; the errors a
    // write can meet are few, so they are named here in UTF-8.
    switch (code) {
    case ENOSPC: return "No space left on device";
    case EPIPE: return "Broken pipe";
    case EBADF: return "Bad file descriptor";
    default: return "Input/output error";
    }
}

void SetUpOutput()
{
    // The C runtime turns "\n" into CR LF on text-mode streams; the output must
    // be the same bytes as elsewhere.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

std::vector<std::string> Utf8Arguments(int, char**)
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; wide != nullptr && i < count; ++i) args.push_back(Utf8(wide[i]));
    LocalFree(wide);
    return args;
}

bool WriteErr(std::string_view text) noexcept
{
    std::fflush(stdout);
    const HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        try {
            const std::wstring wide = Utf16(text);
            DWORD written = 0;
            return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) != 0;
        } catch (...) {
            return false;
        }
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), stderr) == text.size();
    return std::fflush(stderr) == 0 && written;
}

std::filesystem::path ArgumentPath(std::string_view argument)
{
    return std::filesystem::path(Utf16(argument));
}

} // namespace Quorvels
