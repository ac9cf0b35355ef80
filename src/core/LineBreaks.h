// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// Where the lines of a text break, by the two rules its readers go by. A leaf:
// it includes nothing of the project's but the padded text, so that every
// reader of lines may use it without pulling in the table or the file.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "TPaddedText.h"

namespace Quorvels {

// How a text is cut into lines.
enum class TLineRule : std::uint8_t {
    // The file's rule, the viewer's and the tool's: CR, LF or CR LF end a line.
    File,
    // The game's: only LF ends a line (it reads the file in text mode, where
    // CR LF becomes LF and a lone CR is a byte like any other), and a line of
    // more than GameLineBytes bytes, its LF counted, goes on as further lines
    // of the same number (fgets into a buffer of GameLineBytes + 1 bytes).
    Game,
};

// The most bytes of a line, its LF included, that the game reads at once.
inline constexpr std::size_t GameLineBytes = 1023;

// The first place at or after `pos` (> 0) where a line of `text` starts under
// `rule`: behind an LF, or (file rule) behind a CR that no LF follows; the
// text's end when none does. Under the game's rule only a real LF break
// counts: a long line's further pieces start no line here.
std::size_t LineStartFrom(std::string_view text, std::size_t pos, TLineRule rule = TLineRule::File) noexcept;

// The last place in (from, bound] (bound <= text.size()) where a line starts
// under `rule`; `from` when there is none. `text` is padded (its byte at
// text.size() is readable).
std::size_t LineStartBefore(TPaddedText text, std::size_t from, std::size_t bound, TLineRule rule) noexcept;

// The number of line breaks in bytes [from, to) of `text`, where neither end
// splits a CR LF pair: by the file's rule CR, LF and CR LF each one; by the
// game's, every LF (a long line's further pieces are no break).
std::size_t CountLineBreaks(TPaddedText text, std::size_t from, std::size_t to) noexcept;
std::size_t CountLineBreaks(TPaddedText text, std::size_t from, std::size_t to, TLineRule rule) noexcept;

namespace Detail {
// The file rule's count one byte at a time: the way on processors without
// SSE2, and the tests' check of the vector count.
std::size_t CountLineBreaksPlain(TPaddedText text, std::size_t from, std::size_t to) noexcept;
} // namespace Detail

} // namespace Quorvels
