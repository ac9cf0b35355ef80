// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TLargeBuffer.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

#include "TError.h"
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
        if (Memory == nullptr) throw TError(TErrorKind::OutOfMemory);
        Length = size;
        return;
    }
    if (size > SIZE_MAX - 2 * HugePage) throw TError(TErrorKind::OutOfMemory);
    // From a huge-page boundary, so that all but the last part of the block is
    // served by huge pages; the block ends at the page its bytes end in, so
    // the part behind the last whole huge page takes small pages instead of a
    // huge one that is mostly unused (up to 2 MiB more at the peak of a load).
    size = RoundUp(size, System::PageSize());
    Memory = static_cast<char*>(System::MapMemory(size, HugePage));
    if (Memory == nullptr) throw TError(TErrorKind::OutOfMemory);
    Length = size;
    Mapped = true;
}

TLargeBuffer TLargeBuffer::ForItems(std::size_t count, std::size_t size)
{
    if (size > 0 && count > SIZE_MAX / size) throw std::bad_alloc();
    try {
        return TLargeBuffer(count * size);
    } catch (const TError&) {
        throw std::bad_alloc();
    }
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
