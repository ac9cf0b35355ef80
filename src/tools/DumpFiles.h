// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>

#include "TColorTable.h"
#include "TFileBuffer.h"

namespace Quorvels {

// The files the tool is given, by the names on its command line: "-" is
// standard input, read into the same buffer as a file is.

bool IsStandardInput(std::string_view name) noexcept;

// Reads the file `name` names into `lines`. False when no regular file is
// there (ReportNotAFile says what is). Throws as TFileBuffer::LoadFromFile.
[[nodiscard]] bool ReadNamedFile(std::string_view name, Quorvels::TFileBuffer& lines);

// Loads it into `table` as Quorvels::LoadColorFile does.
[[nodiscard]] bool LoadNamedFile(std::string_view name, Quorvels::TColorTable& table);

} // namespace Quorvels
