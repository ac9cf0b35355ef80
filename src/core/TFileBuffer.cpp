// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TFileBuffer.h"

#include <algorithm>
#include <atomic>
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

// Reads a stream into `buffer` with read(data, count, offset) up to its end,
// or its first NUL when `toNul` (then `stopped` is set), `size` the first
// guess of the room. Returns the bytes read.
template <typename TRead>
std::size_t ReadStream(TLargeBuffer& buffer, std::uint64_t size, bool toNul, bool& stopped, const TRead& read)
{
    if (size > TFileBuffer::MaxSize) throw TError(TErrorKind::OutOfMemory);
    std::size_t capacity = static_cast<std::size_t>(size);
    buffer = Allocate(capacity);
    std::size_t used = 0;
    for (;;) {
        if (used == capacity) {
            // A stream has no size to start from: read on until the real end.
            char probe = '\0';
            if (read(&probe, 1, used) == 0) break;
            if (toNul && probe == '\0') {
                stopped = true;
                break;
            }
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
        if (const void* nul = toNul ? std::memchr(chunk, 0, got) : nullptr) {
            used += static_cast<std::size_t>(static_cast<const char*>(nul) - chunk);
            stopped = true;
            break;
        }
        used += got;
    }
    return used;
}

// Reads the first `size` bytes of `file` into `data`, up to the first NUL when
// `toNul` (then `stopped` is set), in pieces that each go straight to their
// place by reads of their own: two of half a piece, then whole ones of
// ReadPieceBytes, so that each lies on a huge page of its own; behind the
// first, on ReadThreadsFor() threads, so the copies and the fresh buffer's
// page faults are shared out (`chosen`, when not null, sets both instead). A
// NUL in the first piece (a hostile file's usual place) ends the read there;
// one further on ends it for every piece behind it not yet begun, so little
// more than the pieces under way is read behind it. Returns the bytes read; a
// file that shrank meanwhile ends early (and its stamp tells).
std::size_t ReadSized(const System::TFile& file, char* data, std::size_t size, bool toNul, bool& stopped,
                      const TLoadSplit* chosen)
{
    const std::size_t whole = chosen != nullptr ? std::max<std::size_t>(chosen->SliceBytes, 2) : ReadPieceBytes;
    const std::size_t half = whole / 2;
    const auto pieceStart = [&](std::size_t k) { return k < 2 ? k * half : (k - 1) * whole; };
    const std::size_t count = size <= half ? 1 : 2 + (size - 1) / whole;
    // The first piece known to end the text (by a NUL or a short end): the
    // pieces behind it are no longer read, and never looked at.
    std::atomic<std::size_t> firstEnd{count};
    // What piece k holds: its bytes up to a NUL or a short end, and whether it
    // holds all of them (then the next piece follows on).
    struct TPiece {
        std::size_t Bytes = 0;
        bool Full = false;
        bool Nul = false;
    };
    const auto readPiece = [&](std::size_t k) {
        const std::size_t offset = pieceStart(k);
        char* piece = data + offset;
        const std::size_t wanted = std::min(pieceStart(k + 1), size) - offset;
        TPiece read;
        while (read.Bytes < wanted && firstEnd.load(std::memory_order_relaxed) > k) {
            const std::size_t more =
                file.ReadAt(piece + read.Bytes, std::min(wanted - read.Bytes, ChunkSize), offset + read.Bytes);
            const void* nul = toNul ? std::memchr(piece + read.Bytes, 0, more) : nullptr;
            if (more == 0 || nul != nullptr) {
                if (nul != nullptr) read.Bytes = static_cast<std::size_t>(static_cast<const char*>(nul) - piece);
                read.Nul = nul != nullptr;
                for (std::size_t end = firstEnd.load(); end > k && !firstEnd.compare_exchange_weak(end, k);) {}
                return read;
            }
            read.Bytes += more;
        }
        read.Full = read.Bytes == wanted;
        return read;
    };
    TPiece last = readPiece(0);
    std::size_t used = last.Bytes;
    if (last.Full && count > 1) {
        const unsigned threads = chosen != nullptr ? chosen->Threads : ReadThreadsFor(size);
        const std::size_t ahead = AheadFor(threads);
        std::vector<TPiece> done(ahead);
        RunInOrder(
            count - 1, threads, ahead, [&](std::size_t k) { done[k % ahead] = readPiece(k + 1); },
            [&](std::size_t k) {
                last = done[k % ahead];
                used += last.Bytes;
                return last.Full;
            });
    }
    stopped = last.Nul;
    return used;
}

TFileBuffer::TAfterRead AfterRead;

} // namespace

void TFileBuffer::Adopt(TLargeBuffer buffer, std::size_t size, TExtent extent, bool stoppedAtNul) noexcept
{
    char* data = buffer.Data();
    // Zeros behind the text, so the padding a scanner reads is defined.
    std::memset(data + size, 0, TPaddedText::Padding);
    const std::size_t begin = size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    // The file's text ends at its first NUL; the bytes behind it, read for the
    // game's reading, stay readable as its padding.
    std::size_t end = size;
    if (extent == TExtent::Whole)
        if (const void* nul = std::memchr(data + begin, 0, size - begin))
            end = static_cast<std::size_t>(static_cast<const char*>(nul) - data);
    Buffer = std::move(buffer);
    TextView = TPaddedText::FromPadded(std::string_view(data + begin, end - begin));
    WholeView = TPaddedText::FromPadded(std::string_view(data, size));
    ReadWhole = extent == TExtent::Whole;
    StoppedAtNul = stoppedAtNul;
}

void TFileBuffer::SetText(std::string_view bytes, TExtent extent)
{
    const bool stopped = extent == TExtent::UpToNul && bytes.find('\0') != std::string_view::npos;
    if (stopped) bytes = bytes.substr(0, bytes.find('\0'));
    TLargeBuffer buffer = Allocate(bytes.size());
    if (!bytes.empty()) std::memcpy(buffer.Data(), bytes.data(), bytes.size());
    Adopt(std::move(buffer), bytes.size(), extent, stopped);
}

bool TFileBuffer::LoadFromFile(const std::filesystem::path& name, TExtent extent)
{
    return LoadFromFile(name, extent, nullptr);
}

bool TFileBuffer::LoadFromFile(const std::filesystem::path& name, TExtent extent, const TLoadSplit* pieces)
{
    const System::TFile file(name);
    if (!file.IsRegular()) return false;
    const bool toNul = extent == TExtent::UpToNul;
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
        bool stopped = false;
        if (before.Size == 0) {
            used = ReadStream(buffer, 0, toNul, stopped, readAt);
        } else {
            if (before.Size > MaxSize) throw TError(TErrorKind::OutOfMemory);
            const auto size = static_cast<std::size_t>(before.Size);
            buffer = Allocate(size);
            used = ReadSized(file, buffer.Data(), size, toNul, stopped, pieces);
        }
        if (AfterRead) AfterRead(name);
        const System::TFileStamp after = file.Stamp();
        if (after == before) {
            Adopt(std::move(buffer), used, extent, stopped);
            return true;
        }
        if (reads == 2) throw TError::Changed(System::FullPath(name));
        before = after;
    }
}

void TFileBuffer::LoadFromStandardInput(TExtent extent)
{
    const System::TFile file(System::TFile::TStandardInput{});
    TLargeBuffer buffer;
    bool stopped = false;
    const std::size_t used = ReadStream(buffer, file.Size(), extent == TExtent::UpToNul, stopped,
                                        [&file](char* data, std::size_t count, std::size_t) { return file.Read(data, count); });
    Adopt(std::move(buffer), used, extent, stopped);
}

void TFileBuffer::SetAfterRead(TAfterRead afterRead) { AfterRead = std::move(afterRead); }

} // namespace Quorvels
