// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// The text codec's parts: the detector is uchardet's on every system
// (CharsetDetectorUchardet.cpp), the code pages' characters are compiled in
// (WindowsCodePages.cpp), and the table of charset names is in TTextCodec.cpp.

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
// `codePage`; a byte the code page leaves unassigned gives the character of the
// same value. False for a code page other than 1250-1258.
bool CodePageHighChars(int codePage, std::array<char16_t, 128>& high) noexcept;

} // namespace Quorvels::Detail
