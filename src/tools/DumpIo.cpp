// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The writes to standard output, the same on every system: each is checked.

#include "DumpIo.h"

#include <cerrno>
#include <cstdio>

#include "TError.h"

namespace Quorvels {

namespace {

[[noreturn]] void ThrowWriteError(int code)
{
    // A stream error without errno (a short write that set none) is still an error.
    throw Quorvels::TError::CannotWrite(WriteErrorText(code != 0 ? code : EIO));
}

} // namespace

void WriteOut(std::string_view text)
{
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) ThrowWriteError(errno);
}

void FinishOut()
{
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) ThrowWriteError(errno);
}

} // namespace Quorvels
