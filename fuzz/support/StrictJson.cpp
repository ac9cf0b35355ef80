// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "StrictJson.h"

#include <cstdint>
#include <utility>

#include "StrictUtf8.h"

namespace Quorvels::Fuzz {

// Reads a JSON text by recursive descent into a tree of values. ParseStrictJson clears the result
// and hands it to a reader, whose Value picks the method for the first character; Object and Array
// call Value again for what they hold. All methods share one position and leave it just behind
// what they have read. The first false is passed straight up to the caller, without going back to
// try another reading. Member searches the names in order, and Object uses it too, to find a name
// given twice.
const TJsonValue* TJsonValue::Member(std::string_view name) const noexcept
{
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) return &Values[i];
    return nullptr;
}

namespace {

// Deep enough for any of the dump tool's outputs, shallow enough that a
// hostile text cannot exhaust the stack.
constexpr int MaxDepth = 64;

class TJsonReader {
public:
    explicit TJsonReader(std::string_view text) : Text(text) {}

    bool Document(TJsonValue& value)
    {
        SkipBlanks();
        if (!Value(value, 0)) return false;
        SkipBlanks();
        // Anything left over fails here, such as the second number in "1 2".
        return At == Text.size();
    }

private:
    std::string_view Text;
    // Never beyond Text.size(), which keeps the substr calls from throwing and the subtraction in
    // Hex4 from wrapping round.
    std::size_t At = 0;

    bool More() const noexcept { return At < Text.size(); }
    // Only to be called while More() holds.
    char Peek() const noexcept { return Text[At]; }

    void SkipBlanks() noexcept
    {
        while (More() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++At;
    }

    // Moves on only if the whole word matches. What follows is not looked at: in "truex" the x is
    // left for the caller to refuse.
    bool Literal(std::string_view word) noexcept
    {
        if (Text.substr(At, word.size()) != word) return false;
        At += word.size();
        return true;
    }

    bool Value(TJsonValue& value, int depth)
    {
        // The outermost value has depth 0, so 65 arrays inside one another still pass and the 66th
        // is refused.
        if (!More() || depth > MaxDepth) return false;
        switch (Peek()) {
        case '{': return Object(value, depth);
        case '[': return Array(value, depth);
        case '"': value.Kind = TJsonValue::TKind::String; return String(value.Text);
        case 't': value.Kind = TJsonValue::TKind::Bool; value.Bool = true; return Literal("true");
        case 'f': value.Kind = TJsonValue::TKind::Bool; return Literal("false");
        case 'n': value.Kind = TJsonValue::TKind::Null; return Literal("null");
        default: value.Kind = TJsonValue::TKind::Number; return Number(value.Text);
        }
    }

    bool Object(TJsonValue& value, int depth)
    {
        value.Kind = TJsonValue::TKind::Object;
        ++At; // {
        SkipBlanks();
        if (More() && Peek() == '}') {
            ++At;
            return true;
        }
        for (;;) {
            SkipBlanks();
            std::string name;
            if (!More() || Peek() != '"' || !String(name)) return false;
            if (value.Member(name) != nullptr) return false;
            SkipBlanks();
            if (!More() || Peek() != ':') return false;
            ++At;
            SkipBlanks();
            TJsonValue member;
            if (!Value(member, depth + 1)) return false;
            // Name and value are added together and only once the value is complete, so both lists
            // keep the same length and order.
            value.Names.push_back(std::move(name));
            value.Values.push_back(std::move(member));
            SkipBlanks();
            if (!More()) return false;
            if (Peek() == '}') {
                ++At;
                return true;
            }
            if (Peek() != ',') return false;
            ++At;
        }
    }

    bool Array(TJsonValue& value, int depth)
    {
        value.Kind = TJsonValue::TKind::Array;
        ++At; // [
        SkipBlanks();
        if (More() && Peek() == ']') {
            ++At;
            return true;
        }
        // After a comma another item must follow: in "[1,]" Value meets the bracket, takes it for
        // a number and fails.
        for (;;) {
            SkipBlanks();
            TJsonValue item;
            if (!Value(item, depth + 1)) return false;
            value.Items.push_back(std::move(item));
            SkipBlanks();
            if (!More()) return false;
            if (Peek() == ']') {
                ++At;
                return true;
            }
            if (Peek() != ',') return false;
            ++At;
        }
    }

    bool Digits() noexcept
    {
        const std::size_t start = At;
        while (More() && Peek() >= '0' && Peek() <= '9') ++At;
        return At > start;
    }

    bool Number(std::string& out)
    {
        const std::size_t start = At;
        if (More() && Peek() == '-') ++At;
        if (!More()) return false;
        // A leading zero stands alone. Of "01" only the 0 is read, and the 1 left over makes the
        // caller fail.
        if (Peek() == '0') {
            ++At;
        } else if (Peek() >= '1' && Peek() <= '9') {
            // The result needs no check, as the first digit has already been seen.
            Digits();
        } else {
            return false;
        }
        if (More() && Peek() == '.') {
            ++At;
            if (!Digits()) return false;
        }
        if (More() && (Peek() == 'e' || Peek() == 'E')) {
            ++At;
            if (More() && (Peek() == '+' || Peek() == '-')) ++At;
            if (!Digits()) return false;
        }
        // The text is kept unconverted, so "1e400" cannot overflow and "1.0" stays distinct from
        // "1".
        out.assign(Text.substr(start, At - start));
        return true;
    }

    bool Hex4(std::uint32_t& code) noexcept
    {
        if (Text.size() - At < 4) return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = Text[At++];
            code <<= 4;
            if (c >= '0' && c <= '9') code |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') code |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') code |= static_cast<std::uint32_t>(c - 'A' + 10);
            else return false;
        }
        return true;
    }

    // Surrogates must not come here; Escape refuses or joins them first. Example: 0x20AC takes the
    // three-byte branch and becomes E2 82 AC.
    static void AppendUtf8(std::string& out, std::uint32_t code)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool Escape(std::string& out)
    {
        if (!More()) return false;
        const char c = Text[At++];
        switch (c) {
        case '"': out += '"'; return true;
        case '\\': out += '\\'; return true;
        case '/': out += '/'; return true;
        case 'b': out += '\b'; return true;
        case 'f': out += '\f'; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'u': break;
        default: return false;
        }
        std::uint32_t code = 0;
        if (!Hex4(code)) return false;
        // A low surrogate is valid only as the second half of a pair, which is read below.
        if (code >= 0xDC00 && code <= 0xDFFF) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (!Literal("\\u") || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            // The highest pair gives 0x10FFFF, so four bytes are enough.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, code);
        return true;
    }

    // The caller has seen the opening quote. Characters are appended, so the output must come in
    // empty.
    bool String(std::string& out)
    {
        ++At; // "
        std::size_t run = At;
        for (;;) {
            if (!More()) return false;
            // Unsigned, because where char is signed the bytes from 0x80 up would be negative and
            // fail the control character test below.
            const auto c = static_cast<unsigned char>(Peek());
            if (c == '"' || c == '\\') {
                const std::string_view raw = Text.substr(run, At - run);
                // Each stretch between escapes is checked on its own. Quote and backslash are
                // never part of a longer UTF-8 character, so the cut splits no valid one.
                if (!IsValidUtf8(raw)) return false;
                out += raw;
                ++At;
                if (c == '"') return true;
                if (!Escape(out)) return false;
                // The next stretch starts behind the escape, whose characters Escape has already
                // added in decoded form.
                run = At;
                continue;
            }
            if (c < 0x20) return false;
            ++At;
        }
    }
};

} // namespace

bool ParseStrictJson(std::string_view text, TJsonValue& value)
{
    // Members left from an earlier call would count as duplicates, and old text would be appended
    // to.
    value = TJsonValue();
    return TJsonReader(text).Document(value);
}

} // namespace Quorvels::Fuzz
