// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// DumpIo.h for the fuzz target: the output kept in memory, files named by
// their bytes as on POSIX. Writes never fail here.

#include "CapturedDumpIo.h"

#include <string_view>
#include <utility>

#include "DumpIo.h"
#include "System.h"

namespace {

TCapturedOutput Captured;

} // namespace

TCapturedOutput TakeCapturedOutput()
{
    return std::exchange(Captured, TCapturedOutput());
}

namespace Quorvels {

void WriteOut(std::string_view text)
{
    Captured.Out += text;
}

void FinishOut() {}

bool WriteErr(std::string_view text) noexcept
{
    try {
        Captured.Err += text;
        return true;
    } catch (...) {
        return false;
    }
}

std::string WriteErrorText(int code)
{
    return Quorvels::System::SystemErrorText(static_cast<unsigned long>(code));
}

std::filesystem::path ArgumentPath(std::string_view argument)
{
    return std::filesystem::path(std::string(argument));
}

} // namespace Quorvels
