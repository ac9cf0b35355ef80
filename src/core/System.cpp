// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The part of the system layer that is the same everywhere.

#include "System.h"

#include <atomic>
#include <system_error>

#include "TError.h"

namespace Quorvels::System {

namespace {
std::atomic<std::size_t> OpenedFiles{0};
} // namespace

std::size_t TFile::OpenCount() noexcept { return OpenedFiles.load(std::memory_order_relaxed); }

void TFile::CountOpen() noexcept { OpenedFiles.fetch_add(1, std::memory_order_relaxed); }

std::string FullPath(const std::filesystem::path& name)
{
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(name, error);
    if (error) full = name;
    const std::u8string spelling = full.lexically_normal().u8string();
    return std::string(spelling.begin(), spelling.end());
}

const std::filesystem::path TFile::StandardInputName = "-";

namespace {

// The message names the full path, as the user may have given a relative one;
// standard input by its own name.
std::string ShownPath(const std::filesystem::path& name)
{
    return &name == &TFile::StandardInputName ? std::string("-") : FullPath(name);
}

} // namespace

void ThrowOpenError(const std::filesystem::path& name, unsigned long code)
{
    throw TError::CannotOpen(ShownPath(name), SystemErrorText(code));
}

void ThrowReadError(const std::filesystem::path& name, unsigned long code)
{
    throw TError::CannotRead(ShownPath(name), SystemErrorText(code));
}

} // namespace Quorvels::System
