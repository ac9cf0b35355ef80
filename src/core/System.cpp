// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The part of the system layer that is the same everywhere.

#include "System.h"

#include <system_error>

#include "Exception.h"

namespace Quorvels::System {

void ThrowOpenError(const std::filesystem::path& name, unsigned long code)
{
    // The message names the full path, as the user may have given a relative one.
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(name, error);
    if (error) full = name;
    const std::u8string spelling = full.lexically_normal().u8string();
    throw Exception::CannotOpen(std::string(spelling.begin(), spelling.end()), SystemErrorText(code));
}

} // namespace Quorvels::System
