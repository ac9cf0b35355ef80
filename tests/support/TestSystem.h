// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// What the tests need of the operating system, on POSIX and on Windows alike:
// running a program with its output in files, and holding a file open the
// way another program would.

#include <filesystem>
#include <string>
#include <vector>

struct TProgramRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Runs `program` with the UTF-8 arguments `args`, standard input read from
// the file `input` (empty when none is given), and standard output and
// standard error in files of `folder`; waits for its end.
TProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                       const std::filesystem::path& folder, const std::filesystem::path& input = {});

#if !defined(_WIN32)
// Where standard output goes instead of its file, for output that cannot be written.
enum class TStdout {
    FullDisk,   // /dev/full: every write fails with ENOSPC
    ClosedPipe, // a pipe whose reader is gone: EPIPE
    Closed,     // no standard output at all: EBADF
};
TProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                       const std::filesystem::path& folder, TStdout out);

// The command that runs a program as the user `nobody` when this process is
// root, so that file permissions hold; empty when no user change is needed.
// Null when one is needed but the system offers no way (no setpriv).
const std::vector<std::string>* AsUnprivilegedUser();
#endif

// The whole contents of a file, as bytes.
std::string ReadAll(const std::filesystem::path& file);

// The path's UTF-8 spelling, as the program's messages give it.
std::string Utf8(const std::filesystem::path& path);

#if defined(_WIN32)
// Holds `file` open for writing and shares it with no one, as an editor that
// locks its file does; released at the end of the scope.
class TWriteLock {
public:
    explicit TWriteLock(const std::filesystem::path& file);
    ~TWriteLock();
    TWriteLock(const TWriteLock&) = delete;
    TWriteLock& operator=(const TWriteLock&) = delete;
    bool Held() const noexcept;

private:
    void* Handle;
};
#endif
