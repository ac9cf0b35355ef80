// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TLargeBuffer.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "Exception.h"
#include "System.h"

namespace Quorvels {

namespace {

// Below this, the heap is faster than a system call.
constexpr std::size_t MapThreshold = std::size_t{1} << 20;
// The size of a huge page on x86-64 and ARM64 Linux with 4 KiB pages.
constexpr std::size_t HugePage = std::size_t{2} << 20;

constexpr std::size_t RoundUp(std::size_t size, std::size_t unit) noexcept { return (size + unit - 1) / unit * unit; }

} // namespace

TLargeBuffer::TLargeBuffer(std::size_t size)
{
    if (size == 0) size = 1;
    if (size < MapThreshold) {
        Memory = static_cast<char*>(std::malloc(size));
        if (Memory == nullptr) throw Exception(TErrorKind::OutOfMemory);
        Length = size;
        return;
    }
    if (size > SIZE_MAX - 2 * HugePage) throw Exception(TErrorKind::OutOfMemory);
    // Whole huge pages from a huge-page boundary: a block that starts or ends
    // inside one would be served by small pages there.
    size = RoundUp(size, HugePage);
    Memory = static_cast<char*>(System::MapMemory(size, HugePage));
    if (Memory == nullptr) throw Exception(TErrorKind::OutOfMemory);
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
    const std::size_t keep = RoundUp(size == 0 ? 1 : size, System::PageSize());
    if (keep >= Length) return;
    System::ShrinkMemory(Memory, Length, keep);
    Length = keep;
}

void TLargeBuffer::Release() noexcept
{
    if (Memory == nullptr) return;
    if (Mapped)
        System::UnmapMemory(Memory, Length);
    else
        std::free(Memory);
    Memory = nullptr;
    Length = 0;
    Mapped = false;
}

} // namespace Quorvels
