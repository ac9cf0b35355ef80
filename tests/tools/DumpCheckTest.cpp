// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The dump tool's check of whole files: the report lines and the exit status.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "DumpRun.h"

#ifndef _WIN32
#include "TChildProcess.h"
#endif

namespace {

TEST(DumpCheck, ReportsInCompilerFormAndExitsWithTheWorstStatus)
{
    TempDir dir;
    const std::string good = dir.Write("good.dat", "col\n1,2,3#a\n").string();
    const std::string warned = dir.Write("warned.dat", "col\n1,2,3#a\n\n300,2,3#a\n").string();
    const std::string broken = dir.Write("broken.dat", "col\r\n1,2#a\r\n9\r\n1,2,3#a\r\n4,5,6#b\r\n").string();
    const std::string noSection = dir.Write("nosection.dat", "1,2,3#a\n").string();
    const std::string missing = (dir.Path / "missing.dat").string();

    const struct {
        std::vector<std::string> Files;
        int Status;
        std::string Out;
        bool Err;
    } cases[] = {
        {{good}, 0, "", false},
        {{warned}, 0, warned + ":4: Warnung: Rotwert 300 liegt außerhalb von 0–255\n", false},
        {{good, broken, noSection}, 1,
         broken + ":2: Fehler: '1,2' ist kein gültiger Integerwert.\n" + broken
             + ":3: Fehler: Keine gültige quorvels.dat !\n" + noSection + ":1: Fehler: Keine gültige quorvels.dat !\n",
         false},
        {{missing, warned}, 2, warned + ":4: Warnung: Rotwert 300 liegt außerhalb von 0–255\n", true},
        {{broken, dir.Path.string()}, 2,
         broken + ":2: Fehler: '1,2' ist kein gültiger Integerwert.\n" + broken
             + ":3: Fehler: Keine gültige quorvels.dat !\n",
         true},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.Files;
        // The file's own reading; the game's findings are GameCheck's.
        args.insert(args.begin(), {"--check", "--game", "file"});
        const DumpRun run = Dump(dir, args);
        EXPECT_EQ(run.Status, c.Status) << testing::PrintToString(c.Files);
        EXPECT_EQ(run.Out, c.Out) << testing::PrintToString(c.Files);
        EXPECT_EQ(!run.Err.empty(), c.Err) << run.Err;
    }
}

TEST(DumpCheck, UnreadableFilesAreNamedOnStandardError)
{
    TempDir dir;
    const std::string missing = (dir.Path / "missing.dat").string();
    const DumpRun run = Dump(dir, {"--check", missing});
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Err, "quorvels-dump: " + missing + ": nicht gefunden\n");
}

TEST(DumpCheck, HelpAndVersion)
{
    TempDir dir;
    const DumpRun help = Dump(dir, {"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_EQ(help.Err, "");
    // The program's help, as made from the tables (DumpDocsTest holds the tables against the documents).
    for (const char* option : {"--format", "tsv", "csv", "json", "gpl", "pawn", "lua", "--count", "--check", "--vehicles",
                               "mta", "--ide", "--nearest", "--top", "--palette", "samp", "--help", "--version"})
        EXPECT_NE(help.Out.find(option), std::string::npos) << option;

    const DumpRun version = Dump(dir, {"--version"});
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Out.rfind("quorvels-dump ", 0), 0u) << version.Out;
    EXPECT_EQ(version.Out.back(), '\n');
}

#ifndef _WIN32
// The tool's peak resident memory in KiB for --check of `path`, its reports thrown away.
long CheckPeakKiB(const std::filesystem::path& path)
{
    TChildProcess child;
    child.Open(1, "/dev/null", O_WRONLY);
    if (!child.Start({QUORVELS_DUMP_PATH, "--check", path.string()})) return -1;
    rusage usage{};
    if (child.Wait(&usage) != 0) return -1;
    return usage.ru_maxrss;
}

TEST(DumpCheck, VehicleFindingsGoOutAsTheyAreFoundInBoundedMemory)
{
    // A million warnings about 250,000 vehicle lines (four colours the table
    // lacks each), against the same lines naming the one colour it has:
    // held as reports, the findings alone would take well over 100 MB.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers keep freed memory and shadow it, so the peak says nothing of the tool's";
#endif
    TempDir dir;
    const auto write = [&](const char* name, const char* colors) {
        const auto path = dir.Path / name;
        std::ofstream out(path, std::ios::binary);
        out << "col\r\n0,0,0 # black\r\nend\r\ncar\r\n";
        for (int i = 0; i < 250000; ++i) out << 'w' << i << colors;
        out << "end\r\n";
        return path;
    };
    const long quiet = CheckPeakKiB(write("quiet.dat", " 0,0 0,0\r\n"));
    const long warned = CheckPeakKiB(write("warned.dat", " 1,2 3,4\r\n"));
    ASSERT_GT(quiet, 0);
    ASSERT_GT(warned, 0);
    EXPECT_LT(warned - quiet, 16 * 1024) << "quiet " << quiet << " KiB, warned " << warned << " KiB";
}
#endif

} // namespace
