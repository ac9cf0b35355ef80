// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "DumpRun.h"
#include "TError.h"
#include "Strings.h"

#include "System.h"

#if defined(_WIN32)
#include "WinApi.h"
#else
#include <sys/stat.h>

#include <cerrno>
#include <clocale>
#endif

namespace {

// Pins the plain output byte for byte: row number, swatch, red, green, blue and comment, separated
// by tabs. Blank lines, lines holding only a comment and whatever precedes `col` take no number,
// so the line with 255 is row 1 although four lines lie between it and `col`.
TEST(DumpTool, PrintsNumberSwatchAndTextsOfEveryRow)
{
    TempDir dir;
    // Spaces and a tab around the values have to vanish while the comment's own bytes survive. The
    // values 255, 128 and 1 become the swatch #ff8001.
    const auto file = dir.Write("quorvels.dat", "# cars\r\ncol\r\n0,0,0 # black\r\n\r\n# gap\r\n"
                                                "255, 128,\t1\t#\tmixed\\comment\x01\x7f\xFC\r\nend\r\n");
    const DumpRun run = Dump(dir, {Utf8(file)});
    EXPECT_EQ(run.Status, 0);
    // Within a comment a tab, a backslash and the control bytes 0x01 and 0x7F are written as
    // escapes, which keeps one row on one line with a fixed number of tabs. The byte 0xFC is
    // passed through as it is in the file, not converted to UTF-8.
    EXPECT_EQ(run.Out, "0\t#000000\t0\t0\t0\t# black\n"
                       "1\t#ff8001\t255\t128\t1\t#\\tmixed\\\\comment\\x01\\x7f\xFC\n");
    EXPECT_EQ(run.Err, "");

    const DumpRun count = Dump(dir, {"--count", Utf8(file)});
    EXPECT_EQ(count.Status, 0);
    EXPECT_EQ(count.Out, "2\n");
}

// Exit status 1 stands for a file that was opened but did not load completely. The rows up to and
// including the broken one go to standard output, the message goes to standard error, and lines
// behind the broken one are not printed.
TEST(DumpTool, ALoadErrorPrintsTheKeptRowsThenTheErrorBoxText)
{
    TempDir dir;
    const DumpRun invalid = Dump(dir, {Utf8(dir.Write("a.dat", "col\n1,2,3#a\n4,5\n6,7,8#c\n"))});
    EXPECT_EQ(invalid.Status, 1);
    EXPECT_EQ(invalid.Out, "0\t#010203\t1\t2\t3\t#a\n1\t-\t4\n");
    EXPECT_EQ(invalid.Err, "Keine gültige quorvels.dat !\n");

    const DumpRun notInteger = Dump(dir, {Utf8(dir.Write("b.dat", "col\n1,2,3#a\n4,5,z#c\n"))});
    EXPECT_EQ(notInteger.Status, 1);
    // Here all three fields were split before the z failed to convert, so the row shows each of
    // them as text along with its comment, again without a swatch.
    EXPECT_EQ(notInteger.Out, "0\t#010203\t1\t2\t3\t#a\n1\t-\t4\t5\tz\t#c\n");
    EXPECT_EQ(notInteger.Err, "'z' ist kein gültiger Integerwert.\n");

    const DumpRun noSection = Dump(dir, {"--count", Utf8(dir.Write("c.dat", "1,2,3#a\n"))});
    EXPECT_EQ(noSection.Status, 1);
    // Without a `col` line the colour line counts for nothing: the count is still printed, as 0,
    // and the status tells that it comes from a failed load.
    EXPECT_EQ(noSection.Out, "0\n");
    EXPECT_EQ(noSection.Err, "Keine gültige quorvels.dat !\n");
}

// A name that is neither a file nor a folder: a device on Windows, a FIFO
// made in `dir` elsewhere.
std::string Device(const TempDir& dir)
{
#if defined(_WIN32)
    (void)dir;
    // Windows resolves this name to the null device whatever the folder, so nothing has to be
    // created.
    return "NUL";
#else
    const std::string fifo = Utf8(dir.Path / "fifo");
    // Opening a FIFO for reading normally blocks until a writer appears, and no writer ever does
    // here. A tool that opened it before looking at its type would hang the test instead of
    // failing it.
    mkfifo(fifo.c_str(), 0600);
    return fifo;
#endif
}

// The first three argument lists are well formed but name something that is no regular file; the
// others break the rules of the command line, such as a missing file, a second file without
// `--check` or `--count` next to `--format`. All of them share status 2 and leave standard output
// empty, so a script never takes a message for data.
TEST(DumpTool, NoFileAndWrongArgumentsExitWithTwo)
{
    TempDir dir;
    const std::string device = Device(dir);
    for (const auto& args : std::vector<std::vector<std::string>>{
             {Utf8(dir.Path / "missing.dat")},
             {Utf8(dir.Path)},
             {device},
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
        // Only the presence of a message is required here, since the wording differs from case to
        // case.
        EXPECT_NE(run.Err, "") << testing::PrintToString(args);
    }
}

// Options anywhere, "--format=", "--": the same output as the options first.
TEST(DumpTool, OptionsStandAnywhere)
{
    TempDir dir;
    // One file has to serve every mode below: two colour rows for the dumps and a `car` section so
    // that `--vehicles` has something to print. The 256 lies outside 0–255, yet `--check` still
    // has to end with status 0.
    const std::string file = Utf8(dir.Write("a.dat", "col\r\n1,2,3 # eins\r\n256,0,7\t# zwei\r\nend\r\ncar\r\nbus 0,1\r\nend\r\n"));
    dir.Write("-x", "col\n4,5,6 # named like an option\n");
    const std::string dash = Utf8(dir.Path / "-x");
    // `Args` is the order under test and `Same` the options-first order it has to match. The last
    // pair names the file twice because `--check` takes more than one file.
    const struct {
        std::vector<std::string> Args;
        std::vector<std::string> Same;
    } cases[] = {
        {{file, "--format=csv"}, {"--format", "csv", file}},
        {{file, "--format", "json"}, {"--format", "json", file}},
        {{"--", file}, {file}},
        {{file, "--count"}, {"--count", file}},
        {{file, "--vehicles", "--format=json"}, {"--vehicles", "--format", "json", file}},
        {{file, "--check", file}, {"--check", file, file}},
    };
    for (const auto& expected : cases) {
        const DumpRun run = Dump(dir, expected.Args);
        const DumpRun same = Dump(dir, expected.Same);
        EXPECT_EQ(run.Status, 0) << testing::PrintToString(expected.Args);
        // Guards the comparison that follows: two runs that both printed nothing would otherwise
        // count as equal.
        EXPECT_NE(run.Out, "") << testing::PrintToString(expected.Args);
        EXPECT_EQ(run.Out, same.Out) << testing::PrintToString(expected.Args);
        EXPECT_EQ(run.Err, same.Err) << testing::PrintToString(expected.Args);
    }
    // Behind "--" a name that starts with "-" is a file.
    const DumpRun behind = Dump(dir, {"--count", "--", dash});
    EXPECT_EQ(behind.Status, 0);
    EXPECT_EQ(behind.Out, "1\n");
    // The same name without "--" in front is taken for an option and refused, even though a file
    // called -x was written above.
    const DumpRun unknown = Dump(dir, {"--count", "-x"});
    EXPECT_EQ(unknown.Status, 2);
    EXPECT_EQ(unknown.Out, "");
    // Only the first line is compared, so text that follows the message may change without
    // breaking this test.
    EXPECT_EQ(unknown.Err.substr(0, unknown.Err.find('\n')), "quorvels-dump: unbekannte Option „-x“");
}

// "-" reads standard input, in every mode, and is named "-" in what is written.
TEST(DumpTool, ADashReadsStandardInput)
{
    TempDir dir;
    const std::string bytes = "col\r\n1,2,3 # eins\r\n4,x,6 # kaputt\r\n300,0,0 # hell\r\nend\r\ncar\r\nbus 0,9\r\nend\r\n";
    const auto input = dir.Write("input.dat", bytes);
    const std::string file = Utf8(input);
    for (const auto& mode : std::vector<std::vector<std::string>>{{},
                                                                  {"--format", "csv"},
                                                                  {"--format=json"},
                                                                  {"--format", "gpl"},
                                                                  {"--count"},
                                                                  {"--check"},
                                                                  {"--vehicles"},
                                                                  {"--vehicles", "--format", "json"}}) {
        std::vector<std::string> fromInput = mode;
        fromInput.push_back("-");
        std::vector<std::string> fromFile = mode;
        fromFile.push_back(file);
        // The fourth argument is the file that becomes the tool's standard input. The run beside
        // it reads the same bytes by name, which makes it the expected result for status, output
        // and messages.
        const DumpRun run = RunProgram(QUORVELS_DUMP_PATH, fromInput, dir.Path, input);
        const DumpRun same = Dump(dir, fromFile);
        // Turns the output of the run by name into what the run on "-" should print. The inner
        // loop ends because the "-" put in does not contain the path. Where the path has nothing
        // to escape, both spellings are equal and the second pass finds nothing.
        const auto named = [&](std::string text) {
            // The JSON formats write the path escaped.
            for (const std::string& shown : {file, JsonPath(file)})
                for (std::size_t at; (at = text.find(shown)) != std::string::npos;) text.replace(at, shown.size(), "-");
            // The gpl format names the palette after the file's name without its folder, which the
            // path replacement misses. The 6 skips "Name: " and the 9 is the length of
            // "input.dat", so both numbers change if the text or the file name does.
            const std::size_t palette = text.find("Name: input.dat\n");
            return palette == std::string::npos ? text : text.replace(palette + 6, 9, "-");
        };
        const std::string label = testing::PrintToString(mode);
        EXPECT_EQ(run.Status, same.Status) << label;
        EXPECT_NE(run.Out, "") << label;
        EXPECT_EQ(run.Out, named(same.Out)) << label;
        EXPECT_EQ(run.Err, named(same.Err)) << label;
    }
    const DumpRun check = RunProgram(QUORVELS_DUMP_PATH, {"--check", "--game", "file", "-"}, dir.Path, input);
    EXPECT_EQ(check.Out.substr(0, check.Out.find('\n')), "-:3: Fehler: 'x' ist kein gültiger Integerwert.");
#if !defined(_WIN32)
    // From a pipe, which has no size to start from, and larger than a read's chunk.
    std::string large = "col\n";
    while (large.size() < (std::size_t{3} << 20)) large += "1,2,3 # " + std::string(100, 'z') + "\n";
    // The faulty line is the very last one. A reader that lost the end of the input would find no
    // error there and give a different status and text.
    const auto largeFile = dir.Write("large.dat", large + "4,5\n");
    // After `-c` and the command, sh assigns the next arguments to $0 and $1, here the tool and
    // the file, so neither path needs quoting by hand. A pipeline ends with the status of its last
    // command, which is the tool's.
    const DumpRun piped = RunProgram("/bin/sh", {"-c", "cat \"$1\" | \"$0\" --check --game file -", QUORVELS_DUMP_PATH, Utf8(largeFile)},
                                     dir.Path);
    const DumpRun direct = Dump(dir, {"--check", "--game", "file", Utf8(largeFile)});
    EXPECT_EQ(piped.Status, 1);
    // Only the path at the very start of the output is exchanged for "-", so this holds as long as
    // the check reports a single line for the file.
    EXPECT_EQ(piped.Out, "-" + direct.Out.substr(Utf8(largeFile).size()));
    const DumpRun pipedCount = RunProgram("/bin/sh", {"-c", "cat \"$1\" | \"$0\" --count -", QUORVELS_DUMP_PATH,
                                                      Utf8(largeFile)}, dir.Path);
    EXPECT_EQ(pipedCount.Out, Dump(dir, {"--count", Utf8(largeFile)}).Out);
#endif
}

// What is under a name that is no regular file, said in every mode; an
// unknown format named with the ones there are.
TEST(DumpTool, SaysWhatIsThereInsteadOfAFile)
{
    TempDir dir;
    std::vector<std::pair<std::string, std::string>> names{{Utf8(dir.Path / "missing.dat"), "nicht gefunden"},
                                                           {Utf8(dir.Path), "ist ein Ordner"}};
#if !defined(_WIN32) // what Windows' NUL is to the file system varies between its versions (and Wine)
    // Joins the two names above in every mode of the loop; the expected text says that the FIFO is
    // not a regular file.
    names.emplace_back(Device(dir), "ist keine gewöhnliche Datei");
#endif
    const std::string missing = names.front().first;
    for (const auto& mode : std::vector<std::vector<std::string>>{{}, {"--format", "json"}, {"--check"}}) {
        for (const auto& [name, what] : names) {
            std::vector<std::string> args = mode;
            args.push_back(name);
            const DumpRun run = Dump(dir, args);
            EXPECT_EQ(run.Status, 2) << testing::PrintToString(args);
            EXPECT_EQ(run.Out, "") << testing::PrintToString(args);
            // The message is compared whole and is the same in all three modes, so nothing about
            // the mode may slip into it.
            EXPECT_EQ(run.Err, "quorvels-dump: " + name + ": " + what + "\n") << testing::PrintToString(args);
        }
    }
    // The file named here is missing as well, yet the message speaks only of the format: a wrong
    // format is reported ahead of anything about the file.
    const DumpRun xml = Dump(dir, {"--format", "xml", missing});
    EXPECT_EQ(xml.Status, 2);
    EXPECT_EQ(xml.Out, "");
    EXPECT_EQ(xml.Err, "quorvels-dump: unbekanntes Format „xml“ (tsv, csv, json, gpl, pawn, lua)\n");
}

// A value of a thousand characters is quoted in the tool's messages and in
// --check lines with its middle left out: 200 characters, the words whole.
TEST(DumpTool, LongValuesAreCutInTheirMiddleInMessages)
{
    TempDir dir;
    // The red value has 1 + 998 + 1 = 1000 digits. Its first and last digits differ from the 7s
    // between them, which shows that both ends are kept.
    const std::string file = Utf8(dir.Write("long.dat", "col\n1" + std::string(998, '7') + "9,2,3 # x\n"));
    // Of the 1000 digits the first 99 and the last 100 remain, and with the ellipsis between them
    // that makes 200 characters. The quotes around the value are not counted.
    const std::string message = "'1" + std::string(98, '7') + "…" + std::string(99, '7') + "9' ist kein gültiger Integerwert.";
    const DumpRun dump = Dump(dir, {"--count", file});
    EXPECT_EQ(dump.Status, 1);
    EXPECT_EQ(dump.Err, message + "\n");
    const DumpRun json = Dump(dir, {"--format", "json", file});
    EXPECT_NE(json.Out.find("\"error\": {\"message\": \"" + message + "\", \"line\": 2}"), std::string::npos) << json.Out;
    const DumpRun check = Dump(dir, {"--check", "--game", "file", file});
    EXPECT_EQ(check.Out, file + ":2: Fehler: " + message + "\n");
}

TEST(DumpTool, NamesOutsideTheAnsiCodePageLoadAndAppearAsUtf8)
{
    TempDir dir;
    const std::filesystem::path file = dir.Path / std::filesystem::path(u8"Farben €, Цвета.dat");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool starts. Binary mode keeps Windows from turning \n into \r\n.
    std::ofstream(file, std::ios::binary) << "col\n1,2,3#a\n";
    const DumpRun run = Dump(dir, {Utf8(file)});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "0\t#010203\t1\t2\t3\t#a\n");
    EXPECT_EQ(run.Err, "");

    const std::string missing = Utf8(dir.Path / std::filesystem::path(u8"Ünbekannt €.dat"));
    const DumpRun none = Dump(dir, {missing});
    EXPECT_EQ(none.Status, 2);
    // The name has to come back in the message as the same UTF-8 bytes that were passed in, so the
    // check covers both the argument and the output.
    EXPECT_EQ(none.Err, "quorvels-dump: " + missing + ": nicht gefunden\n");
}

#if defined(_WIN32)
TEST(DumpTool, AFileAnotherProgramWritesGivesTheOpenMessageAndNoRows)
{
    TempDir dir;
    const auto file = dir.Write("quorvels.dat", "col\n1,2,3#a\n");
    // Has to stay in scope while the tool runs. Declared after `dir`, it is also destroyed before
    // it.
    const TWriteLock lock(file);
    // Without the lock the tool would simply read the file, and the failures below would say
    // nothing about the cause.
    ASSERT_TRUE(lock.Held());
    const DumpRun run = Dump(dir, {Utf8(file)});
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, DumpOpenMessage(file, ERROR_SHARING_VIOLATION));
}
#else
// A file the user may not read, or one in a folder the user may not enter: in
// every mode its open message, with the system's reason, and exit status 2, as
// --help promises. Root reads every file, so as root the tool runs as `nobody`.
TEST(DumpTool, AFileThatCannotBeReadExitsWithTwoInEveryMode)
{
    // Holds the words to put in front of the tool's command line so that it runs without root's
    // rights; a null pointer means there is no way to do that.
    const std::vector<std::string>* asUser = AsUnprivilegedUser();
    if (asUser == nullptr) GTEST_SKIP() << "running as root, and no setpriv to run the tool as another user";
    TempDir dir;
    // A copy of the tool where the other user can surely reach it.
    const auto tool = dir.Path / "quorvels-dump";
    std::filesystem::copy_file(QUORVELS_DUMP_PATH, tool);
    // The folder is opened to everybody so that the other user gets as far as the locked entries.
    // Otherwise every run would fail at this folder and the two cases could not be told apart.
    std::filesystem::permissions(dir.Path, std::filesystem::perms::all);
    const auto lockedFile = dir.Write("locked.dat", "col\n1,2,3#a\n");
    // The permissions are taken away only after the content is written, and the same order holds
    // for the folder below: once locked, an ordinary owner could not create the file in it.
    std::filesystem::permissions(lockedFile, std::filesystem::perms::none);
    std::filesystem::create_directory(dir.Path / "locked");
    const auto inLockedFolder = dir.Write("locked/a.dat", "col\n1,2,3#a\n");
    std::filesystem::permissions(dir.Path / "locked", std::filesystem::perms::none);
    for (const auto& file : {lockedFile, inLockedFolder}) {
        const std::string name = Utf8(file);
        // Both cases end in EACCES, whether the file itself or the folder on its path refuses, so
        // a single expected text serves each name in every mode.
        const std::string err = "quorvels-dump: " + name + ": "
            + Quorvels::ErrorBoxText("Datei " + name + " kann nicht geöffnet werden. "
                                     + Quorvels::System::SystemErrorText(EACCES))
            + "\n";
        for (const auto& mode : std::vector<std::vector<std::string>>{
                 {}, {"--count"}, {"--format", "json"}, {"--format", "csv"}, {"--format", "gpl"}, {"--check"}}) {
            std::vector<std::string> args = *asUser;
            args.push_back(Utf8(tool));
            args.insert(args.end(), mode.begin(), mode.end());
            args.push_back(name);
            // The first word is the program to start and the rest are its arguments. With an empty
            // prefix that first word is the tool itself.
            const TProgramRun run = RunProgram(args.front(), {args.begin() + 1, args.end()}, dir.Path);
            EXPECT_EQ(run.Status, 2) << name << " " << testing::PrintToString(mode);
            EXPECT_EQ(run.Out, "") << name << " " << testing::PrintToString(mode);
            EXPECT_EQ(run.Err, err) << name << " " << testing::PrintToString(mode);
        }
    }
    // An owner without permissions on a folder cannot list or empty it, so they are given back
    // before the temporary folder is cleared away. The loop uses EXPECT, which does not leave the
    // function, so this line is reached after failures too.
    std::filesystem::permissions(dir.Path / "locked", std::filesystem::perms::owner_all);
}

// The system's texts come in the user's language, as in the viewer; the
// output's numbers stay as they are.
TEST(DumpTool, SystemTextsInTheUsersLanguage)
{
    const char* german = "de_DE.UTF-8";
    // With a null pointer `setlocale` only reports the current locale. The result is copied into a
    // string because the next call may overwrite the buffer it points to.
    const std::string current = std::setlocale(LC_ALL, nullptr);
    const bool available = std::setlocale(LC_ALL, german) != nullptr;
    // The probe changed the locale of the whole test process, so it is set back before anything
    // else, including the skip, can happen.
    std::setlocale(LC_ALL, current.c_str());
    if (!available) GTEST_SKIP() << "no German locale here (Debian: locales-all)";
    TempDir dir;
    // `env` sets the language for the tool alone. On Linux this file can be opened, but reading at
    // its start fails with an input/output error, which leads to the read message instead of the
    // open message.
    const DumpRun unreadable = RunProgram("/usr/bin/env", {"LC_ALL=" + std::string(german), QUORVELS_DUMP_PATH,
                                                           "--check", "/proc/self/mem"}, dir.Path);
    EXPECT_EQ(unreadable.Status, 2);
    EXPECT_NE(unreadable.Err.find("Datei /proc/self/mem kann nicht gelesen werden. Eingabe-/Ausgabefehler."),
              std::string::npos)
        << unreadable.Err;
    const std::string file = Utf8(dir.Write("w.dat", "col\n1000,2,3#a\n"));
    const DumpRun warned = RunProgram("/usr/bin/env", {"LC_ALL=" + std::string(german), QUORVELS_DUMP_PATH,
                                                       "--check", "--game", "file", file}, dir.Path);
    // The number has to appear as 1000 and not as 1.000, the way German digit grouping would write
    // it.
    EXPECT_EQ(warned.Out, file + ":2: Warnung: Rotwert 1000 liegt außerhalb von 0–255\n");
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__) // the sanitizers need terabytes of address space
// However little memory the tool gets, it never aborts: it writes what it can
// and ends with exit status 0, or with a German message and exit status 2.
TEST(DumpTool, NeverAbortsWhenMemoryRunsOut)
{
    TempDir dir;
    // A single colour line whose comment grows to 8 MiB. Its repeated piece holds a quote, a tab,
    // a backslash and a byte that is not UTF-8, so that escaping and conversion need memory as
    // well.
    std::string row = "col\n1,2,3 # ";
    while (row.size() < (std::size_t{8} << 20)) row += "gr\xFCn \"\tblau\\ ";
    const std::string file = Utf8(dir.Write("long.dat", row + "\n"));
    // The tool under a limit on its address space, in KiB.
    const auto runLimited = [&](long kib, const std::vector<std::string>& args) {
        // `exec` replaces the shell with the tool, so the limit applies to the tool and the status
        // is its own. For {"--version"} and 4096 the command reads: ulimit -v 4096 && exec "$0"
        // "$1".
        std::string command = "ulimit -v " + std::to_string(kib) + " && exec \"$0\"";
        // Works for up to nine arguments, as the shell reads $10 as $1 followed by a 0; the
        // longest list here has five.
        for (std::size_t i = 0; i < args.size(); ++i) command += " \"$" + std::to_string(i + 1) + "\"";
        std::vector<std::string> shell{"-c", command, QUORVELS_DUMP_PATH};
        shell.insert(shell.end(), args.begin(), args.end());
        return RunProgram("/bin/sh", shell, dir.Path);
    };
    // The least the program needs to start at all (its libraries), found first.
    long least = 4096;
    while (least < (1L << 20) && runLimited(least, {"--version"}).Status != 0) least += 2048;
    // The search climbs in steps of 2 MiB and gives up at 1 GiB. Getting there means that the tool
    // never started, so the sweep below would have no meaning.
    ASSERT_LT(least, 1L << 20);
    // Both tallies have to end above zero; otherwise the sweep met only one of the two outcomes
    // and proved nothing about the other.
    int outOfMemory = 0;
    int written = 0;
    // Covers 24 MiB above the least limit in steps of 2 MiB: 12 limits with seven argument lists
    // each, 84 runs in all.
    for (long kib = least; kib < least + (24L << 10); kib += 2048) {
        for (const auto& args : std::vector<std::vector<std::string>>{
                 {file}, {"--format", "csv", file}, {"--format", "json", file}, {"--format", "gpl", file},
                 {"--check", "--game", "file", file}, {"--check", file}, {"--game", "vc", "--format", "json", file}}) {
            const TProgramRun run = runLimited(kib, args);
            const std::string label = std::to_string(kib) + " KiB " + testing::PrintToString(args);
            // The line's 8 MiB go on past the game's 1023 bytes as some 8000 colour lines: more than its room.
            const bool game = std::find(args.begin(), args.end(), "file") == args.end() && args.size() > 1;
            // Status 1 is accepted only for lists that carry options but not `--game file`. The
            // bare dump and the check with `--game file` have to end with 0 or 2. Death by a
            // signal matches none of these.
            ASSERT_TRUE(run.Status == 0 || run.Status == 2 || (game && run.Status == 1))
                << label << ": " << run.Status << " " << run.Err;
            if (run.Status == 2) {
                // The message names the file, however far the tool had got.
                EXPECT_EQ(run.Err.substr(run.Err.rfind("quorvels-dump: ")),
                          "quorvels-dump: " + file + ": Zu wenig Arbeitsspeicher.\n")
                    << label << run.Err;
                ++outOfMemory;
            } else {
                ++written;
            }
        }
    }
    // The limits reach from too little to enough.
    EXPECT_GT(outOfMemory, 0);
    EXPECT_GT(written, 0);
}
#endif

// Output that cannot be written is an error in every mode: the system's text
// on standard error and exit status 2, never a silent 0.
TEST(DumpTool, OutputThatCannotBeWrittenFailsWithTheSystemsText)
{
    TempDir dir;
    // The 300 would be no more than a warning, while the next file stops at its second colour
    // line. Their usual statuses differ, and a failed write has to override either one.
    const std::string good = Utf8(dir.Write("good.dat", "col\n1,2,3#a\n300,0,0#b\n"));
    const std::string broken = Utf8(dir.Write("broken.dat", "col\n1,2,3#a\n4,5\n"));
    // Pairs each kind of unusable output with the error code whose system text the message has to
    // carry.
    const struct {
        const char* Name;
        TStdout Out;
        int Code;
    } outputs[] = {
        {"full disk", TStdout::FullDisk, ENOSPC},
        {"closed pipe", TStdout::ClosedPipe, EPIPE},
        {"closed standard output", TStdout::Closed, EBADF},
    };
    for (const auto& output : outputs) {
        // This is the whole of what standard error may hold, so for the broken file its load
        // message must not appear beside it.
        const std::string err = "quorvels-dump: Fehler beim Schreiben: "
            + Quorvels::System::SystemErrorText(static_cast<unsigned long>(output.Code)) + "\n";
        for (const auto& args : std::vector<std::vector<std::string>>{{good},
                                                                      {broken},
                                                                      {"--count", good},
                                                                      {"--format", "json", good},
                                                                      {"--format", "csv", broken},
                                                                      {"--format", "gpl", good},
                                                                      {"--check", "--game", "file", good},
                                                                      {"--help"},
                                                                      {"--version"}}) {
            const TProgramRun run = RunProgram(QUORVELS_DUMP_PATH, args, dir.Path, output.Out);
            // For the closed pipe this also shows that the tool outlives the write: SIGPIPE would
            // by default end the process before it could report anything.
            EXPECT_EQ(run.Status, 2) << output.Name << " " << testing::PrintToString(args);
            EXPECT_EQ(run.Err, err) << output.Name << " " << testing::PrintToString(args);
        }
    }
}
#endif

} // namespace
