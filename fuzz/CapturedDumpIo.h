// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

// The dump tool's ways out (DumpIo.h) for running it in-process: what it
// writes to standard output and standard error is kept here instead, in the
// order written, until taken.
struct TCapturedOutput {
    std::string Out;
    std::string Err;
};

// What was written since the last call, which starts afresh.
TCapturedOutput TakeCapturedOutput();
