// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TFindingList.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace Quorvels {

void TFindingList::Add(const TCheckReport& report, std::size_t lineStart)
{
    if (Count == Blocks.size() * BlockEntries) Blocks.push_back(std::make_unique<TEntry[]>(BlockEntries));
    const std::string_view message = report.Message;
    TStored& recent = Recent[std::hash<std::string_view>{}(message) % Recent.size()];
    if (!recent.Used || std::string_view(Messages).substr(recent.At, recent.Size) != message) {
        recent = {Messages.size(), static_cast<std::uint32_t>(message.size()), true};
        Messages += message;
    }
    const bool error = report.Kind == TCheckReport::TKind::Error;
    const std::uint64_t size = std::min<std::uint64_t>(recent.Size, (std::uint64_t{1} << SizeBits) - 1);
    Blocks[Count / BlockEntries][Count % BlockEntries] = {
        report.Line, report.Number, recent.At << (SizeBits + 1) | size << 1 | (error ? 1u : 0u), lineStart};
    ++Count;
    ErrorCount += error ? 1 : 0;
}

void TFindingList::Clear()
{
    Blocks.clear();
    Count = 0;
    ErrorCount = 0;
    Messages.clear();
    Messages.shrink_to_fit();
    Recent = {};
}

TCheckReport TFindingList::At(std::size_t index) const
{
    const TEntry& entry = Entry(index);
    const std::uint64_t size = (entry.Message >> 1) & ((std::uint64_t{1} << SizeBits) - 1);
    return {(entry.Message & 1) != 0 ? TCheckReport::TKind::Error : TCheckReport::TKind::Warning, entry.Line,
            entry.Number, Messages.substr(entry.Message >> (SizeBits + 1), size)};
}

} // namespace Quorvels
