// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TFindingList.h"

#include <functional>
#include <string_view>

namespace Quorvels {

namespace {

// A difference as an unsigned number small for either sign, in 7-bit bytes.
std::uint8_t* PutDifference(std::uint8_t* at, std::uint64_t value, std::uint64_t before) noexcept
{
    // Unsigned subtraction wraps, so a value below the one before gives a negative difference
    // here: 298 after 300 gives -2.
    const auto difference = static_cast<std::int64_t>(value - before);
    // The sign moves to the lowest bit, so 0, -1, 1, -2 become 0, 1, 2, 3 and a small step back
    // stays one byte.
    auto folded = (static_cast<std::uint64_t>(difference) << 1) ^ static_cast<std::uint64_t>(difference >> 63);
    // A set top bit says that another byte follows, lowest bits first: 300 is written as 0xAC
    // 0x02.
    for (; folded >= 0x80; folded >>= 7) *at++ = static_cast<std::uint8_t>(folded | 0x80);
    *at++ = static_cast<std::uint8_t>(folded);
    return at;
}

std::uint64_t TakeDifference(const std::uint8_t*& at, std::uint64_t before) noexcept
{
    std::uint64_t folded = 0;
    for (unsigned shift = 0;; shift += 7) {
        const std::uint8_t byte = *at++;
        folded |= std::uint64_t{byte & 0x7Fu} << shift;
        if ((byte & 0x80) == 0) break;
    }
    // The mask is all ones for an odd number and 0 for an even one, which undoes the folding: 3
    // gives 1 ^ ~0, that is -2.
    return before + ((folded >> 1) ^ (~(folded & 1) + 1));
}

} // namespace

void TFindingList::Add(const TCheckReport& report, std::size_t lineStart)
{
    const std::string_view message = report.Message;
    TStored& recent = Recent[std::hash<std::string_view>{}(message) % Recent.size()];
    // The text itself is compared, as different messages can share a place. The newer one then
    // takes it over, and the older is stored again if it comes back.
    if (!recent.Used || std::string_view(Messages).substr(recent.At, recent.Size) != message) {
        recent = {Messages.size(), static_cast<std::uint32_t>(message.size()), true};
        Messages += message;
    }
    const bool error = report.Kind == TCheckReport::TKind::Error;
    if (Count % GroupEntries == 0) {
        // A group whole in one chunk, read from its start.
        if (ChunkBytes - ChunkUsed < GroupEntries * MaxEntryBytes) {
            Chunks.push_back(std::make_unique<std::uint8_t[]>(ChunkBytes));
            ChunkUsed = 0;
        }
        Groups.push_back(Chunks.back().get() + ChunkUsed);
        // Entry() starts each group from an empty TEntry, so the group's first finding must be
        // packed against one too.
        Last = TEntry();
    }
    const TEntry entry{report.Line, lineStart, static_cast<std::uint64_t>(report.Number), recent.At, recent.Size, error};
    std::uint8_t* const start = Chunks.back().get() + ChunkUsed;
    // Entry() reads the five numbers back in this same order.
    std::uint8_t* at = PutDifference(start, entry.Line, Last.Line);
    at = PutDifference(at, entry.LineStart, Last.LineStart);
    at = PutDifference(at, entry.Number, Last.Number);
    at = PutDifference(at, entry.Message, Last.Message);
    // Size and kind share one number, the kind in the lowest bit: an error with a 20-byte message
    // gives 41.
    at = PutDifference(at, entry.Size << 1 | (error ? 1u : 0u), Last.Size << 1 | (Last.Error ? 1u : 0u));
    ChunkUsed += static_cast<std::size_t>(at - start);
    Last = entry;
    ++Count;
    ErrorCount += error ? 1 : 0;
}

void TFindingList::Clear()
{
    Chunks.clear();
    // Counts as a full chunk, so the next Add() makes a new one before it uses Chunks.back().
    ChunkUsed = ChunkBytes;
    Groups.clear();
    Groups.shrink_to_fit();
    Last = TEntry();
    Count = 0;
    ErrorCount = 0;
    Messages.clear();
    Messages.shrink_to_fit();
    // These places point into Messages and must go with it.
    Recent = {};
}

// `index` must be below Count, which is not checked here. Up to 64 findings are unpacked to reach
// one.
TFindingList::TEntry TFindingList::Entry(std::size_t index) const noexcept
{
    const std::uint8_t* at = Groups[index / GroupEntries];
    TEntry entry;
    for (std::size_t i = 0; i <= index % GroupEntries; ++i) {
        entry.Line = TakeDifference(at, entry.Line);
        entry.LineStart = TakeDifference(at, entry.LineStart);
        entry.Number = TakeDifference(at, entry.Number);
        entry.Message = TakeDifference(at, entry.Message);
        const std::uint64_t sizeAndKind = TakeDifference(at, entry.Size << 1 | (entry.Error ? 1u : 0u));
        entry.Size = sizeAndKind >> 1;
        entry.Error = (sizeAndKind & 1) != 0;
    }
    return entry;
}

TCheckReport TFindingList::At(std::size_t index) const
{
    const TEntry entry = Entry(index);
    return {entry.Error ? TCheckReport::TKind::Error : TCheckReport::TKind::Warning, entry.Line,
            static_cast<long long>(entry.Number), Messages.substr(entry.Message, entry.Size)};
}

} // namespace Quorvels
