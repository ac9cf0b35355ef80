// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The tool's command line, read in-process: every order, "=", "--", "-",
// unknown options and each mode.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "DumpArguments.h"

using namespace Quorvels;

namespace {

using TArgs = std::vector<std::string_view>;

// Each test hands ParseDumpArguments a list of string views and compares the returned
// TParsedArguments: its Error text for refused lines, the fields of its Arguments for accepted
// ones. The cases mostly stand in tables walked by one loop, which prints the argument list beside
// a failure. An accepted line must have an empty Error before its mode, files and format are
// looked at. The registry test builds its command lines from DumpModes() and OutputFormats()
// instead, so a mode or format added there is tried without a new case.
struct TUnderstood {
    TArgs Args;
    TDumpMode Mode;
    std::string_view Format; // the format's name; "" for none or an unnamed one
    TArgs Files;
};

TEST(DumpArguments, OptionsInAnyOrderAndPlace)
{
    // Where an option is repeated, the last value counts: "--format csv --format=tsv" ends as tsv,
    // and a second --check changes nothing. Without a mode option the mode is Colors, and without
    // --format both Colors and Vehicles get tsv.
    const TUnderstood cases[] = {
        {{"a"}, TDumpMode::Colors, "tsv", {"a"}},
        {{"--format", "csv", "a"}, TDumpMode::Colors, "csv", {"a"}},
        {{"a", "--format", "csv"}, TDumpMode::Colors, "csv", {"a"}},
        {{"--format=json", "a"}, TDumpMode::Colors, "json", {"a"}},
        {{"a", "--format=gpl"}, TDumpMode::Colors, "gpl", {"a"}},
        {{"--format", "csv", "--format=tsv", "a"}, TDumpMode::Colors, "tsv", {"a"}},
        {{"--count", "a"}, TDumpMode::Count, "", {"a"}},
        {{"a", "--count"}, TDumpMode::Count, "", {"a"}},
        {{"--check", "a", "b"}, TDumpMode::Check, "", {"a", "b"}},
        {{"a", "--check", "b"}, TDumpMode::Check, "", {"a", "b"}},
        {{"a", "b", "--check"}, TDumpMode::Check, "", {"a", "b"}},
        {{"--check", "--check", "a"}, TDumpMode::Check, "", {"a"}},
        {{"--vehicles", "a"}, TDumpMode::Vehicles, "tsv", {"a"}},
        {{"a", "--format", "json", "--vehicles"}, TDumpMode::Vehicles, "json", {"a"}},
        {{"--format=csv", "--vehicles", "a"}, TDumpMode::Vehicles, "csv", {"a"}},
        {{"--help"}, TDumpMode::Help, "", {}},
        {{"--version"}, TDumpMode::Version, "", {}},
        // "-" is standard input, wherever it stands.
        {{"-"}, TDumpMode::Colors, "tsv", {"-"}},
        {{"--check", "-", "a"}, TDumpMode::Check, "", {"-", "a"}},
        {{"--format", "csv", "-"}, TDumpMode::Colors, "csv", {"-"}},
        // Behind "--" everything is a file, a second "--" too.
        {{"--", "--count"}, TDumpMode::Colors, "tsv", {"--count"}},
        {{"--count", "--", "-x"}, TDumpMode::Count, "", {"-x"}},
        {{"--check", "--", "--", "-"}, TDumpMode::Check, "", {"--", "-"}},
    };
    for (const TUnderstood& expected : cases) {
        const TParsedArguments parsed = ParseDumpArguments(expected.Args);
        const std::string args = testing::PrintToString(expected.Args);
        // ASSERT leaves the whole test at the first line that is refused, so the cases behind it
        // are not run.
        ASSERT_EQ(parsed.Error, "") << args;
        EXPECT_EQ(parsed.Arguments.Mode, expected.Mode) << args;
        EXPECT_EQ(parsed.Arguments.Files, expected.Files) << args;
        const TOutputFormat* format = parsed.Arguments.Format;
        // These three modes have no output format, so the pointer must be null. Count is not among
        // them: it has a format whose name is empty, which the "" in its cases is compared with
        // below.
        if (expected.Mode == TDumpMode::Check || expected.Mode == TDumpMode::Help || expected.Mode == TDumpMode::Version) {
            EXPECT_EQ(format, nullptr) << args;
        } else {
            ASSERT_NE(format, nullptr) << args;
            EXPECT_EQ(format->Name, expected.Format) << args;
            // The name alone would not do: "tsv" exists for Colors and for Vehicles, and only the
            // format's own mode tells the two apart.
            EXPECT_EQ(format->Mode, expected.Mode) << args;
        }
    }
}

// Message is kept bare; the loop puts the program's name in front and the usage text behind it.
struct TRefused {
    TArgs Args;
    std::string Message; // the line before the usage text; "" for the usage text alone
};

TEST(DumpArguments, WrongArgumentsSayWhatIsWrong)
{
    // Taken from the tool itself, so the usage may be reworded without touching the cases, while
    // the messages in the table are held to the letter.
    const std::string usage = UsageText();
    // An empty message stands mostly for a wrong number of files: "--format csv" is refused
    // because csv is taken as the value and no file is left. An empty file name is refused even
    // behind "--". "--nearest #fff" lacks a file because the palette is the file's own unless samp
    // is chosen. A --top of 0, -2 or "zwei" also gives the usage alone.
    const TRefused cases[] = {
        {{}, ""},
        {{"--count"}, ""},
        {{"a", "b"}, ""},
        {{"--count", "a", "b"}, ""},
        {{"--vehicles", "a", "b"}, ""},
        {{"--check"}, ""},
        {{"--help", "a"}, ""},
        {{"a", "--version"}, ""},
        {{"--help", "--version"}, "--help und --version schließen sich aus"},
        {{""}, ""},
        {{"--", ""}, ""},
        {{"--format", "csv"}, ""},
        {{"-x", "a"}, "unbekannte Option „-x“"},
        {{"--check", "a", "-x"}, "unbekannte Option „-x“"},
        {{"--frobnicate=3", "a"}, "unbekannte Option „--frobnicate=3“"},
        {{"--Count", "a"}, "unbekannte Option „--Count“"},
        {{"--format"}, "Option „--format“ ohne Format"},
        {{"a", "--format"}, "Option „--format“ ohne Format"},
        {{"--count=1", "a"}, "Option „--count“ nimmt keinen Wert"},
        {{"--count", "--check", "a"}, "--count und --check schließen sich aus"},
        {{"--vehicles", "a", "--count"}, "--vehicles und --count schließen sich aus"},
        {{"--format", "csv", "--count", "a"}, "--format passt nicht zu --count"},
        {{"--check", "--format=json", "a"}, "--format passt nicht zu --check"},
        {{"--nearest"}, "Option „--nearest“ ohne Farbe"},
        {{"--nearest", "#fff"}, ""},
        {{"--nearest", "#fff", "--palette", "file"}, ""},
        {{"--nearest", "#fff", "--palette", "samp", "a", "b"}, ""},
        {{"--nearest", "#fff", "--top", "0", "a"}, ""},
        {{"--nearest", "#fff", "--top=-2", "a"}, ""},
        {{"--nearest", "#fff", "--top", "zwei", "a"}, ""},
        {{"--nearest", "#fff", "a", "--top"}, "Option „--top“ ohne Zahl"},
        {{"--nearest", "#fff", "--palette", "gta", "a"}, "unbekannte Palette „gta“ (file, samp)"},
        {{"--top", "3", "a"}, "--top gehört zu --nearest"},
        {{"--vehicles", "--palette=samp", "a"}, "--palette gehört zu --nearest"},
        {{"--nearest=#fff", "--count", "a"}, "--nearest und --count schließen sich aus"},
        {{"--vehicles", "a", "--ide"}, "Option „--ide“ ohne Datei"},
        {{"--ide", "v.ide", "a"}, "--ide gilt nur für --vehicles und --check"},
        {{"--count", "--ide=v.ide", "a"}, "--ide gilt nur für --vehicles und --check"},
        {{"--vehicles", "--ide=", "a"}, "--ide braucht eine Datei"},
        {{"--check", "--ide", "-", "a"}, "--ide braucht eine Datei"},
        // An option's bytes are shown as file names are: control bytes escaped.
        {{"-\x1b[31m", "a"}, "unbekannte Option „-\\x1b[31m“"},
    };
    for (const TRefused& expected : cases) {
        const TParsedArguments parsed = ParseDumpArguments(expected.Args);
        // For "-x" this gives "quorvels-dump: unbekannte Option „-x“", a line end and then the
        // usage; for an empty message it is the usage and nothing before it.
        const std::string want = expected.Message.empty() ? usage : "quorvels-dump: " + expected.Message + "\n" + usage;
        EXPECT_EQ(parsed.Error, want) << testing::PrintToString(expected.Args);
    }
}

TEST(DumpArguments, NearestTakesItsColorAndItsOptionsAnywhere)
{
    // A value is taken whatever it starts with: in "--nearest -1" the "-1" is the colour and no
    // unknown option. --top and --palette may stand before the --nearest they belong to, so
    // whether they fit can be judged only once the whole line is read.
    const struct {
        TArgs Args;
        std::string_view Color;
        // 5 without --top. A number too large for std::size_t becomes SIZE_MAX and is no error.
        std::size_t Count;
        TNearestPalette Palette;
        std::string_view Format;
        // "" where no file is given, which only the samp palette allows.
        std::string_view File;
    } cases[] = {
        {{"--nearest", "#ff8800", "a"}, "#ff8800", 5, TNearestPalette::File, "tsv", "a"},
        {{"a", "--nearest=1,2,3", "--top=2"}, "1,2,3", 2, TNearestPalette::File, "tsv", "a"},
        {{"--top", "7", "--format", "json", "--nearest", "-1", "-"}, "-1", 7, TNearestPalette::File, "json", "-"},
        {{"--nearest", "1 2 3", "--palette", "samp"}, "1 2 3", 5, TNearestPalette::Samp, "tsv", ""},
        {{"--palette=samp", "--nearest", "#abc", "a", "--top", "99999999999999999999999"}, "#abc", SIZE_MAX,
         TNearestPalette::Samp, "tsv", "a"},
        {{"--nearest", "#fff", "--palette", "file", "--", "--x"}, "#fff", 5, TNearestPalette::File, "tsv", "--x"},
    };
    for (const auto& expected : cases) {
        const TParsedArguments parsed = ParseDumpArguments(expected.Args);
        const std::string args = testing::PrintToString(expected.Args);
        ASSERT_EQ(parsed.Error, "") << args;
        EXPECT_EQ(parsed.Arguments.Mode, TDumpMode::Nearest) << args;
        const TNearestRequest& nearest = parsed.Arguments.Nearest;
        // The colour is compared as it was typed, "1 2 3" or "#abc" alike; the parser hands the
        // text on without turning it into a colour value.
        EXPECT_EQ(nearest.Color, expected.Color) << args;
        EXPECT_EQ(nearest.Count, expected.Count) << args;
        EXPECT_EQ(nearest.Palette, expected.Palette) << args;
        EXPECT_EQ(nearest.FileName, expected.File) << args;
        ASSERT_NE(parsed.Arguments.Format, nullptr) << args;
        EXPECT_EQ(parsed.Arguments.Format->Name, expected.Format) << args;
    }
}

TEST(DumpArguments, IdeNamesTheVehiclesIdeOfVehiclesAndCheck)
{
    // The name behind --ide must not turn up among the files, even when it stands between two of
    // them. Of two --ide options the last one counts, so "--ide x --ide=v.ide" gives v.ide.
    const struct {
        TArgs Args;
        TDumpMode Mode;
        TArgs Files;
    } cases[] = {
        {{"--vehicles", "--ide", "v.ide", "a"}, TDumpMode::Vehicles, {"a"}},
        {{"a", "--ide=v.ide", "--format=mta", "--vehicles"}, TDumpMode::Vehicles, {"a"}},
        {{"--check", "a", "--ide", "v.ide", "b"}, TDumpMode::Check, {"a", "b"}},
        {{"--check", "--ide", "x", "--ide=v.ide", "-"}, TDumpMode::Check, {"-"}},
    };
    for (const auto& expected : cases) {
        const TParsedArguments parsed = ParseDumpArguments(expected.Args);
        const std::string args = testing::PrintToString(expected.Args);
        ASSERT_EQ(parsed.Error, "") << args;
        EXPECT_EQ(parsed.Arguments.Mode, expected.Mode) << args;
        EXPECT_EQ(parsed.Arguments.Files, expected.Files) << args;
        EXPECT_EQ(parsed.Arguments.Ide, std::optional<std::string_view>("v.ide")) << args;
    }
    // Without --ide the optional is empty, which differs from an empty name: "--ide=" is refused
    // with a message of its own.
    EXPECT_EQ(ParseDumpArguments(TArgs{"--vehicles", "a"}).Arguments.Ide, std::nullopt);
}

TEST(DumpArguments, AnUnknownFormatIsNamedWithTheModesFormats)
{
    // The list in brackets follows the mode of the finished line, not what was read so far:
    // "--format=gpl --vehicles" is refused although gpl is a format of the colours. Names are
    // compared with their case, so "TSV" is unknown.
    const struct {
        TArgs Args;
        std::string Message;
    } cases[] = {
        {{"--format", "xml", "a"}, "unbekanntes Format „xml“ (tsv, csv, json, gpl, pawn, lua)"},
        {{"--format=", "a"}, "unbekanntes Format „“ (tsv, csv, json, gpl, pawn, lua)"},
        {{"--format", "TSV", "a"}, "unbekanntes Format „TSV“ (tsv, csv, json, gpl, pawn, lua)"},
        {{"--vehicles", "--format", "gpl", "a"}, "unbekanntes Format „gpl“ (tsv, csv, json, mta, pawn)"},
        {{"--format=gpl", "--vehicles", "a"}, "unbekanntes Format „gpl“ (tsv, csv, json, mta, pawn)"},
        {{"--nearest", "#fff", "--format", "csv", "a"}, "unbekanntes Format „csv“ (tsv, json)"},
        {{"--format", "x\ty", "a"}, "unbekanntes Format „x\\x09y“ (tsv, csv, json, gpl, pawn, lua)"},
        // "--" behind --format is its value.
        {{"--format", "--", "a"}, "unbekanntes Format „--“ (tsv, csv, json, gpl, pawn, lua)"},
    };
    // Here the message stands alone: unlike the other refusals, an unknown format is not followed
    // by the usage text.
    for (const auto& expected : cases)
        EXPECT_EQ(ParseDumpArguments(expected.Args).Error, "quorvels-dump: " + expected.Message + "\n")
            << testing::PrintToString(expected.Args);
}

TEST(DumpArguments, ALongOptionIsCutInItsMiddle)
{
    const std::string option = "--" + std::string(1000, 'o') + "x";
    const TParsedArguments parsed = ParseDumpArguments(TArgs{option, "a"});
    // The option has 1003 characters. 99 are kept in front ("--" and 97 "o") and 100 behind (99
    // "o" and the "x"), which makes 200 with the "…" between them.
    const std::string quoted = "--" + std::string(97, 'o') + "…" + std::string(99, 'o') + "x";
    EXPECT_EQ(parsed.Error, "quorvels-dump: unbekannte Option „" + quoted + "“\n" + UsageText());
}

// Searches the option table by name; an entry "--format" has to be in it, since the result is
// dereferenced straight away.
const TDumpOption& FormatOption()
{
    const std::span<const TDumpOption> options = DumpOptions();
    return *std::find_if(options.begin(), options.end(), [](const TDumpOption& o) { return o.Name == "--format"; });
}

// Every mode the registry names is reached by its option, and its formats by their names.
TEST(DumpArguments, EveryModeAndFormatOfTheRegistry)
{
    for (const TDumpModeInfo& mode : DumpModes()) {
        TArgs args;
        // The mode with an empty option is the one reached by naming none, as a lone "a" gives
        // Colors.
        if (!mode.Option.empty()) args.push_back(mode.Option);
        // The value has to follow its option directly, so it is added before any file.
        if (mode.TakesValue()) args.push_back("#ffffff");
        if (mode.Files != TFileCount::None) args.push_back("a");
        if (mode.Files == TFileCount::Two) args.push_back("b");
        const TParsedArguments parsed = ParseDumpArguments(args);
        ASSERT_EQ(parsed.Error, "") << mode.Option;
        EXPECT_EQ(parsed.Arguments.Mode, mode.Mode) << mode.Option;
        // --format belongs to exactly the modes whose formats have names.
        const std::vector<const TOutputFormat*> formats = OutputFormats(mode.Mode);
        // Only the first format is asked for its name, so a mode's formats must be either all
        // named or all nameless. empty() comes first because front() needs an element.
        const bool chosen = !formats.empty() && !formats.front()->Name.empty();
        // The option table and the format table state separately which modes take --format; this
        // holds them together.
        EXPECT_EQ(OptionFits(FormatOption(), mode.Mode), chosen) << mode.Option;
        if (!chosen) continue;
        for (const TOutputFormat* format : formats) {
            TArgs named = args;
            // The argument list keeps only a view, so the text needs a variable that lives until
            // the parse is done.
            const std::string choice = "--format=" + std::string(format->Name);
            named.push_back(choice);
            // Pointers are compared, not names: the parser must return the registry's own entry
            // for this mode, not one of the same name from another.
            EXPECT_EQ(ParseDumpArguments(named).Arguments.Format, format) << choice;
        }
    }
}

} // namespace

namespace {

// --game picks whose reading is written; without it the script tables,
// --nearest and --check read as San Andreas, everything else as the file.
TEST(DumpArguments, GameNamesTheReadingAndDefaultsToSanAndreasForTheScriptTables)
{
    using Quorvels::TGameProfile;
    const std::optional<TGameProfile> sa = TGameProfile::SanAndreas;
    // An empty Game means the file's own reading. "--game file" therefore gives the same result as
    // a plain "a", but it also overrides the default of pawn and --check, which would otherwise be
    // San Andreas.
    const struct {
        TArgs Args;
        std::optional<TGameProfile> Game;
    } cases[] = {
        {{"a"}, std::nullopt},
        {{"--format", "json", "a"}, std::nullopt},
        {{"--count", "a"}, std::nullopt},
        {{"--vehicles", "a"}, std::nullopt},
        {{"--format", "pawn", "a"}, sa},
        {{"--format=lua", "a"}, sa},
        {{"--vehicles", "--format", "mta", "a"}, sa},
        {{"--vehicles", "--format", "pawn", "a"}, sa},
        {{"--nearest", "#fff", "a"}, sa},
        {{"--check", "a"}, sa},
        {{"--game", "vc", "a"}, TGameProfile::ViceCity},
        {{"a", "--game=iii", "--count"}, TGameProfile::Three},
        {{"--game", "file", "--format", "pawn", "a"}, std::nullopt},
        {{"--check", "--game=file", "a"}, std::nullopt},
        {{"--game", "sa", "--vehicles", "a"}, sa},
    };
    for (const auto& c : cases) {
        const TParsedArguments parsed = ParseDumpArguments(c.Args);
        ASSERT_EQ(parsed.Error, "") << testing::PrintToString(c.Args);
        EXPECT_EQ(parsed.Arguments.Game, c.Game) << testing::PrintToString(c.Args);
    }
    // Names of games are compared with their case too, but here the usage follows the message,
    // unlike with an unknown format.
    EXPECT_EQ(ParseDumpArguments(TArgs{"--game", "SA", "a"}).Error,
              "quorvels-dump: unbekanntes Spiel „SA“ (sa, vc, iii, file)\n" + UsageText());
    EXPECT_EQ(ParseDumpArguments(TArgs{"a", "--game"}).Error,
              "quorvels-dump: Option „--game“ ohne Spiel\n" + UsageText());
}

} // namespace
