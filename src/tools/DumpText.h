// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// How the dump tool's formats write a text, shared by the colours' and the
// vehicles' output.

#include <string>
#include <string_view>

// Bytes below 0x20, and 0x7F.
bool IsControl(unsigned char c) noexcept;

// tsv: the bytes as they are, with backslash, tab and control bytes escaped
// ("\\", "\t", "\xHH").
void AppendTsvEscaped(std::string& out, std::string_view text);

// csv (RFC 4180): a field is quoted when it holds a comma, a quote or a
// control character (a tab, say), quotes doubled.
void AppendCsvField(std::string& out, std::string_view text);

// json: a UTF-8 text as a string, quotes, backslashes and control bytes escaped.
void AppendJsonString(std::string& out, std::string_view utf8);
