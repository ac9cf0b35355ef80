// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Quorvels::Fuzz {

// Reads `text` as CSV exactly as RFC 4180 writes it: records end with CR LF
// (the last one too), a field is either plain (no comma, quote, CR or LF) or
// quoted with its quotes doubled and nothing after the closing quote, and
// every record has as many fields as the first (the header). A bare CR or LF,
// a quote inside a plain field or an unclosed quote make it false. The
// records' fields are their characters, quotes undone.
bool ParseStrictCsv(std::string_view text, std::vector<std::vector<std::string>>& records);

} // namespace Quorvels::Fuzz
