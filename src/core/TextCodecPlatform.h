// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// What the text codec needs from the system: a charset detector and the
// single-byte code pages' characters. Each platform has its own .cpp.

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
// `codePage`; a byte the code page leaves unassigned gives the C1 control of
// the same value. False when the system cannot convert the code page.
bool CodePageHighChars(int codePage, std::array<char16_t, 128>& high);

} // namespace Quorvels::Detail
