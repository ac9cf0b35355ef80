// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "DumpFiles.h"

#include "ColorLoader.h"
#include "DumpIo.h"
#include "Strings.h"
#include "TError.h"

namespace Quorvels {

bool IsStandardInput(std::string_view name) noexcept
{
    return name == "-";
}

bool ReadNamedFile(std::string_view name, TFileBuffer& lines)
{
    if (IsStandardInput(name)) {
        lines.LoadFromStandardInput();
        return true;
    }
    const auto path = ArgumentPath(name);
    return FileExists(path) && lines.LoadFromFile(path);
}

bool LoadNamedFile(std::string_view name, TColorTable& table)
{
    if (!IsStandardInput(name)) return LoadColorFile(ArgumentPath(name), table);
    TFileBuffer lines;
    lines.LoadFromStandardInput();
    try {
        LoadColorLines(lines, table);
    } catch (TError& error) {
        if (error.FileName.empty()) error.FileName = "-";
        throw;
    }
    return true;
}

} // namespace Quorvels
