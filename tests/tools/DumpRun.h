// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// Runs the dump tool as a separate process and collects what it printed.

#include <string>
#include <vector>

#include "System.h"
#include "TError.h"
#include "TempDir.h"
#include "TestSystem.h"

using DumpRun = TProgramRun;

// Standard output and standard error land in files of `dir`.
inline DumpRun Dump(const TempDir& dir, const std::vector<std::string>& args)
{
    return RunProgram(QUORVELS_DUMP_PATH, args, dir.Path);
}

// `path` inside a JSON string: the backslashes of Windows paths and any quote escaped.
inline std::string JsonPath(const std::string& path)
{
    std::string escaped;
    for (const char c : path) {
        if (c == '\\' || c == '"') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// What the tool says on standard error of a file the system refuses to open
// with the error `code`.
inline std::string DumpOpenMessage(const std::filesystem::path& file, unsigned long code)
{
    return "quorvels-dump: " + Utf8(file) + ": "
           + Quorvels::ErrorBoxText("Datei " + Utf8(file) + " kann nicht geöffnet werden. "
                                    + Quorvels::System::SystemErrorText(code))
           + "\n";
}
