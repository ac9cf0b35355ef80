#include "TLargeBuffer.h"

#include <cstdlib>
#include <utility>

#include "Exception.h"

#if defined(_WIN32)
#include "WinApi.h"
#else
#include <sys/mman.h>
#endif

namespace Quorvels {

namespace {
// Below this, the heap is faster than a system call.
constexpr std::size_t MapThreshold = std::size_t{1} << 20;
} // namespace

TLargeBuffer::TLargeBuffer(std::size_t size)
{
    if (size == 0) size = 1;
    if (size < MapThreshold) {
        Memory = static_cast<char*>(std::malloc(size));
        if (Memory == nullptr) throw Exception(OutOfMemoryMessage);
        Length = size;
        return;
    }
#if defined(_WIN32)
    void* memory = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (memory == nullptr) throw Exception(OutOfMemoryMessage);
#else
    int flags = MAP_PRIVATE | MAP_ANONYMOUS;
#if defined(MAP_NORESERVE)
    flags |= MAP_NORESERVE;
#endif
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, flags, -1, 0);
    if (memory == MAP_FAILED) throw Exception(OutOfMemoryMessage);
#if defined(MADV_HUGEPAGE)
    madvise(memory, size, MADV_HUGEPAGE);
#endif
#endif
    Memory = static_cast<char*>(memory);
    Length = size;
    Mapped = true;
}

TLargeBuffer::TLargeBuffer(TLargeBuffer&& other) noexcept
    : Memory(std::exchange(other.Memory, nullptr))
    , Length(std::exchange(other.Length, 0))
    , Mapped(std::exchange(other.Mapped, false))
{
}

TLargeBuffer& TLargeBuffer::operator=(TLargeBuffer&& other) noexcept
{
    if (this != &other) {
        Release();
        Memory = std::exchange(other.Memory, nullptr);
        Length = std::exchange(other.Length, 0);
        Mapped = std::exchange(other.Mapped, false);
    }
    return *this;
}

TLargeBuffer::~TLargeBuffer() { Release(); }

void TLargeBuffer::Release() noexcept
{
    if (Memory == nullptr) return;
    if (!Mapped) {
        std::free(Memory);
    } else {
#if defined(_WIN32)
        VirtualFree(Memory, 0, MEM_RELEASE);
#else
        munmap(Memory, Length);
#endif
    }
    Memory = nullptr;
    Length = 0;
    Mapped = false;
}

} // namespace Quorvels
