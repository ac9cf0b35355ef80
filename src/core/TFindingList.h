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

// The findings of a check, kept for a window that lists them: a message the
// findings before it already had stored once (a million "Rotwert 300 …" take
// one), and each finding packed against the one before it (its line, line
// start, number and message as small differences), some 6 bytes a finding, in
// groups that are read from their first one. Room is added in chunks, so that
// nothing is moved while millions come in.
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
    // A finding unpacked, but for its message's text.
    struct TEntry {
        std::uint64_t Line = 0;
        std::uint64_t LineStart = 0;
        std::uint64_t Number = 0;  // the report's, as unsigned
        std::uint64_t Message = 0; // its place in Messages
        std::uint64_t Size = 0;    // and size
        bool Error = false;
    };
    // Findings packed against the one before them from a group's start.
    static constexpr std::size_t GroupEntries = 64;
    // The most bytes a finding takes: five numbers of up to ten bytes.
    static constexpr std::size_t MaxEntryBytes = 50;
    static constexpr std::size_t ChunkBytes = std::size_t{1} << 18;

    TEntry Entry(std::size_t index) const noexcept;

    std::vector<std::unique_ptr<std::uint8_t[]>> Chunks;
    std::size_t ChunkUsed = ChunkBytes; // bytes of the last chunk written
    std::vector<const std::uint8_t*> Groups; // where each group's first finding starts
    TEntry Last;                             // the finding added last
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
