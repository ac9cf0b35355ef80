// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The code pages' characters from Windows itself. The charset detector is
// uchardet, linked in as everywhere (CharsetDetectorUchardet.cpp), so a file's
// comments are read in the same code page on every system.

#include "TextCodecPlatform.h"
#include "WinApi.h"

namespace Quorvels::Detail {

bool CodePageHighChars(int codePage, std::array<char16_t, 128>& high)
{
    if (IsValidCodePage(static_cast<UINT>(codePage)) == 0) return false;
    for (std::size_t i = 0; i < high.size(); ++i) {
        const char byte = static_cast<char>(0x80 + i);
        wchar_t wide = 0;
        const int written = MultiByteToWideChar(static_cast<UINT>(codePage), 0, &byte, 1, &wide, 1);
        high[i] = written == 1 ? static_cast<char16_t>(wide) : static_cast<char16_t>(0x80 + i);
    }
    return true;
}

} // namespace Quorvels::Detail
