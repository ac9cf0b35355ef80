// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>

namespace Quorvels {

// A block of memory for a whole file or a whole table. Large blocks come
// straight from the system, aligned to 2 MiB and asking for huge pages, so that
// filling them costs a handful of page faults rather than one per 4 KiB; pages
// that are never written are never made resident, so reserving generously is
// cheap.
class TLargeBuffer {
public:
    TLargeBuffer() = default;
    // Throws Exception(OutOfMemoryMessage) when the memory cannot be had.
    explicit TLargeBuffer(std::size_t size);
    TLargeBuffer(TLargeBuffer&& other) noexcept;
    TLargeBuffer& operator=(TLargeBuffer&& other) noexcept;
    TLargeBuffer(const TLargeBuffer&) = delete;
    TLargeBuffer& operator=(const TLargeBuffer&) = delete;
    ~TLargeBuffer();

    char* Data() const noexcept { return Memory; }

    // Gives the pages behind the first `size` bytes back to the system; the
    // first `size` bytes stay where they are. Small blocks stay as they are.
    void Shrink(std::size_t size) noexcept;

private:
    void Release() noexcept;

    char* Memory = nullptr;
    std::size_t Length = 0;
    bool Mapped = false;
};

} // namespace Quorvels
