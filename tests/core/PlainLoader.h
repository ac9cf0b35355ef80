#pragma once

// The colour section read the plain way, line by line with the runtime
// functions: the reading the loader's fast scan must match exactly. Shared by
// the tests and the fuzz target. Returns the error message, "" on success.

#include <string>
#include <string_view>

#include "ColorLoader.h"
#include "Exception.h"
#include "SysUtils.h"

inline std::string LoadLineByLine(std::string_view bytes, Quorvels::TColorTable& table)
{
    using namespace Quorvels;
    TStringList lines;
    lines.SetText(bytes);
    const std::string_view text = lines.Text();
    table.Reset(lines.ReleaseBuffer(), text, 1);
    try {
        std::size_t pos = 0;
        std::string_view line;
        bool found = false;
        while (!found && lines.NextLine(pos, line)) found = LowerCase(Trim(line)) == "col";
        if (!found) throw Exception(InvalidFileMessage);
        int number = 0;
        while (lines.NextLine(pos, line)) {
            if (LowerCase(Trim(line)) == "end") break;
            if (AddColorLine(table, Trim(line), number)) ++number;
        }
    } catch (const Exception& e) {
        return e.Message;
    }
    return {};
}
