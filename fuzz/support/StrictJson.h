// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Quorvels::Fuzz {

// A JSON value as read by ParseStrictJson. Strings hold their characters as
// UTF-8, numbers their text as written.
struct TJsonValue {
    enum class TKind { Null, Bool, Number, String, Array, Object };
    TKind Kind = TKind::Null;
    bool Bool = false;
    std::string Text; // a string's characters, a number's text
    std::vector<TJsonValue> Items; // an array's
    // An object's members: Names[i] is Values[i]'s name.
    std::vector<std::string> Names;
    std::vector<TJsonValue> Values;

    // The member `name` of an object, or nullptr.
    const TJsonValue* Member(std::string_view name) const noexcept;
};

// Reads `text` as exactly one JSON text (RFC 8259) and nothing else: only its
// four blanks between tokens, numbers in its grammar, strings of well-formed
// UTF-8 without raw control characters, only its escapes, \u surrogates only
// in pairs, and (stricter than the RFC's "should") no name twice in an object.
// False for anything else, `value` then undefined.
bool ParseStrictJson(std::string_view text, TJsonValue& value);

} // namespace Quorvels::Fuzz
