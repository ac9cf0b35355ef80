// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// Another program that keeps a file open for writing, as an editor or the game
// does, for the sharing tests:
//
//   quorvels-file-holder all|read|none FILE
//
// opens FILE for writing, shared with everyone (reading, writing, deleting),
// with readers only or with no one, says "held" on standard output and keeps
// the file open until its standard input ends.

#include <cstring>
#include <cwchar>

#include "WinApi.h"

#include <shellapi.h>

namespace {

void Say(const char* text)
{
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, static_cast<DWORD>(std::strlen(text)), &written, nullptr);
}

} // namespace

int main()
{
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (args == nullptr || count != 3) {
        Say("usage: quorvels-file-holder all|read|none FILE\n");
        return 2;
    }
    DWORD sharing = 0;
    if (std::wcscmp(args[1], L"all") == 0)
        sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    else if (std::wcscmp(args[1], L"read") == 0)
        sharing = FILE_SHARE_READ;
    const HANDLE file = CreateFileW(args[2], GENERIC_WRITE, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        Say("not held\n");
        return 1;
    }
    Say("held\n");
    char ignored[64];
    DWORD got = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), ignored, sizeof(ignored), &got, nullptr) && got > 0) {
    }
    CloseHandle(file);
    LocalFree(args);
    return 0;
}
