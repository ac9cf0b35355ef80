/*
 * Points the child's standard output and error at two files in the caller's temporary directory,
 * waits for its end and reads both back. Each run truncates these files, so the texts are returned
 * as copies that a later run in the same directory leaves alone.
 */
#pragma once

// Runs the dump tool as a separate process and collects what it printed.

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"

extern char** environ;

struct DumpRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

inline std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline DumpRun Dump(const TempDir& dir, std::vector<std::string> args)
{
    args.insert(args.begin(), QUORVELS_DUMP_PATH);
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so nothing may be added to args from here on.
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const auto out = dir.Path / "stdout";
    const auto err = dir.Path / "stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    DumpRun run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // Only a normal exit has an exit code; a run ended by a signal counts as -1, like one that
        // never started.
        run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.Out = ReadAll(out);
    run.Err = ReadAll(err);
    return run;
}
