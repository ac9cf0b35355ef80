// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TFileBuffer.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "OrderedWork.h"
#include "System.h"
#include "TError.h"
#include "ThreadPolicy.h"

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

// Reads a stream into `buffer` with read(data, count, offset) up to its end
// or its first NUL, `size` the first guess of the room. Returns the bytes of text.
template <typename TRead>
std::size_t ReadStream(TLargeBuffer& buffer, std::uint64_t size, const TRead& read)
{
    if (size > TFileBuffer::MaxSize) throw TError(TErrorKind::OutOfMemory);
    std::size_t capacity = static_cast<std::size_t>(size);
    buffer = Allocate(capacity);
    std::size_t used = 0;
    for (;;) {
        if (used == capacity) {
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

// Reads the first `size` bytes of `file` into `data` up to the first NUL, in
// chunks that each go straight to their place by a read of their own; behind
// the first, on several threads for a large file: the copies and the fresh
// buffer's page faults are shared out. The chunks are looked at in file order,
// so behind a NUL only the few read ahead are read at all, and none when it
// lies in the first (a hostile file's usual place). Returns the bytes of
// text; a file that shrank meanwhile ends early (and its stamp tells).
std::size_t ReadSized(const System::TFile& file, char* data, std::size_t size)
{
    // The bytes of text chunk k holds: up to a NUL or a short end.
    const auto readChunk = [&](std::size_t k) {
        const std::size_t offset = k * ChunkSize;
        char* chunk = data + offset;
        const std::size_t wanted = std::min(ChunkSize, size - offset);
        std::size_t got = 0;
        while (got < wanted) {
            const std::size_t more = file.ReadAt(chunk + got, wanted - got, offset + got);
            if (more == 0) break;
            got += more;
        }
        const void* nul = std::memchr(chunk, 0, got);
        return nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - chunk) : got;
    };
    std::size_t used = readChunk(0);
    if (used < ChunkSize) return used;
    const unsigned threads = ThreadsFor(size);
    const std::size_t ahead = AheadFor(threads);
    std::vector<std::size_t> texts(ahead);
    RunInOrder(
        (size - 1) / ChunkSize, threads, ahead, [&](std::size_t k) { texts[k % ahead] = readChunk(k + 1); },
        [&](std::size_t k) {
            used += texts[k % ahead];
            return texts[k % ahead] == ChunkSize;
        });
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
    // The size taken at the open, and no byte more. Rewritten in place while
    // it was read, the text could hold pieces of two versions: such a file is
    // read once more, and refused if it changed again.
    System::TFileStamp before = file.OpenedStamp();
    for (int reads = 1;; ++reads) {
        TLargeBuffer buffer;
        std::size_t used = 0;
        if (before.Size == 0) {
            used = ReadStream(buffer, 0, readAt);
        } else {
            if (before.Size > MaxSize) throw TError(TErrorKind::OutOfMemory);
            buffer = Allocate(static_cast<std::size_t>(before.Size));
            used = ReadSized(file, buffer.Data(), static_cast<std::size_t>(before.Size));
        }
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
    const std::size_t used =
        ReadStream(buffer, file.Size(), [&file](char* data, std::size_t count, std::size_t) { return file.Read(data, count); });
    Adopt(std::move(buffer), used);
}

void TFileBuffer::SetAfterRead(TAfterRead afterRead) { AfterRead = std::move(afterRead); }

} // namespace Quorvels
