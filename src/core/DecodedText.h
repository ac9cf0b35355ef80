// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// A file's texts as they are shown: decoded from its code page (TTextCodec),
// escaped for a terminal, cut to a length. Every message, window and output
// shows a text through these, so a text is cut and escaped the same way in all.

#include <cstddef>
#include <string>
#include <string_view>

#include "TTextCodec.h"

namespace Quorvels {

// The ellipsis that stands for what a cut text leaves out.
inline constexpr std::string_view Ellipsis = "…";

// Whether every byte of `bytes` is below 0x80: such a text reads the same in
// every code page and is valid UTF-8, so it needs no decoding.
bool IsAscii(std::string_view bytes) noexcept;

// Bytes below 0x20, and 0x7F: the C0 controls and DEL.
constexpr bool IsControl(unsigned char c) noexcept
{
    return c < 0x20 || c == 0x7F;
}

// The start of the character byte `at` of `utf8` lies in: `at` itself, or up
// to three bytes before it where it is a continuation byte. Cutting at it
// never splits a character (a code page's text loses at most three bytes).
std::size_t CharacterStart(std::string_view utf8, std::size_t at) noexcept;

// `utf8` cut in the middle to `maxChars` characters, the Ellipsis among them,
// its first and last characters whole (a stray byte counts as one); as it is
// when it has no more. Two passes over the text, and no memory beside the result.
std::string CutInTheMiddle(std::string_view utf8, std::size_t maxChars);

// `utf8` cut in its middle (CutInTheMiddle) to at most `maxBytes` bytes, for
// a line of limited bytes: a path keeps its start and its file name.
std::string CutInTheMiddleToBytes(std::string_view utf8, std::size_t maxBytes);

// A file name (or any text of bytes) as a message, a --check line or any
// output shows it to a terminal: the bytes as UTF-8, each byte that is no part
// of a UTF-8 character as U+FFFD, and control characters (codes below 32, and
// 127) as \xHH, so a name never breaks a line or a format; the C1 controls
// (U+0080-U+009F), which a terminal may take as the start of a command, as
// \xHH of their code too. Every text the dump tool writes to a terminal is
// shown so.
std::string TerminalText(std::string_view bytes);
// The same appended to `text`.
void AppendTerminalText(std::string& text, std::string_view bytes);

// TerminalText cut in its middle to `maxChars` characters: how a message quotes a value.
std::string QuotedTerminalText(std::string_view bytes, std::size_t maxChars);

// codec.ToUtf8(bytes) cut in its middle to `maxChars` characters, the way
// every text of a file quoted in a message is cut. Only the bytes that can
// hold the characters kept are decoded, so a text of any size costs no more
// memory than the message.
std::string DecodedCut(const TTextCodec& codec, std::string_view bytes, std::size_t maxChars);

// The start of codec.ToUtf8(bytes): its whole characters from at least the
// first `minBytes` bytes of `bytes` (all of them when there are fewer). Only
// those are decoded, so a text of any size costs what its start does.
std::string DecodedHead(const TTextCodec& codec, std::string_view bytes, std::size_t minBytes);
// The same without a copy where the bytes are their own UTF-8: a view of
// `bytes`, or of `storage`, which then holds the decoded text.
std::string_view DecodedHead(const TTextCodec& codec, std::string_view bytes, std::size_t minBytes,
                             std::string& storage);

} // namespace Quorvels
