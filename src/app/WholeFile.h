// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <optional>

#include "TLoadedFile.h"

namespace Quorvels {

// The colour file `name` read whole, past a NUL, as the game's reading needs
// it; none when the name is no regular file. Throws TError (CannotOpen,
// OutOfMemory) naming the file's full path.
std::optional<Quorvels::TLoadedFile> ReadWholeFile(const std::filesystem::path& name);

} // namespace Quorvels
