// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "StrictCsv.h"

namespace Quorvels::Fuzz {

// Walks the text once with one index: each turn of the outer loop reads a record, each turn of the
// loop inside it a field, and the first byte out of place ends the walk with false. Records
// finished before that stay in the output, so it counts only after true. An empty text is true
// with no records.
bool ParseStrictCsv(std::string_view text, std::vector<std::vector<std::string>>& records)
{
    records.clear();
    std::size_t at = 0;
    while (at < text.size()) {
        std::vector<std::string> record;
        for (;;) {
            std::string field;
            if (at < text.size() && text[at] == '"') {
                ++at;
                for (;;) {
                    if (at >= text.size()) return false;
                    if (text[at] == '"') {
                        // Two quotes stand for one and the field goes on: "a""b" gives a"b. A
                        // single quote closes the field.
                        if (at + 1 < text.size() && text[at + 1] == '"') {
                            field += '"';
                            at += 2;
                            continue;
                        }
                        ++at;
                        break;
                    }
                    field += text[at++];
                }
            } else {
                while (at < text.size() && text[at] != ',' && text[at] != '\r' && text[at] != '\n') {
                    if (text[at] == '"') return false;
                    field += text[at++];
                }
            }
            record.push_back(std::move(field));
            if (at < text.size() && text[at] == ',') {
                ++at;
                continue;
            }
            // Also catches text after a closing quote and a last record without its line end,
            // where the rest is shorter than two characters.
            if (text.substr(at, 2) != "\r\n") return false;
            at += 2;
            break;
        }
        if (!records.empty() && record.size() != records.front().size()) return false;
        records.push_back(std::move(record));
    }
    return true;
}

} // namespace Quorvels::Fuzz
