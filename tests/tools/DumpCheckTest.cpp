// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The dump tool's check of whole files: the report lines and the exit status.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DumpRun.h"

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

} // namespace
