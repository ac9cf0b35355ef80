// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "DecodedText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Strings.h"

namespace Quorvels {

namespace {

bool IsContinuation(char c) noexcept
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The start of the character behind the one at `at`.
std::size_t NextCharacter(std::string_view utf8, std::size_t at) noexcept
{
    const std::size_t length = Utf8SequenceLength(utf8, at);
    return at + (length == 0 ? 1 : length);
}

} // namespace

bool IsAscii(std::string_view bytes) noexcept
{
    // No early exit: the compiler makes this a vector loop.
    unsigned char any = 0;
    for (const char c : bytes) any = static_cast<unsigned char>(any | static_cast<unsigned char>(c));
    return any < 0x80;
}

std::size_t CharacterStart(std::string_view utf8, std::size_t at) noexcept
{
    for (int back = 0; back < 3 && at > 0 && at < utf8.size() && IsContinuation(utf8[at]); ++back) --at;
    return at;
}

std::string CutInTheMiddle(std::string_view utf8, std::size_t maxChars)
{
    if (utf8.size() <= maxChars || maxChars == 0) return std::string(utf8); // no more characters than bytes
    std::size_t count = 0;
    for (std::size_t at = 0; at < utf8.size(); at = NextCharacter(utf8, at)) ++count;
    if (count <= maxChars) return std::string(utf8);
    const std::size_t head = (maxChars - 1) / 2;
    const std::size_t tail = maxChars - 1 - head;
    std::size_t headEnd = 0;
    std::size_t tailStart = utf8.size(); // where no character is kept behind the Ellipsis
    std::size_t index = 0;
    for (std::size_t at = 0; at < utf8.size(); at = NextCharacter(utf8, at), ++index) {
        if (index == head) headEnd = at;
        if (index == count - tail) {
            tailStart = at;
            break;
        }
    }
    std::string cut;
    cut.reserve(headEnd + Ellipsis.size() + utf8.size() - tailStart);
    cut.append(utf8.substr(0, headEnd)).append(Ellipsis).append(utf8.substr(tailStart));
    return cut;
}

std::string CutInTheMiddleToBytes(std::string_view utf8, std::size_t maxBytes)
{
    // No more characters than bytes; a character has 1 to 4 bytes, so each
    // round leaves out at least a quarter of what is still too much.
    std::string cut = CutInTheMiddle(utf8, maxBytes);
    for (std::size_t chars = maxBytes; cut.size() > maxBytes && chars > 1;) {
        chars -= std::min(chars - 1, std::max<std::size_t>(1, (cut.size() - maxBytes + 3) / 4));
        cut = CutInTheMiddle(utf8, chars);
    }
    return cut;
}

std::string TerminalText(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    AppendTerminalText(text, bytes);
    return text;
}

void AppendTerminalText(std::string& text, std::string_view bytes)
{
    // What needs no change, the usual text whole, is appended in runs, and
    // looked at eight bytes at a time while they are printable ASCII: a byte
    // below 0x20 borrows, one of 0x7F or above carries or is high, either
    // setting a high bit (a neighbour's carry only sends the byte loop on).
    constexpr std::uint64_t Ones = 0x0101010101010101u;
    constexpr std::uint64_t Highs = 0x8080808080808080u;
    std::size_t run = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        if (bytes.size() - at >= 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + at, 8);
            if ((((word - 0x20 * Ones) | word | (word + Ones)) & Highs) == 0) {
                at += 8;
                continue;
            }
        }
        const auto c = static_cast<unsigned char>(bytes[at]);
        if (c >= 0x20 && c < 0x7F) {
            ++at;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(bytes, at);
        const bool control = IsControl(c) || (c == 0xC2 && static_cast<unsigned char>(bytes[at + 1]) < 0xA0);
        if (length != 0 && !control) {
            at += length;
            continue;
        }
        text.append(bytes.data() + run, at - run);
        if (length == 0) {
            AppendUtf8(text, 0xFFFD);
            ++at;
        } else {
            // C0 and DEL as their byte, C1 (0xC2 0x80-0x9F) as its code.
            const auto code = c == 0xC2 ? static_cast<unsigned char>(bytes[at + 1]) : c;
            text += "\\x";
            text += HexDigits[code >> 4];
            text += HexDigits[code & 0xF];
            at += length;
        }
        run = at;
    }
    text.append(bytes.data() + run, bytes.size() - run);
}

std::string QuotedTerminalText(std::string_view bytes, std::size_t maxChars)
{
    return CutInTheMiddle(TerminalText(bytes), maxChars);
}

std::string DecodedCut(const TTextCodec& codec, std::string_view bytes, std::size_t maxChars)
{
    // A character takes at most four bytes: beyond this many at either end
    // no character that is kept can lie.
    constexpr std::size_t MaxCut = std::size_t{1} << 20;
    const std::size_t keep = 4 * (maxChars + 1);
    if (maxChars > MaxCut || bytes.size() <= 2 * keep) return CutInTheMiddle(codec.ToUtf8(bytes), maxChars);
    std::string_view head = bytes.substr(0, keep);
    std::string_view tail = bytes.substr(bytes.size() - keep);
    std::string text;
    if (IsValidUtf8(bytes)) {
        // Both ends on character boundaries, as the whole text is read.
        while (!head.empty() && IsContinuation(head.back())) head.remove_suffix(1);
        if (!head.empty() && static_cast<unsigned char>(head.back()) >= 0xC0) head.remove_suffix(1);
        while (!tail.empty() && IsContinuation(tail.front())) tail.remove_prefix(1);
        text.append(head).append(Ellipsis).append(tail);
    } else {
        codec.AppendInCodePage(head, text);
        text += Ellipsis;
        codec.AppendInCodePage(tail, text);
    }
    return CutInTheMiddle(text, maxChars);
}

std::string DecodedHead(const TTextCodec& codec, std::string_view bytes, std::size_t minBytes)
{
    std::string storage;
    const std::string_view head = DecodedHead(codec, bytes, minBytes, storage);
    return head.data() == storage.data() ? storage : std::string(head);
}

std::string_view DecodedHead(const TTextCodec& codec, std::string_view bytes, std::size_t minBytes,
                             std::string& storage)
{
    if (!IsValidUtf8(bytes)) {
        // One character a byte.
        storage.clear();
        codec.AppendInCodePage(bytes.substr(0, minBytes), storage);
        return storage;
    }
    if (bytes.size() <= minBytes) return bytes;
    // Up to the end of the character the cut falls in.
    std::size_t end = minBytes;
    while (end < bytes.size() && IsContinuation(bytes[end])) ++end;
    return bytes.substr(0, end);
}

} // namespace Quorvels
