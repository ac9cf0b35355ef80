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
    const System::TFile file(name);
    if (!file.IsRegular()) return false;
    Load(file, extent);
    return true;
}

void TFileBuffer::LoadFromStandardInput(TExtent extent)
{
    const System::TFile file(System::TFile::TStandardInput{});
    Load(file, extent);
}

void TFileBuffer::Load(const System::TFile& file, TExtent extent)
{
    const bool toNul = extent == TExtent::UpToNul;
    bool stopped = false;
    if (file.Size() > MaxSize) throw TError(TErrorKind::OutOfMemory);

    std::size_t capacity = static_cast<std::size_t>(file.Size());
    TLargeBuffer buffer = Allocate(capacity);
    std::size_t used = 0;
    for (;;) {
        if (used == capacity) {
            // The file may have grown since its size was taken: read on until the real end.
            char probe = '\0';
            if (file.Read(&probe, 1) == 0) break;
            if (toNul && probe == '\0') {
                stopped = true;
                break;
            }
            // Doubled up to the largest text there may be: a stream has no size to start from.
            if (capacity >= MaxSize) throw TError(TErrorKind::OutOfMemory);
            capacity = capacity < 4096 ? 8192 : capacity > MaxSize / 2 ? MaxSize : capacity * 2;
            Grow(buffer, used, capacity);
            buffer.Data()[used++] = probe;
            continue;
        }
        char* chunk = buffer.Data() + used;
        const std::size_t got = file.Read(chunk, std::min(capacity - used, ChunkSize));
        if (got == 0) break;
        // The text ends at a NUL, so the rest of the file is never read.
        if (const void* nul = toNul ? std::memchr(chunk, 0, got) : nullptr) {
            used += static_cast<std::size_t>(static_cast<const char*>(nul) - chunk);
            stopped = true;
            break;
        }
        used += got;
    }
    Adopt(std::move(buffer), used, extent, stopped);
}

} // namespace Quorvels
