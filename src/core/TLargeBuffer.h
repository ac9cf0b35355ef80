// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>

namespace Quorvels {

// A block of memory for a whole file or a whole table. Small blocks come from
// the heap, large ones straight from the system (System::MapMemory). On Linux
// a large block starts on a 2 MiB boundary and asks for transparent huge
// pages, so that filling it costs a handful of page faults rather than one per
// 4 KiB. Pages that are never written are never made resident anywhere; but
// only POSIX leaves them out of the commit as well: Windows counts the whole
// block against its commit limit, and uses small pages.
class TLargeBuffer {
public:
    TLargeBuffer() = default;
    // Throws TError(TErrorKind::OutOfMemory) when the memory cannot be had.
    explicit TLargeBuffer(std::size_t size);
    // Room for `count` items of `size` bytes each, not touched, for a table of
    // them; memory that cannot be had is std::bad_alloc, as a vector's.
    static TLargeBuffer ForItems(std::size_t count, std::size_t size);
    TLargeBuffer(TLargeBuffer&& other) noexcept;
    TLargeBuffer& operator=(TLargeBuffer&& other) noexcept;
    TLargeBuffer(const TLargeBuffer&) = delete;
    TLargeBuffer& operator=(const TLargeBuffer&) = delete;
    ~TLargeBuffer();

    char* Data() const noexcept { return Memory; }

    // Gives the pages behind the first `size` bytes back to the system (on
    // Windows they stay reserved, as address space only); the first `size`
    // bytes stay where they are. Small blocks stay as they are.
    void Shrink(std::size_t size) noexcept;

private:
    void Release() noexcept;

    char* Memory = nullptr;
    std::size_t Length = 0;
    bool Mapped = false;
};

} // namespace Quorvels
