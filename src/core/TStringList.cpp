#include "TStringList.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "Exception.h"
#include "SysUtils.h"

#if defined(_WIN32)
#include "WinApi.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define QUORVELS_SSE2 1
#endif

namespace Quorvels {

namespace {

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

} // namespace

const char* FindLineBreak(const char* p, const char* end) noexcept
{
#if defined(QUORVELS_SSE2)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i nul = _mm_setzero_si128();
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf));
        const int mask = _mm_movemask_epi8(_mm_or_si128(breaks, _mm_cmpeq_epi8(bytes, nul)));
        if (mask != 0) return p + std::countr_zero(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    while (p < end && *p != '\r' && *p != '\n' && *p != '\0') ++p;
    return p;
}

void TStringList::Adopt(TLargeBuffer buffer, std::size_t size) noexcept
{
    char* data = buffer.Data();
    // Zeros behind the text: a scanner reading past the end meets a NUL, which ends the text.
    std::memset(data + size, 0, Padding);
    const std::size_t begin = size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    Buffer = std::move(buffer);
    TextView = std::string_view(data + begin, size - begin);
}

void TStringList::SetText(std::string_view bytes)
{
    TLargeBuffer buffer = Allocate(bytes.size());
    if (!bytes.empty()) std::memcpy(buffer.Data(), bytes.data(), bytes.size());
    Adopt(std::move(buffer), bytes.size());
}

#if defined(_WIN32)

bool TStringList::LoadFromFile(const std::filesystem::path& name)
{
    // Other programs may read the file meanwhile, but not write it.
    HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // A folder cannot be opened as a file; like any other non-file it is no error.
        const DWORD attributes = GetFileAttributesW(name.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
        ThrowOpenError(name, SystemErrorText(error));
    }
    struct Closer {
        HANDLE Handle;
        ~Closer() { CloseHandle(Handle); }
    } closer{file};
    if (GetFileType(file) != FILE_TYPE_DISK) return false;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size)) ThrowOpenError(name, SystemErrorText(GetLastError()));
    if (static_cast<unsigned long long>(size.QuadPart) > MaxSize) throw Exception(OutOfMemoryMessage);
    std::size_t capacity = static_cast<std::size_t>(size.QuadPart);
    TLargeBuffer buffer = Allocate(capacity);
    std::size_t used = 0;
    for (;;) {
        if (used == capacity) {
            char probe;
            DWORD got = 0;
            if (!ReadFile(file, &probe, 1, &got, nullptr)) ThrowOpenError(name, SystemErrorText(GetLastError()));
            if (got == 0) break;
            capacity = capacity < 4096 ? 8192 : capacity * 2;
            Grow(buffer, used, capacity);
            buffer.Data()[used++] = probe;
            continue;
        }
        const std::size_t want = capacity - used;
        DWORD got = 0;
        const DWORD chunk = want > 0x40000000u ? 0x40000000u : static_cast<DWORD>(want);
        if (!ReadFile(file, buffer.Data() + used, chunk, &got, nullptr))
            ThrowOpenError(name, SystemErrorText(GetLastError()));
        if (got == 0) break;
        used += got;
    }
    Adopt(std::move(buffer), used);
    return true;
}

#else

bool TStringList::LoadFromFile(const std::filesystem::path& name)
{
    // O_NONBLOCK: should the name have become a FIFO since it was checked, the
    // open must not wait for a writer; it is refused below like any non-file.
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) ThrowOpenError(name, SystemErrorText(static_cast<unsigned long>(errno)));
    struct Closer {
        int Fd;
        ~Closer() { ::close(Fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) ThrowOpenError(name, SystemErrorText(static_cast<unsigned long>(errno)));
    if (!S_ISREG(info.st_mode)) return false;
    if (static_cast<std::uint64_t>(info.st_size) > MaxSize) throw Exception(OutOfMemoryMessage);

    std::size_t capacity = static_cast<std::size_t>(info.st_size);
    TLargeBuffer buffer = Allocate(capacity);
    std::size_t used = 0;
    for (;;) {
        if (used == capacity) {
            // The file may have grown since fstat: read on until the real end.
            char probe;
            const ssize_t got = ::read(fd, &probe, 1);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) ThrowOpenError(name, SystemErrorText(static_cast<unsigned long>(errno)));
            if (got == 0) break;
            capacity = capacity < 4096 ? 8192 : capacity * 2;
            Grow(buffer, used, capacity);
            buffer.Data()[used++] = probe;
            continue;
        }
        const ssize_t got = ::read(fd, buffer.Data() + used, capacity - used);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ThrowOpenError(name, SystemErrorText(static_cast<unsigned long>(errno)));
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
    }
    Adopt(std::move(buffer), used);
    return true;
}

#endif

bool TStringList::NextLine(std::size_t& pos, std::string_view& line) const noexcept
{
    const std::size_t size = TextView.size();
    // A NUL right after a line end ends the text there, adding no empty line.
    if (pos >= size || TextView[pos] == '\0') return false;
    const char* text = TextView.data();
    const char* start = text + pos;
    const char* brk = FindLineBreak(start, text + size);
    line = std::string_view(start, static_cast<std::size_t>(brk - start));
    pos = NextLineStart(TextView, static_cast<std::size_t>(brk - text));
    return true;
}

} // namespace Quorvels
