// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The strict readers the dump fuzz target checks the output with: what each
// accepts, what it refuses, and what it reads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StrictCsv.h"
#include "StrictJson.h"
#include "StrictUtf8.h"

using namespace Quorvels::Fuzz;

namespace {

TEST(StrictUtf8, AcceptsOnlyWellFormedText)
{
    const struct {
        std::string Text;
        bool Valid;
    } cases[] = {
        {"", true},
        {"plain", true},
        {"k\xC3\xA4" "fer \xE2\x80\xA6 \xF0\x9F\x9A\x97", true},
        {"\xEF\xBF\xBD", true},
        {"\xC3", false},             // cut short
        {"\xC0\xAF", false},         // overlong
        {"\xE0\x80\xAF", false},     // overlong
        {"\xED\xA0\x80", false},     // a surrogate
        {"\xF4\x90\x80\x80", false}, // above U+10FFFF
        {"\xFF", false},
        {"\x80", false},             // a stray continuation byte
        {"\xE2\x28\xA1", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.Text), c.Valid) << testing::PrintToString(c.Text);
}

TEST(StrictJson, AcceptsOnlyOneValueInTheGrammar)
{
    const struct {
        std::string Text;
        bool Valid;
    } cases[] = {
        {"{}", true},
        {" [1, -0.5e+3, true, false, null, \"a\\u00e4\\ud83d\\ude97\\n\"]\n", true},
        {"{\"a\": {\"b\": []}}", true},
        {"", false},
        {"{} {}", false},
        {"[1,]", false},
        {"{\"a\": 1,}", false},
        {"{\"a\": 1, \"a\": 2}", false}, // a name twice
        {"[01]", false},
        {"[1.]", false},
        {"[+1]", false},
        {"[.5]", false},
        {"[\"tab\there\"]", false},       // a raw control character
        {"[\"\\x41\"]", false},           // no such escape
        {"[\"\\ud83d\"]", false},         // a lone surrogate
        {"[\"\\ude97\"]", false},
        {"[\"\xC3\"]", false},            // not UTF-8
        {"['a']", false},
        {"[NaN]", false},
        {"\v[]", false},                  // not one of the four blanks
        {"[tru]", false},
    };
    for (const auto& c : cases) {
        TJsonValue value;
        EXPECT_EQ(ParseStrictJson(c.Text, value), c.Valid) << testing::PrintToString(c.Text);
    }
}

TEST(StrictJson, ReadsValuesAndStrings)
{
    TJsonValue value;
    ASSERT_TRUE(ParseStrictJson("{\"n\": -12.5, \"s\": \"a\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e4\\ud83d\\ude97\", \"x\": null}", value));
    ASSERT_NE(value.Member("n"), nullptr);
    EXPECT_EQ(value.Member("n")->Kind, TJsonValue::TKind::Number);
    EXPECT_EQ(value.Member("n")->Text, "-12.5");
    ASSERT_NE(value.Member("s"), nullptr);
    EXPECT_EQ(value.Member("s")->Text, "a\"\\/\b\f\n\r\t\xC3\xA4\xF0\x9F\x9A\x97");
    ASSERT_NE(value.Member("x"), nullptr);
    EXPECT_EQ(value.Member("x")->Kind, TJsonValue::TKind::Null);
    EXPECT_EQ(value.Member("y"), nullptr);
}

TEST(StrictCsv, AcceptsOnlyRecordsAsRfc4180WritesThem)
{
    using TRecords = std::vector<std::vector<std::string>>;
    const struct {
        std::string Text;
        bool Valid;
        TRecords Records;
    } cases[] = {
        {"", true, {}},
        {"a,b\r\n1,2\r\n", true, {{"a", "b"}, {"1", "2"}}},
        {"a,b\r\n\"x,\"\"y\"\"\r\nz\",\r\n", true, {{"a", "b"}, {"x,\"y\"\r\nz", ""}}},
        {"a,b\r\n1,2", false, {}},        // no CR LF after the last record
        {"a,b\n1,2\n", false, {}},        // LF alone
        {"a,b\r\n1\r\n", false, {}},      // fewer fields than the header
        {"a,b\r\n1,2,3\r\n", false, {}},  // more
        {"a,b\r\n1,x\"y\r\n", false, {}}, // a quote in a plain field
        {"a,b\r\n\"1\"x,2\r\n", false, {}},
        {"a,b\r\n\"1,2\r\n", false, {}},  // never closed
        {"a\rb\r\n", false, {}},
    };
    for (const auto& c : cases) {
        TRecords records;
        const bool valid = ParseStrictCsv(c.Text, records);
        EXPECT_EQ(valid, c.Valid) << testing::PrintToString(c.Text);
        if (valid && c.Valid) {
            EXPECT_EQ(records, c.Records) << testing::PrintToString(c.Text);
        }
    }
}

} // namespace
