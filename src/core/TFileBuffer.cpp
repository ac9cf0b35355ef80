// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TFileBuffer.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <system_error>

#include "TError.h"
#include "System.h"

namespace Quorvels {

namespace {

// Small enough to be looked at for a NUL while still in the cache, large
// enough that the calls cost nothing beside the copy.
constexpr std::size_t ChunkSize = std::size_t{1} << 20;

// Room for `size` bytes of text and the padding behind them; left uninitialised,
// since the read fills it and touching it twice would cost a page fault per page.
TLargeBuffer Allocate(std::size_t size)
{
    if (size > TFileBuffer::MaxSize) throw TError(TErrorKind::OutOfMemory);
    return TLargeBuffer(size + TPaddedText::Padding);
}

// Grows `buffer` (holding `used` bytes) to room for `capacity` bytes.
void Grow(TLargeBuffer& buffer, std::size_t used, std::size_t capacity)
{
    TLargeBuffer bigger = Allocate(capacity);
    std::memcpy(bigger.Data(), buffer.Data(), used);
    buffer = std::move(bigger);
}

// Reads into `buffer` with read(data, count, offset) up to the first NUL: when
// `exact`, `size` bytes at most (a rewrite that added more the stamp shows);
// otherwise up to the end, with `size` only as the first guess of the room.
// Returns the bytes of text.
template <typename TRead>
std::size_t ReadText(TLargeBuffer& buffer, std::uint64_t size, bool exact, const TRead& read)
{
    if (size > TFileBuffer::MaxSize) throw TError(TErrorKind::OutOfMemory);
    std::size_t capacity = static_cast<std::size_t>(size);
    buffer = Allocate(capacity);
    std::size_t used = 0;
    for (;;) {
        if (used == capacity) {
            if (exact) break;
            // A stream has no size to start from: read on until the real end.
            char probe = '\0';
            if (read(&probe, 1, used) == 0 || probe == '\0') break;
            // Doubled up to the largest text there may be.
            if (capacity >= TFileBuffer::MaxSize) throw TError(TErrorKind::OutOfMemory);
            capacity = capacity < 4096 ? 8192 : capacity > TFileBuffer::MaxSize / 2 ? TFileBuffer::MaxSize : capacity * 2;
            Grow(buffer, used, capacity);
            buffer.Data()[used++] = probe;
            continue;
        }
        char* chunk = buffer.Data() + used;
        const std::size_t got = read(chunk, std::min(capacity - used, ChunkSize), used);
        if (got == 0) break;
        // The text ends at a NUL, so the rest of the file is never read.
        if (const void* nul = std::memchr(chunk, 0, got)) {
            used += static_cast<std::size_t>(static_cast<const char*>(nul) - chunk);
            break;
        }
        used += got;
    }
    return used;
}

TFileBuffer::TAfterRead AfterRead;

} // namespace

void TFileBuffer::Adopt(TLargeBuffer buffer, std::size_t size) noexcept
{
    char* data = buffer.Data();
    // Zeros behind the text, so the padding a scanner reads is defined.
    std::memset(data + size, 0, TPaddedText::Padding);
    const std::size_t begin = size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    Buffer = std::move(buffer);
    TextView = TPaddedText::FromPadded(std::string_view(data + begin, size - begin));
}

void TFileBuffer::SetText(std::string_view bytes)
{
    bytes = bytes.substr(0, bytes.find('\0'));
    TLargeBuffer buffer = Allocate(bytes.size());
    if (!bytes.empty()) std::memcpy(buffer.Data(), bytes.data(), bytes.size());
    Adopt(std::move(buffer), bytes.size());
}

bool TFileBuffer::LoadFromFile(const std::filesystem::path& name)
{
    const System::TFile file(name);
    if (!file.IsRegular()) return false;
    const auto readAt = [&file](char* data, std::size_t count, std::size_t offset) {
        return file.ReadAt(data, count, offset);
    };
    // Rewritten in place while it was read, the text could hold pieces of two
    // versions: such a file is read once more, and refused if it changed again.
    System::TFileStamp before = file.OpenedStamp();
    for (int reads = 1;; ++reads) {
        TLargeBuffer buffer;
        const std::size_t used = ReadText(buffer, before.Size, before.Size > 0, readAt);
        if (AfterRead) AfterRead(name);
        const System::TFileStamp after = file.Stamp();
        if (after == before) {
            Adopt(std::move(buffer), used);
            return true;
        }
        if (reads == 2) throw TError::Changed(System::FullPath(name));
        before = after;
    }
}

void TFileBuffer::LoadFromStandardInput()
{
    const System::TFile file(System::TFile::TStandardInput{});
    TLargeBuffer buffer;
    const std::size_t used = ReadText(buffer, file.Size(), false,
                                      [&file](char* data, std::size_t count, std::size_t) { return file.Read(data, count); });
    Adopt(std::move(buffer), used);
}

void TFileBuffer::SetAfterRead(TAfterRead afterRead) { AfterRead = std::move(afterRead); }

} // namespace Quorvels
