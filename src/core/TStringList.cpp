// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TStringList.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>
#include <system_error>

#include "Exception.h"
#include "SysUtils.h"
#include "WinApi.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Quorvels {

namespace {

// Small enough to be looked at for a NUL while still in the cache, large
// enough that the calls cost nothing beside the copy.
constexpr std::size_t ChunkSize = std::size_t{1} << 20;

std::string FullPath(const std::filesystem::path& name)
{
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(name, error);
    if (error) full = name;
    const auto u8 = full.lexically_normal().u8string();
    return DisplayText(std::string_view(reinterpret_cast<const char*>(u8.data()), u8.size()));
}

[[noreturn]] void ThrowOpenError(const std::filesystem::path& name, const std::string& reason)
{
    throw Exception("Datei " + FullPath(name) + " kann nicht geöffnet werden. " + reason);
}

// Room for `size` bytes of text and the padding behind them; left uninitialised,
// since the read fills it and touching it twice would cost a page fault per page.
TLargeBuffer Allocate(std::size_t size)
{
    if (size > TStringList::MaxSize) throw Exception(OutOfMemoryMessage);
    return TLargeBuffer(size + TStringList::Padding);
}

// Grows `buffer` (holding `used` bytes) to room for `capacity` bytes.
void Grow(TLargeBuffer& buffer, std::size_t used, std::size_t capacity)
{
    TLargeBuffer bigger = Allocate(capacity);
    std::memcpy(bigger.Data(), buffer.Data(), used);
    buffer = std::move(bigger);
}

#if defined(_WIN32)

// An open file; every failure is the open error naming the file.
class TFile {
public:
    explicit TFile(const std::filesystem::path& name) : Name(name)
    {
        // Other programs may read the file meanwhile, but not write it.
        Handle = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        if (Handle != INVALID_HANDLE_VALUE) return;
        const DWORD error = GetLastError();
        // A folder cannot be opened as a file; like any other non-file it is no error.
        const DWORD attributes = GetFileAttributesW(name.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            ThrowOpenError(Name, SystemErrorText(error));
    }
    ~TFile()
    {
        if (Handle != INVALID_HANDLE_VALUE) CloseHandle(Handle);
    }
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

    bool IsRegular() const noexcept { return Handle != INVALID_HANDLE_VALUE && GetFileType(Handle) == FILE_TYPE_DISK; }
    std::uint64_t Size() const
    {
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(Handle, &size)) Fail();
        return static_cast<std::uint64_t>(size.QuadPart);
    }
    // Up to `count` (<= ChunkSize) bytes; 0 at the end of the file.
    std::size_t Read(char* data, std::size_t count) const
    {
        DWORD got = 0;
        if (!ReadFile(Handle, data, static_cast<DWORD>(count), &got, nullptr)) Fail();
        return got;
    }

private:
    [[noreturn]] void Fail() const { ThrowOpenError(Name, SystemErrorText(GetLastError())); }

    const std::filesystem::path& Name;
    HANDLE Handle;
};

#else

class TFile {
public:
    explicit TFile(const std::filesystem::path& name) : Name(name)
    {
        // O_NONBLOCK: should the name have become a FIFO since it was checked, the
        // open must not wait for a writer; it is refused like any non-file.
        Fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (Fd < 0) Fail();
        if (::fstat(Fd, &Info) != 0) {
            const int error = errno;
            ::close(Fd);
            errno = error;
            Fail();
        }
    }
    ~TFile() { ::close(Fd); }
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

    bool IsRegular() const noexcept { return S_ISREG(Info.st_mode); }
    std::uint64_t Size() const noexcept { return static_cast<std::uint64_t>(Info.st_size); }
    std::size_t Read(char* data, std::size_t count) const
    {
        for (;;) {
            const ssize_t got = ::read(Fd, data, count);
            if (got >= 0) return static_cast<std::size_t>(got);
            if (errno != EINTR) Fail();
        }
    }

private:
    [[noreturn]] void Fail() const { ThrowOpenError(Name, SystemErrorText(static_cast<unsigned long>(errno))); }

    const std::filesystem::path& Name;
    int Fd = -1;
    struct stat Info {};
};

#endif

} // namespace

void TStringList::Adopt(TLargeBuffer buffer, std::size_t size) noexcept
{
    char* data = buffer.Data();
    // Zeros behind the text, so the padding a scanner reads is defined.
    std::memset(data + size, 0, Padding);
    const std::size_t begin = size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    Buffer = std::move(buffer);
    TextView = std::string_view(data + begin, size - begin);
}

void TStringList::SetText(std::string_view bytes)
{
    bytes = bytes.substr(0, bytes.find('\0'));
    TLargeBuffer buffer = Allocate(bytes.size());
    if (!bytes.empty()) std::memcpy(buffer.Data(), bytes.data(), bytes.size());
    Adopt(std::move(buffer), bytes.size());
}

bool TStringList::LoadFromFile(const std::filesystem::path& name, TReadObserver* observer)
{
    const TFile file(name);
    if (!file.IsRegular()) return false;
    if (file.Size() > MaxSize) throw Exception(OutOfMemoryMessage);

    std::size_t capacity = static_cast<std::size_t>(file.Size());
    TLargeBuffer buffer = Allocate(capacity);
    // Whoever watches the read lets go of the bytes before they go (made after
    // the buffer, so it runs first).
    struct TReleaseOnThrow {
        TReadObserver* Observer;
        int Exceptions = std::uncaught_exceptions();
        ~TReleaseOnThrow()
        {
            if (Observer != nullptr && std::uncaught_exceptions() > Exceptions) Observer->Release();
        }
    } releaseOnThrow{observer};
    std::size_t used = 0;
    for (;;) {
        if (used == capacity) {
            // The file may have grown since its size was taken: read on until the real end.
            char probe = '\0';
            if (file.Read(&probe, 1) == 0 || probe == '\0') break;
            capacity = capacity < 4096 ? 8192 : capacity * 2;
            if (observer != nullptr) observer->Release();
            observer = nullptr;
            releaseOnThrow.Observer = nullptr;
            Grow(buffer, used, capacity);
            buffer.Data()[used++] = probe;
            continue;
        }
        char* chunk = buffer.Data() + used;
        const std::size_t got = file.Read(chunk, std::min(capacity - used, ChunkSize));
        if (got == 0) break;
        // The text ends at a NUL, so the rest of the file is never read.
        if (const void* nul = std::memchr(chunk, 0, got)) {
            used += static_cast<std::size_t>(static_cast<const char*>(nul) - chunk);
            break;
        }
        used += got;
        if (observer != nullptr) observer->Read(buffer.Data(), used);
    }
    Adopt(std::move(buffer), used);
    return true;
}

} // namespace Quorvels
