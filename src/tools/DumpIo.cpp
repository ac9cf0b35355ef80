// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "DumpIo.h"

#include <cstdio>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>

#include "WinApi.h"
#include <shellapi.h> // after WinApi.h: it needs <windows.h> first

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

// The C runtime turns "\n" into CR LF on text-mode streams; the output must be
// the same bytes as elsewhere.
std::FILE* Binary(std::FILE* stream)
{
    _setmode(_fileno(stream), _O_BINARY);
    return stream;
}

std::FILE* Out()
{
    static std::FILE* const out = Binary(stdout);
    return out;
}

} // namespace

std::vector<std::string> Utf8Arguments(int, char**)
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; wide != nullptr && i < count; ++i) args.push_back(Utf8(wide[i]));
    LocalFree(wide);
    return args;
}

void WriteOut(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), Out());
}

void WriteErr(std::string_view text)
{
    std::fflush(Out());
    const HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        const std::wstring wide = Utf16(text);
        DWORD written = 0;
        WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    static std::FILE* const err = Binary(stderr);
    std::fwrite(text.data(), 1, text.size(), err);
    std::fflush(err);
}

std::filesystem::path ArgumentPath(std::string_view argument)
{
    return std::filesystem::path(Utf16(argument));
}

#else

std::vector<std::string> Utf8Arguments(int argc, char** argv)
{
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void WriteOut(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void WriteErr(std::string_view text)
{
    std::fflush(stdout);
    std::fwrite(text.data(), 1, text.size(), stderr);
}

std::filesystem::path ArgumentPath(std::string_view argument)
{
    return std::filesystem::path(std::string(argument));
}

#endif
