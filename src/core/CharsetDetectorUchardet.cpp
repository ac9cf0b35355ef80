// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The charset detector where uchardet is there (Linux, macOS, MSYS2 builds).

#include <uchardet.h>

#include "TextCodecDetail.h"

namespace Quorvels::Detail {

std::string DetectCharset(std::string_view sample)
{
    uchardet_t detector = uchardet_new();
    if (detector == nullptr) return {};
    std::string name;
    if (uchardet_handle_data(detector, sample.data(), sample.size()) == 0) {
        uchardet_data_end(detector);
        if (const char* charset = uchardet_get_charset(detector)) name = charset;
    }
    uchardet_delete(detector);
    return name;
}

} // namespace Quorvels::Detail
