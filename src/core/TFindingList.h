// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ColorCheck.h"

namespace Quorvels {

// The findings of a check, kept for a window that lists them: some 32 bytes
// a finding beside its message, a message the findings before it already
// had stored once (a million "Rotwert 300 …" take one), and room added in
// blocks, so that nothing is moved while millions come in.
class TFindingList {
public:
    // Adds `report`, whose line starts at byte `lineStart` of the file's text.
    void Add(const TCheckReport& report, std::size_t lineStart);
    void Clear();

    std::size_t Size() const noexcept { return Count; }
    std::size_t Errors() const noexcept { return ErrorCount; }
    // Finding `index` as it was added.
    TCheckReport At(std::size_t index) const;
    std::size_t Line(std::size_t index) const noexcept { return Entry(index).Line; }
    std::size_t LineStart(std::size_t index) const noexcept { return Entry(index).LineStart; }

private:
    // A message's place in Messages, its size and the kind, in one word:
    // messages quote values cut short, a few hundred bytes at most.
    static constexpr unsigned SizeBits = 21;
    struct TEntry {
        std::size_t Line;
        long long Number;
        std::uint64_t Message; // place << (SizeBits + 1) | size << 1 | error
        std::size_t LineStart;
    };
    static constexpr std::size_t BlockEntries = std::size_t{1} << 14;

    const TEntry& Entry(std::size_t index) const noexcept { return Blocks[index / BlockEntries][index % BlockEntries]; }

    std::vector<std::unique_ptr<TEntry[]>> Blocks;
    std::size_t Count = 0;
    std::size_t ErrorCount = 0;
    std::string Messages;
    // The places of recent messages by their hash, to store each once.
    struct TStored {
        std::uint64_t At = 0;
        std::uint32_t Size = 0;
        bool Used = false;
    };
    std::array<TStored, 256> Recent{};
};

} // namespace Quorvels
