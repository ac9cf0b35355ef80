// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// Start-up: the time from starting the viewer to its open-file dialog's first
// show, against a bare Qt program that only shows a QFileDialog, started in
// turns so that both see the same machine. Both report the show through the
// dialog probe (QUORVELS_TEST_LOG_DIALOG); the medians and their ratio are
// printed. Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise
// (QT_QPA_PLATFORM=xcb with DISPLAY set for a real X server).
//
// Goal: times_bare at most 1.05.

#include <benchmark/benchmark.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TChildProcess.h"

namespace {

using Clock = std::chrono::steady_clock;

// The children's environment: ours, the probe switched on, and the offscreen
// platform unless one is chosen.
std::vector<std::string> ChildEnvironment()
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
    environment.emplace_back("QUORVELS_TEST_LOG_DIALOG=1");
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) environment.emplace_back("QT_QPA_PLATFORM=offscreen");
    return environment;
}

// An empty folder to start in, so that both dialogs list the same nothing.
const std::filesystem::path& StartFolder()
{
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / "quorvels-bench-startup";
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// Starts `program` and returns the milliseconds until it reports its open
// dialog on stderr; the program then ends by itself (or is ended). -1 on failure.
double MillisecondsToDialog(const char* program)
{
    static std::vector<std::string> environment = ChildEnvironment();
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    TChildProcess child;
    child.Open(1, "/dev/null", O_WRONLY);
    child.Duplicate(pipeFds[1], 2);
    child.Close(pipeFds[0]);
    child.Close(pipeFds[1]);
    // Into the start folder for the child only: posix_spawn has no chdir of its
    // own before glibc 2.29's extension, so the parent changes and returns.
    const auto home = std::filesystem::current_path();
    std::filesystem::current_path(StartFolder());
    const Clock::time_point start = Clock::now();
    const bool started = child.Start({program}, envp.data());
    std::filesystem::current_path(home);
    close(pipeFds[1]);
    if (!started) {
        close(pipeFds[0]);
        return -1;
    }

    double milliseconds = -1;
    std::string output;
    pollfd readable{pipeFds[0], POLLIN, 0};
    while (milliseconds < 0 && poll(&readable, 1, 10000) > 0) {
        char buffer[512];
        const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        output.append(buffer, static_cast<std::size_t>(got));
        if (output.find("open dialog") != std::string::npos)
            milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    close(pipeFds[0]);
    // Whatever the program does after the dialog is not timed.
    child.Kill(SIGKILL);
    (void)child.Wait();
    return milliseconds;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : (n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

// One iteration is one start of each, in turns; the figure is the median of each.
void StartToOpenDialog(benchmark::State& state)
{
    std::vector<double> viewer;
    std::vector<double> bare;
    // One unmeasured start each, so both find the libraries in the page cache.
    MillisecondsToDialog(QUORVELS_VIEWER_PATH);
    MillisecondsToDialog(QUORVELS_BARE_PATH);
    for (auto _ : state) {
        const bool viewerFirst = state.iterations() % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool isViewer = (turn == 0) == viewerFirst;
            const double ms = MillisecondsToDialog(isViewer ? QUORVELS_VIEWER_PATH : QUORVELS_BARE_PATH);
            if (ms < 0) {
                state.SkipWithError(isViewer ? "the viewer showed no open dialog" : "the bare program showed no dialog");
                return;
            }
            (isViewer ? viewer : bare).push_back(ms);
        }
    }
    const double viewerMedian = Median(viewer);
    const double bareMedian = Median(bare);
    state.counters["viewer_ms"] = viewerMedian;
    state.counters["bare_ms"] = bareMedian;
    state.counters["times_bare"] = bareMedian > 0 ? viewerMedian / bareMedian : 0;
}
BENCHMARK(StartToOpenDialog)->Iterations(21)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
