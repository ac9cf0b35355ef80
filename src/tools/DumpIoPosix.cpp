// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The dump tool's output on POSIX.

#include "DumpIo.h"

#include <csignal>
#include <cstdio>

#include "System.h"

namespace Quorvels {

// Arguments and output bytes pass through unconverted; SetUpOutput must run before the first write
// for a closed pipe to show as an error.
void SetUpOutput()
{
    std::signal(SIGPIPE, SIG_IGN);
}

std::string WriteErrorText(int code)
{
    return Quorvels::System::SystemErrorText(static_cast<unsigned long>(code));
}

std::vector<std::string> Utf8Arguments(int argc, char** argv)
{
    // With argc 3 this copies argv[1] and argv[2]; with argc 0 the range is empty.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

bool WriteErr(std::string_view text) noexcept
{
    std::fflush(stdout);
    const bool written = std::fwrite(text.data(), 1, text.size(), stderr) == text.size();
    // fflush stands first so that it runs even after a short write.
    return std::fflush(stderr) == 0 && written;
}

std::filesystem::path ArgumentPath(std::string_view argument)
{
    return std::filesystem::path(std::string(argument));
}

} // namespace Quorvels
