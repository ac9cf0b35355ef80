// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>

#include "TLargeBuffer.h"

namespace Quorvels {

// An array of plain rows that, unlike a vector, takes room and sets its size
// without writing the rows: a table sized once and filled slice by slice on
// the threads has the system's fresh pages taken there, not on the caller's
// thread, and a large one in huge pages (TLargeBuffer). Otherwise the part of
// a vector the tables use; it throws std::bad_alloc as a vector does.
template <class T>
class TRowArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    TRowArray() noexcept = default;
    TRowArray(const TRowArray& other) { *this = other; }
    TRowArray(TRowArray&& other) noexcept
        : Memory(std::move(other.Memory)), Rows(std::exchange(other.Rows, nullptr)),
          Count(std::exchange(other.Count, 0)), Room(std::exchange(other.Room, 0))
    {
    }
    TRowArray& operator=(const TRowArray& other)
    {
        if (this == &other) return *this;
        clear();
        reserve(other.Count);
        if (other.Count > 0) std::memcpy(static_cast<void*>(Rows), other.Rows, other.Count * sizeof(T));
        Count = other.Count;
        return *this;
    }
    TRowArray& operator=(TRowArray&& other) noexcept
    {
        std::swap(Memory, other.Memory);
        std::swap(Rows, other.Rows);
        std::swap(Count, other.Count);
        std::swap(Room, other.Room);
        return *this;
    }
    ~TRowArray() = default;

    std::size_t size() const noexcept { return Count; }
    bool empty() const noexcept { return Count == 0; }
    T* data() noexcept { return Rows; }
    const T* data() const noexcept { return Rows; }
    T* begin() noexcept { return Rows; }
    T* end() noexcept { return Rows + Count; }
    const T* begin() const noexcept { return Rows; }
    const T* end() const noexcept { return Rows + Count; }
    T& operator[](std::size_t at) noexcept { return Rows[at]; }
    const T& operator[](std::size_t at) const noexcept { return Rows[at]; }
    T& back() noexcept { return Rows[Count - 1]; }
    operator std::span<const T>() const noexcept { return {Rows, Count}; }

    void clear() noexcept { Count = 0; }
    void reserve(std::size_t room)
    {
        if (room > Room) Regrow(room);
    }
    // The size set to `count`, rows behind the old size unwritten: for rows
    // that are written into place afterwards.
    void resize_for_overwrite(std::size_t count)
    {
        reserve(count);
        Count = count;
    }
    // Only ever to fewer rows, or to more value-initialised ones.
    void resize(std::size_t count)
    {
        reserve(count);
        for (std::size_t at = Count; at < count; ++at) std::construct_at(Rows + at);
        Count = count;
    }
    void push_back(const T& row)
    {
        if (Count == Room) Regrow(std::max<std::size_t>(16, Room * 2));
        std::construct_at(Rows + Count, row);
        ++Count;
    }
    // Appends [first, last); `at` must be end().
    template <class TIterator>
    void insert(const T* at, TIterator first, TIterator last)
    {
        (void)at;
        reserve(Count + static_cast<std::size_t>(std::distance(first, last)));
        for (; first != last; ++first) std::construct_at(Rows + Count++, *first);
    }

private:
    void Regrow(std::size_t room)
    {
        TLargeBuffer memory = TLargeBuffer::ForItems(room, sizeof(T));
        T* rows = reinterpret_cast<T*>(memory.Data());
        if (Count > 0) std::memcpy(static_cast<void*>(rows), Rows, Count * sizeof(T));
        Memory = std::move(memory);
        Rows = rows;
        Room = room;
    }

    TLargeBuffer Memory;
    T* Rows = nullptr;
    std::size_t Count = 0;
    std::size_t Room = 0;
};

} // namespace Quorvels
