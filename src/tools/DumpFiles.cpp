// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "DumpFiles.h"

#include <new>

#include "ColorLoader.h"
#include "DumpIo.h"
#include "DumpStatus.h"
#include "Strings.h"
#include "TError.h"

namespace Quorvels {

// A name is tested for "-" first; any other becomes a path through ArgumentPath. ReadReportedFile
// wraps ReadNamedFile and turns its false or its exceptions into an exit status, while
// LoadNamedFile fills a table and leaves exceptions to its caller.
bool IsStandardInput(std::string_view name) noexcept
{
    return name == "-";
}

bool ReadNamedFile(std::string_view name, TFileBuffer& lines, TFileBuffer::TExtent extent)
{
    if (IsStandardInput(name)) {
        lines.LoadFromStandardInput(extent);
        return true;
    }
    const auto path = ArgumentPath(name);
    // Checked first, so a missing file gives false before a load is tried.
    return FileExists(path) && lines.LoadFromFile(path, extent);
}

std::optional<int> ReadReportedFile(std::string_view name, TFileBuffer& lines, TFileBuffer::TExtent extent)
{
    try {
        if (!ReadNamedFile(name, lines, extent)) return ReportNotAFile(name, ArgumentPath(name));
    } catch (const TError& error) {
        return ReportFileFailure(name, ToolMessage(error));
    } catch (const std::bad_alloc&) {
        return ReportOutOfMemory(name);
    }
    return std::nullopt;
}

bool LoadNamedFile(std::string_view name, TColorTable& table)
{
    if (!IsStandardInput(name)) return LoadColorFile(ArgumentPath(name), table);
    TFileBuffer lines;
    lines.LoadFromStandardInput();
    try {
        LoadColorLines(lines, table);
    } catch (TError& error) {
        // A name already set is kept; caught by reference, the same error goes on with the change.
        if (error.FileName.empty()) error.FileName = "-";
        throw;
    }
    return true;
}

} // namespace Quorvels
