// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <string_view>

namespace Quorvels {

// A text with Padding readable bytes behind its end, so that the scanners may
// load 64 bytes at a time wherever in it a line ends. A file buffer makes one
// (TFileBuffer::Text); a prefix of it keeps the bytes behind readable, so it
// is padded too. Read like a std::string_view, into which it converts.
class TPaddedText {
public:
    static constexpr std::size_t Padding = 64;

    constexpr TPaddedText() noexcept = default;

    // `bytes` with Padding readable bytes behind their end: the caller vouches.
    static constexpr TPaddedText FromPadded(std::string_view bytes) noexcept { return TPaddedText(bytes); }

    constexpr const char* data() const noexcept { return Bytes.data(); }
    constexpr std::size_t size() const noexcept { return Bytes.size(); }
    constexpr bool empty() const noexcept { return Bytes.empty(); }
    constexpr char operator[](std::size_t at) const noexcept { return Bytes[at]; }
    constexpr std::string_view substr(std::size_t pos, std::size_t count = std::string_view::npos) const
    {
        return Bytes.substr(pos, count);
    }
    constexpr operator std::string_view() const noexcept { return Bytes; }
    friend constexpr bool operator==(TPaddedText text, std::string_view bytes) noexcept { return text.Bytes == bytes; }

    // The first `size` (<= size()) bytes, padded by those behind them.
    constexpr TPaddedText Prefix(std::size_t size) const noexcept { return TPaddedText(Bytes.substr(0, size)); }

private:
    constexpr explicit TPaddedText(std::string_view bytes) noexcept : Bytes(bytes) {}

    std::string_view Bytes;
};

} // namespace Quorvels
