// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "WholeFile.h"

#include "System.h"
#include "TError.h"
#include "TFileBuffer.h"

namespace Quorvels {

// Reads a file into a local buffer and moves that buffer into the returned TLoadedFile; a load
// that returns false gives nullopt, and a TError goes on to the caller.
std::optional<Quorvels::TLoadedFile> ReadWholeFile(const std::filesystem::path& name)
{
    Quorvels::TFileBuffer lines;
    try {
        if (!lines.LoadFromFile(name, Quorvels::TFileBuffer::TExtent::Whole))
            return std::nullopt;
    } catch (Quorvels::TError& error) {
        // Where the fault is: the file.
        if (error.FileName.empty())
            error.FileName = Quorvels::System::FullPath(name);
        // Rethrows the caught object itself, so the name set here goes with it.
        throw;
    }
    return Quorvels::TLoadedFile(std::move(lines));
}

} // namespace Quorvels
