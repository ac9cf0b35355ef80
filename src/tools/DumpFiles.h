// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string_view>

#include "TColorTable.h"
#include "TFileBuffer.h"

namespace Quorvels {

// The files the tool is given, by the names on its command line: "-" is
// standard input, read into the same buffer as a file is.

bool IsStandardInput(std::string_view name) noexcept;

// Reads the file `name` names into `lines`. False when no regular file is
// there (ReportNotAFile says what is). Throws as TFileBuffer::LoadFromFile.
[[nodiscard]] bool ReadNamedFile(std::string_view name, Quorvels::TFileBuffer& lines,
                                 Quorvels::TFileBuffer::TExtent extent = Quorvels::TFileBuffer::TExtent::UpToNul);

// ReadNamedFile, with the reason a file cannot be read reported on standard
// error (ReportNotAFile, the open or read message, memory run out): then the
// status to end with (ExitFailed), else none.
std::optional<int> ReadReportedFile(std::string_view name, Quorvels::TFileBuffer& lines,
                                    Quorvels::TFileBuffer::TExtent extent);

// Loads it into `table` as Quorvels::LoadColorFile does.
[[nodiscard]] bool LoadNamedFile(std::string_view name, Quorvels::TColorTable& table);

} // namespace Quorvels
