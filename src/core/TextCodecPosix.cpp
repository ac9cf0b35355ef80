// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The code pages' characters from iconv (glibc, macOS).

#include <iconv.h>

#include <cstdint>
#include <string>

#include "TextCodecPlatform.h"

namespace Quorvels::Detail {

bool CodePageHighChars(int codePage, std::array<char16_t, 128>& high)
{
    const std::string name = "CP" + std::to_string(codePage);
    iconv_t converter = iconv_open("UTF-32LE", name.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1)) return false;
    for (std::size_t i = 0; i < high.size(); ++i) {
        char byte = static_cast<char>(0x80 + i);
        unsigned char out[4] = {};
        char* in = &byte;
        std::size_t inLeft = 1;
        char* outPos = reinterpret_cast<char*>(out);
        std::size_t outLeft = sizeof out;
        std::uint32_t code = static_cast<std::uint32_t>(0x80 + i);
        // glibc's CP1255 and CP1258 hold a base letter back for a combining mark
        // that may follow and write it only when flushed.
        if (iconv(converter, &in, &inLeft, &outPos, &outLeft) != static_cast<std::size_t>(-1)
            && iconv(converter, nullptr, nullptr, &outPos, &outLeft) != static_cast<std::size_t>(-1) && outLeft == 0)
            code = static_cast<std::uint32_t>(out[0]) | static_cast<std::uint32_t>(out[1]) << 8
                | static_cast<std::uint32_t>(out[2]) << 16 | static_cast<std::uint32_t>(out[3]) << 24;
        // Windows' single-byte code pages have only characters of the Basic Multilingual Plane.
        high[i] = static_cast<char16_t>(code < 0x10000 ? code : 0xFFFD);
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(converter);
    return true;
}

} // namespace Quorvels::Detail
