// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TLargeBuffer.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "Exception.h"
#include "WinApi.h"

#if !defined(_WIN32)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace Quorvels {

namespace {

// Below this, the heap is faster than a system call.
constexpr std::size_t MapThreshold = std::size_t{1} << 20;
// The size of a huge page on x86-64 (and of a large one on Windows).
constexpr std::size_t HugePage = std::size_t{2} << 20;

constexpr std::size_t RoundUp(std::size_t size, std::size_t unit) noexcept { return (size + unit - 1) / unit * unit; }

std::size_t PageSize() noexcept
{
#if defined(_WIN32)
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
#else
    return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
}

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
    if (size > SIZE_MAX - 2 * HugePage) throw Exception(OutOfMemoryMessage);
    // From a huge-page boundary, so that all but the last part of the block is
    // served by huge pages; the block ends at the page its bytes end in, so
    // the part behind the last whole huge page takes small pages instead of a
    // huge one that is mostly unused (up to 2 MiB more at the peak of a load).
    size = RoundUp(size, PageSize());
#if defined(_WIN32)
    void* memory = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (memory == nullptr) throw Exception(OutOfMemoryMessage);
#else
    int flags = MAP_PRIVATE | MAP_ANONYMOUS;
#if defined(MAP_NORESERVE)
    flags |= MAP_NORESERVE;
#endif
    // Map one huge page more than needed, then cut off what lies before the
    // first boundary and behind the block.
    void* mapped = mmap(nullptr, size + HugePage, PROT_READ | PROT_WRITE, flags, -1, 0);
    if (mapped == MAP_FAILED) throw Exception(OutOfMemoryMessage);
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = RoundUp(start, HugePage);
    if (aligned > start) munmap(mapped, aligned - start);
    munmap(reinterpret_cast<void*>(aligned + size), start + HugePage - aligned); // aligned - start < HugePage
    void* memory = reinterpret_cast<void*>(aligned);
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

void TLargeBuffer::Shrink(std::size_t size) noexcept
{
    if (!Mapped) return;
    const std::size_t keep = RoundUp(size == 0 ? 1 : size, PageSize());
    if (keep >= Length) return;
#if defined(_WIN32)
    // A reservation is released only whole: the tail is decommitted, which
    // gives its memory back just the same.
    VirtualFree(Memory + keep, Length - keep, MEM_DECOMMIT);
#else
    munmap(Memory + keep, Length - keep);
#endif
    Length = keep;
}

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
