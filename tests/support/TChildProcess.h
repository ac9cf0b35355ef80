// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// A program started as a child process by the tests and the benchmarks
// (POSIX): its standard streams set up first, then started, then waited for.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

class TChildProcess {
public:
    TChildProcess() { posix_spawn_file_actions_init(&Actions); }
    ~TChildProcess()
    {
        posix_spawn_file_actions_destroy(&Actions);
        if (Id > 0 && !Reaped) (void)Wait();
    }
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    // The child's descriptor `fd` opened on `path` (O_WRONLY opens also create and truncate).
    void Open(int fd, const char* path, int flags)
    {
        if ((flags & O_ACCMODE) != O_RDONLY) flags |= O_CREAT | O_TRUNC;
        posix_spawn_file_actions_addopen(&Actions, fd, path, flags, 0600);
    }
    // The child's descriptor `to` made a copy of this process's `from`.
    void Duplicate(int from, int to) { posix_spawn_file_actions_adddup2(&Actions, from, to); }
    void Close(int fd) { posix_spawn_file_actions_addclose(&Actions, fd); }

    // Starts `args` (the program first, looked up in PATH unless it holds a
    // "/") with `environment`. False when it cannot be started.
    bool Start(std::vector<std::string> args, char** environment = environ)
    {
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        pid_t id = 0;
        if (posix_spawnp(&id, argv[0], &Actions, nullptr, argv.data(), environment) != 0) return false;
        Id = id;
        return true;
    }

    // Waits for the child's end: its exit status, or -1 when it did not exit
    // by itself (a signal ended it) or never started. `usage`, if given, gets
    // what it used (its peak memory, say).
    int Wait(rusage* usage = nullptr)
    {
        if (Id <= 0 || Reaped) return -1;
        int status = 0;
        rusage used{};
        Reaped = wait4(Id, &status, 0, &used) == Id;
        if (usage != nullptr) *usage = used;
        return Reaped && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void Kill(int signal) const
    {
        if (Id > 0 && !Reaped) kill(Id, signal);
    }

private:
    posix_spawn_file_actions_t Actions;
    pid_t Id = 0;
    bool Reaped = false;
};
