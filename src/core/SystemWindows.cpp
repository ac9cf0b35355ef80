// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The system layer on Windows.

#include "System.h"

#include "WinApi.h"

namespace Quorvels::System {

namespace {

HANDLE FileHandle(std::intptr_t handle) noexcept { return reinterpret_cast<HANDLE>(handle); }

// The size and the change time (of contents or attributes) of an open disk
// file; false with the system's error when it cannot tell.
bool StampOf(HANDLE handle, TFileStamp& stamp) noexcept
{
    FILE_BASIC_INFO basic{};
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle, &size) || !GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic))
        return false;
    stamp = {static_cast<std::uint64_t>(size.QuadPart), basic.ChangeTime.QuadPart};
    return true;
}

} // namespace

TFile::TFile(const std::filesystem::path& name) : Name(name)
{
    CountOpen();
    // Shared every way, so that an editor or the game that keeps the file open
    // (and shares it) neither blocks this read nor is blocked by it; one that
    // shares it with no one still refuses it.
    const HANDLE handle = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    Handle = reinterpret_cast<std::intptr_t>(handle);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // A folder cannot be opened as a file; like any other non-file it is no error.
        const DWORD attributes = GetFileAttributesW(name.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            ThrowOpenError(Name, error);
        return;
    }
    if (GetFileType(handle) != FILE_TYPE_DISK) return;
    if (!StampOf(handle, Opened)) {
        const DWORD error = GetLastError();
        CloseHandle(handle);
        ThrowOpenError(Name, error);
    }
    Regular = true;
}

TFile::TFile(TStandardInput) : Name(StandardInputName), Regular(true), Borrowed(true)
{
    // ReadFile on the handle: the bytes as they are, never the C runtime's text mode.
    const HANDLE handle = GetStdHandle(STD_INPUT_HANDLE);
    Handle = reinterpret_cast<std::intptr_t>(handle);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return; // no standard input: it reads as empty
    LARGE_INTEGER size{};
    if (GetFileType(handle) == FILE_TYPE_DISK && GetFileSizeEx(handle, &size))
        Opened.Size = static_cast<std::uint64_t>(size.QuadPart);
}

TFile::~TFile()
{
    if (!Borrowed && FileHandle(Handle) != INVALID_HANDLE_VALUE) CloseHandle(FileHandle(Handle));
}

std::size_t TFile::Read(char* data, std::size_t count) const
{
    if (Borrowed && (FileHandle(Handle) == INVALID_HANDLE_VALUE || FileHandle(Handle) == nullptr)) return 0;
    DWORD got = 0;
    if (!ReadFile(FileHandle(Handle), data, static_cast<DWORD>(count), &got, nullptr)) {
        const DWORD error = GetLastError();
        // A pipe whose writer is done ends so.
        if (error == ERROR_BROKEN_PIPE) return 0;
        Fail(error);
    }
    return got;
}

std::size_t TFile::ReadAt(char* data, std::size_t count, std::uint64_t offset) const
{
    // A positioned read on a handle opened without FILE_FLAG_OVERLAPPED: it
    // waits for its bytes; the position it leaves behind no reader relies on.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    if (!ReadFile(FileHandle(Handle), data, static_cast<DWORD>(count), &got, &at)) {
        const DWORD error = GetLastError();
        if (error == ERROR_HANDLE_EOF) return 0;
        Fail(error);
    }
    return got;
}

TFileStamp TFile::Stamp() const
{
    TFileStamp stamp;
    if (!StampOf(FileHandle(Handle), stamp)) Fail(GetLastError());
    return stamp;
}

void TFile::Fail(unsigned long code) const { ThrowReadError(Name, code); }

std::string SystemErrorText(unsigned long code)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0,
                                        nullptr);
    std::string result;
    if (length > 0) {
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
        result.resize(static_cast<std::size_t>(bytes));
        WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), result.data(), bytes, nullptr, nullptr);
    }
    LocalFree(text);
    // The system's texts end in a line break, which a message box line must not carry.
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r' || result.back() == ' '))
        result.pop_back();
    return result;
}

void UseSystemLanguage() noexcept {}

std::size_t PageSize() noexcept
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
}

void* MapMemory(std::size_t size, std::size_t) noexcept
{
    // VirtualAlloc's blocks start on the 64 KiB allocation granularity, which
    // is all the alignment a block gets here: large pages would need a
    // privilege that ordinary users lack, so small pages it is.
    return VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void ShrinkMemory(void* memory, std::size_t size, std::size_t keep) noexcept
{
    // A reservation is released only whole: the tail is decommitted, which
    // gives its memory back just the same.
    VirtualFree(static_cast<char*>(memory) + keep, size - keep, MEM_DECOMMIT);
}

void UnmapMemory(void* memory, std::size_t) noexcept { VirtualFree(memory, 0, MEM_RELEASE); }

unsigned UsableProcessorCount() noexcept
{
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
        unsigned count = 0;
        for (; process != 0; process &= process - 1) ++count;
        return count;
    }
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwNumberOfProcessors > 0 ? static_cast<unsigned>(info.dwNumberOfProcessors) : 1;
}

} // namespace Quorvels::System
