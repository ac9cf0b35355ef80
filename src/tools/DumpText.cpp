// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "DumpText.h"

namespace {

constexpr char Hex[] = "0123456789abcdef";

} // namespace

bool IsControl(unsigned char c) noexcept
{
    return c < 0x20 || c == 0x7F;
}

void AppendTsvEscaped(std::string& out, std::string_view text)
{
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (IsControl(c)) {
            out += "\\x";
            out += Hex[c >> 4];
            out += Hex[c & 0xF];
        } else {
            out += ch;
        }
    }
}

bool NeedsCsvQuotes(std::string_view text) noexcept
{
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ',' || c == '"' || IsControl(c)) return true;
    }
    return false;
}

void AppendCsvChars(std::string& out, std::string_view utf8, bool quoted)
{
    if (!quoted) {
        out += utf8;
        return;
    }
    for (const char ch : utf8) {
        if (ch == '"') out += '"';
        out += ch;
    }
}

void AppendCsvField(std::string& out, std::string_view text)
{
    const bool quote = NeedsCsvQuotes(text);
    if (quote) out += '"';
    AppendCsvChars(out, text, quote);
    if (quote) out += '"';
}

void AppendJsonString(std::string& out, std::string_view utf8)
{
    out += '"';
    AppendJsonChars(out, utf8);
    out += '"';
}

void AppendJsonChars(std::string& out, std::string_view utf8)
{
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (IsControl(c)) {
                out += "\\u00";
                out += Hex[c >> 4];
                out += Hex[c & 0xF];
            } else {
                out += ch;
            }
        }
    }
}
