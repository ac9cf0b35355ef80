// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// What the text codec needs from outside itself. The code pages' characters
// come from the system: TextCodecPosix.cpp (iconv) or TextCodecWindows.cpp.
// The detector is uchardet's on every system (CharsetDetectorUchardet.cpp).
// The table of charset names is the codec's own, in TTextCodec.cpp.

#include <array>
#include <string>
#include <string_view>

namespace Quorvels::Detail {

// The charset the detector names for `sample`, as it spells it; "" when it is
// unsure or there is no detector.
std::string DetectCharset(std::string_view sample);

// The Windows code page (1250-1258) for a detector's charset name, the one
// Windows editors write for the same script; 65001 for UTF-8; 0 for charsets
// that are not decoded (multi-byte East Asian ones, DOS code pages, ...).
int CodePageOfCharset(std::string_view name) noexcept;

// Fills `high` with the characters of the bytes 0x80-0xFF in Windows code page
// `codePage`. A byte the code page leaves unassigned gives what the system
// makes of it: iconv refuses it, and it becomes the C1 control of the same
// value; Windows gives its own table's character (the C1 control in most code
// pages, a private-use character in some). False when the system cannot
// convert the code page at all.
bool CodePageHighChars(int codePage, std::array<char16_t, 128>& high);

} // namespace Quorvels::Detail
