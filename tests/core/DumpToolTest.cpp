/*
 * Checks the dump tool from outside, by its exit status and the exact bytes it prints. The tests
 * write small files to a temporary directory and pass their paths through Dump. Status 0 stands
 * for a table read to its end, 1 for a load that fails, and 2, with nothing on the standard
 * output, for unusable files or arguments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DumpRun.h"

namespace {

TEST(DumpTool, PrintsCaptionSwatchAndTextsOfEveryRow)
{
    TempDir dir;
    // The empty line and the # gap line between the colours are no rows, so the count below is 2.
    // The comment's tab, backslash and control bytes come out escaped, its byte FC as it is.
    const auto file = dir.Write("quorvels.dat", "# cars\r\ncol\r\n0,0,0 # black\r\n\r\n# gap\r\n"
                                                "255, 128,\t1\t#\tmixed\\comment\x01\x7f\xFC\r\nend\r\n");
    const DumpRun run = Dump(dir, {file.string()});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "0\t#000000\t0\t0\t0\t# black\n"
                       "1\t#ff8001\t255\t128\t1\t#\\tmixed\\\\comment\\x01\\x7f\xFC\n");
    EXPECT_EQ(run.Err, "");

    const DumpRun count = Dump(dir, {"--count", file.string()});
    EXPECT_EQ(count.Status, 0);
    EXPECT_EQ(count.Out, "2\n");
}

TEST(DumpTool, ALoadErrorPrintsTheKeptRowsThenTheErrorBoxText)
{
    TempDir dir;
    // 4,5 has no third value: the load stops there, so 6,7,8 is not printed, and the broken row
    // has - in place of a swatch.
    const DumpRun invalid = Dump(dir, {dir.Write("a.dat", "col\n1,2,3#a\n4,5\n6,7,8#c\n").string()});
    EXPECT_EQ(invalid.Status, 1);
    EXPECT_EQ(invalid.Out, "0\t#010203\t1\t2\t3\t#a\n1\t-\t4\n");
    EXPECT_EQ(invalid.Err, "Keine gültige quorvels.dat !\n");

    const DumpRun notInteger = Dump(dir, {dir.Write("b.dat", "col\n1,2,3#a\n4,5,z#c\n").string()});
    EXPECT_EQ(notInteger.Status, 1);
    EXPECT_EQ(notInteger.Out, "0\t#010203\t1\t2\t3\t#a\n1\t-\t4\t5\tz\t#c\n");
    EXPECT_EQ(notInteger.Err, "'z' ist kein gültiger Integerwert.\n");

    const DumpRun noSection = Dump(dir, {"--count", dir.Write("c.dat", "1,2,3#a\n").string()});
    EXPECT_EQ(noSection.Status, 1);
    EXPECT_EQ(noSection.Out, "0\n");
    EXPECT_EQ(noSection.Err, "Keine gültige quorvels.dat !\n");
}

TEST(DumpTool, NoFileAndWrongArgumentsExitWithTwo)
{
    TempDir dir;
    // Opening a fifo to read waits for a writer. None comes here, so a tool that just opened it
    // would hang, and Dump with it.
    ASSERT_EQ(mkfifo((dir.Path / "fifo").c_str(), 0600), 0);
    for (const auto& args : std::vector<std::vector<std::string>>{
             {(dir.Path / "missing.dat").string()},
             {dir.Path.string()},
             {(dir.Path / "fifo").string()},
             {},
             {"--count"},
             {"--help", "a"},
             {"--format", "xml", "a"},
             {"--format", "csv"},
             {"--format", "csv", "--count", "a"},
             {"--check"},
             {"--check", "a", "-x"},
             {"a", "b"},
             {"--count", "a", "b"}}) {
        const DumpRun run = Dump(dir, args);
        EXPECT_EQ(run.Status, 2) << testing::PrintToString(args);
        EXPECT_EQ(run.Out, "") << testing::PrintToString(args);
        EXPECT_NE(run.Err, "") << testing::PrintToString(args);
    }
}

} // namespace
