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
// Whether a field of `text` is quoted; these characters are the same bytes in
// the file's code page and in UTF-8, so the file's bytes tell.
bool NeedsCsvQuotes(std::string_view text) noexcept;
// Characters of a field (or a piece of one): quotes doubled when it is quoted.
void AppendCsvChars(std::string& out, std::string_view utf8, bool quoted);

// json: a UTF-8 text as a string, quotes, backslashes and control bytes escaped.
void AppendJsonString(std::string& out, std::string_view utf8);
// The escaped characters of such a string (or a piece of one), without its quotes.
void AppendJsonChars(std::string& out, std::string_view utf8);
