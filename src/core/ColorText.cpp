// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "ColorText.h"

#include "ColorLine.h"
#include "DecodedText.h"
#include "Strings.h"

namespace Quorvels {

namespace {

// Hex digits only, exactly 3 or 6 of them: "rgb" doubles each digit.
bool TryParseHexDigits(std::string_view digits, std::uint32_t& color) noexcept
{
    if (digits.size() != 3 && digits.size() != 6) return false;
    std::uint32_t rgb = 0;
    for (const char c : digits) {
        const int value = HexDigit(c);
        if (value < 0) return false;
        // In the short form each digit is shifted in twice, so "1af" grows to 0x11AAFF and both
        // lengths end as the same 24-bit layout.
        rgb = rgb << 4 | static_cast<std::uint32_t>(value);
        if (digits.size() == 3) rgb = rgb << 4 | static_cast<std::uint32_t>(value);
    }
    // The typed code has red in its top byte, ComposeColor puts red in the lowest bits, so the
    // value is taken apart first.
    color = ComposeColor(static_cast<std::int32_t>(rgb >> 16), static_cast<std::int32_t>((rgb >> 8) & 0xFFu),
                         static_cast<std::int32_t>(rgb & 0xFFu));
    return true;
}

// One decimal component, 0-255, blanks around it allowed.
bool TryParseComponent(std::string_view text, std::int32_t& value) noexcept
{
    text = Trim(text);
    if (text.empty()) return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        // Tested after each digit, so a long run of digits ends here before it can overflow: "256"
        // fails at its 6, "007" gives 7.
        if (value > 255) return false;
    }
    return true;
}

// Three components, split at `separator` (',' or, for blanks, ' ').
bool TryParseComponents(std::string_view text, char separator, std::uint32_t& color) noexcept
{
    std::int32_t values[3];
    for (int i = 0; i < 3; ++i) {
        std::size_t end = 0;
        if (separator == ',') {
            end = i < 2 ? text.find(',') : text.size();
        } else {
            // Any run of blanks separates; the text is trimmed, so none leads.
            end = 0;
            while (end < text.size() && !Detail::IsBlank(text[end])) ++end;
            if (i == 2 && end != text.size()) return false;
        }
        if (end == std::string_view::npos || !TryParseComponent(text.substr(0, end), values[i])) return false;
        // Steps over the separator unless the component reached the end, where end + 1 would make
        // substr throw inside a noexcept function. Trim drops the rest of a run of blanks.
        text = Trim(text.substr(end == text.size() ? end : end + 1));
    }
    if (separator == ',' && text.find(',') != std::string_view::npos) return false;
    color = ComposeColor(values[0], values[1], values[2]);
    return true;
}

} // namespace

bool TryParseColorText(std::string_view text, std::uint32_t& color) noexcept
{
    text = Trim(text);
    if (text.starts_with('#')) return TryParseHexDigits(text.substr(1), color);
    // The length keeps out "0xabc", whose three digits TryParseHexDigits alone would accept.
    if (text.starts_with("0x") || text.starts_with("0X"))
        return text.size() == 8 && TryParseHexDigits(text.substr(2), color);
    // Tried before the decimal forms, so a bare "123456" is hex. The six characters "1,2,34" fail
    // here, leave `color` unchanged and go on to the commas.
    if (text.size() == 6 && TryParseHexDigits(text, color)) return true;
    if (text.find(',') != std::string_view::npos) return TryParseComponents(text, ',', color);
    return TryParseComponents(text, ' ', color);
}

std::string UnknownColorMessage(std::string_view text, std::size_t maxChars)
{
    return "unbekannte Farbe „" + QuotedTerminalText(text, maxChars) + "“ ("
        + std::string(ColorTextForms) + ")";
}

} // namespace Quorvels
