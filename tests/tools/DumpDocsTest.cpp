// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The tool's documents against its tables: the README's table of modes, the
// manual page's synopsis and --help name the same modes, options and formats.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "DumpArguments.h"

using namespace Quorvels;

namespace {

// Loads a document from the source tree. A file that does not open gives an empty string, not an
// error; ReadmeToolRows then finds no rows, which the README test asserts against.
std::string ReadSource(const char* path)
{
    // Binary mode leaves line ends as stored. With CRLF a '\r' would stay on each line and the
    // exact heading comparisons below would no longer match.
    std::ifstream in(std::string(QUORVELS_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A last line without '\n' still counts, and a final '\n' adds no empty line.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The words of `text` that start with "--" ("--ide" of "[--ide DATEI]").
std::vector<std::string> Options(std::string_view text)
{
    std::vector<std::string> options;
    for (std::size_t at = text.find("--"); at != std::string_view::npos; at = text.find("--", at)) {
        // The name runs on over letters, digits and '-', so "--ide=x" gives "--ide". The cast is
        // needed because UTF-8 bytes may be negative as char, which isalnum does not accept.
        std::size_t end = at + 2;
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '-')) ++end;
        if (end > at + 2 && (at == 0 || text[at - 1] != '-')) options.emplace_back(text.substr(at, end - at));
        at = end;
    }
    return options;
}

// Finds `word` with no letter or digit directly beside it: "csv" is found in "tsv|csv" but not in
// "csvx". A hyphen is a boundary too, so "--top" would also be found in "--top-x".
bool HasWord(std::string_view text, std::string_view word)
{
    const auto letter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if ((at == 0 || !letter(text[at - 1])) && (end == text.size() || !letter(text[end]))) return true;
    }
    return false;
}

// Modes without an option are skipped, so nullptr means "not a mode's option" and callers go on to
// OptionNamed. The result points into the DumpModes() table, and callers keep it beyond this call.
const TDumpModeInfo* ModeOfOption(std::string_view option)
{
    for (const TDumpModeInfo& mode : DumpModes())
        if (!mode.Option.empty() && mode.Option == option) return &mode;
    return nullptr;
}

const TDumpOption* OptionNamed(std::string_view name)
{
    for (const TDumpOption& option : DumpOptions())
        if (option.Name == name) return &option;
    return nullptr;
}

// The names --format chooses among for `mode`, in the table's order.
std::vector<std::string> FormatNames(TDumpMode mode)
{
    std::vector<std::string> names;
    for (const TOutputFormat* format : OutputFormats(mode))
        if (!format->Name.empty()) names.emplace_back(format->Name);
    // Empty for a mode without named formats, which the manual page test takes to mean that the
    // mode has no --format.
    return names;
}

// The help's entry for `mode`: its option's lines, and for the default mode --format's.
std::string HelpEntry(const std::string& help, const TDumpModeInfo& mode)
{
    // The line break and two blanks tie the term to the start of an entry; the blank behind it
    // keeps an option from matching a longer one that starts alike.
    const std::string term = "\n  " + std::string(mode.Option.empty() ? "--format" : mode.Option) + " ";
    const std::size_t start = help.find(term);
    if (start == std::string::npos) return {};
    // The last entry has no successor: `end` is then npos, and substr cuts the oversized length
    // down to the rest of the help.
    const std::size_t end = help.find("\n  --", start + 1);
    return help.substr(start, end - start);
}

// A row of the README's table: its first cell, "\|" read as "|".
struct TReadmeRow {
    std::string Cell;
    // The whole line as it stands in the file, for messages and for options named in the other
    // cells.
    std::string Line;
};

std::vector<TReadmeRow> ReadmeToolRows()
{
    std::vector<TReadmeRow> rows;
    bool inSection = false;
    for (const std::string& line : Lines(ReadSource("README.md"))) {
        // Each second-level heading switches the section on or off; a "### " heading does not
        // match and leaves it as it is.
        if (line.starts_with("## ")) inSection = line == "## quorvels-dump";
        // Rows count when their first cell opens with code, which leaves out the table's heading
        // and its line of dashes.
        if (!inSection || !line.starts_with("| `")) continue;
        std::string cell;
        // Starts behind the opening bar: "| `--format tsv\|csv` | x |" gives the cell " `--format
        // tsv|csv` ", blanks and backticks included.
        for (std::size_t at = 1; at < line.size() && line[at] != '|'; ++at) {
            if (line[at] == '\\' && at + 1 < line.size() && line[at + 1] == '|') ++at;
            cell += line[at];
        }
        rows.push_back({cell, line});
    }
    return rows;
}

// Checks both directions: what a row names must be in the tables and, for modes and formats, in
// the help; `named` collects the options so that the end can ask whether the README left one out.
TEST(DumpDocs, TheReadmesTableNamesWhatTheRegistryKnowsAndTheHelpNamesIt)
{
    const std::string help = DumpHelpText("");
    const std::vector<TReadmeRow> rows = ReadmeToolRows();
    ASSERT_FALSE(rows.empty());
    std::set<std::string> named;
    for (const TReadmeRow& row : rows) {
        // A row without a mode's option belongs to the default mode, which has to be the first in
        // the table.
        const TDumpModeInfo* mode = &DumpModes().front();
        std::vector<std::string> formats;
        for (const std::string& option : Options(row.Cell)) {
            named.insert(option);
            if (const TDumpModeInfo* of = ModeOfOption(option)) {
                // --help and --version are checked but do not become the row's mode, so its
                // formats are still looked up under another one.
                if (of->Mode != TDumpMode::Help && of->Mode != TDumpMode::Version) mode = of;
                EXPECT_TRUE(HasWord(help, option)) << option;
            } else {
                EXPECT_NE(OptionNamed(option), nullptr) << "not an option of the tool: " << option;
            }
        }
        // "--format a|b": formats of the row's mode.
        if (const std::size_t at = row.Cell.find("--format "); at != std::string::npos) {
            // Skips the nine characters of "--format " and stops at the closing backtick:
            // "tsv|csv`" becomes "tsv csv" and then two names.
            std::string list = row.Cell.substr(at + 9);
            list = list.substr(0, list.find('`'));
            std::replace(list.begin(), list.end(), '|', ' ');
            std::istringstream words(list);
            for (std::string format; words >> format;) formats.push_back(format);
        }
        // Without this, a list that could not be read would leave the format loop empty and the
        // row would pass unchecked.
        ASSERT_TRUE(row.Cell.find("--format") == std::string::npos || !formats.empty()) << row.Line;
        const std::string entry = HelpEntry(help, *mode);
        ASSERT_FALSE(entry.empty()) << mode->Option;
        for (const std::string& format : formats) {
            const TOutputFormat* known = FindOutputFormat(mode->Mode, format);
            EXPECT_TRUE(known != nullptr && known->Name == format) << format << " of " << row.Line;
            // Looks in this mode's entry and not in the whole help, where another mode's entry
            // could name the format.
            EXPECT_TRUE(HasWord(entry, format)) << format << " in --help's " << entry;
        }
        // The row's other cells may name an option too ("--ide FILE").
        for (const std::string& option : Options(row.Line))
            if (OptionNamed(option) != nullptr) named.insert(option);
    }
    for (const TDumpModeInfo& mode : DumpModes())
        EXPECT_TRUE(mode.Option.empty() || named.contains(std::string(mode.Option))) << mode.Option;
    for (const TDumpOption& option : DumpOptions()) EXPECT_TRUE(named.contains(std::string(option.Name))) << option.Name;
}

// The manual page's synopsis: a block a mode, separated by ".br".
struct TManBlock {
    const TDumpModeInfo* Mode = nullptr;
    std::set<std::string> Options;
    // In the page's order, since the test compares them as a sequence with FormatNames.
    std::vector<std::string> Formats;
};

// Works in two passes: the first gathers the section's lines with their hyphens unescaped, the
// second cuts them into blocks at ".br".
std::vector<TManBlock> ManSynopsis()
{
    std::vector<TManBlock> blocks;
    std::vector<std::string> lines;
    bool inSynopsis = false;
    for (std::string line : Lines(ReadSource("doc/man/quorvels-dump.1.in"))) {
        if (line.starts_with(".SH ")) inSynopsis = line == ".SH ÜBERSICHT";
        if (!inSynopsis || line.starts_with(".SH ")) continue;
        // roff writes a hyphen as "\-"; Options finds "--ide" once "\-\-ide" is turned back.
        for (std::size_t at; (at = line.find("\\-")) != std::string::npos;) line.replace(at, 2, "-");
        lines.push_back(line);
    }
    // Closes the last block, which has no ".br" of its own in the section.
    lines.emplace_back(".br");
    TManBlock block;
    block.Mode = &DumpModes().front();
    // Set by a line with --format, because the names are expected on the line after it.
    bool formatsNext = false;
    for (const std::string& line : lines) {
        if (line == ".br") {
            blocks.push_back(block);
            block = {};
            // The reset clears Mode to nullptr, yet the code below and the test dereference it.
            block.Mode = &DumpModes().front();
            continue;
        }
        if (formatsNext) {
            // Drops the line's first word, the roff macro, so the line must hold a blank. ".B tsv
            // | csv ]" leaves tsv and csv.
            std::istringstream words(line.substr(line.find(' ')));
            for (std::string word; words >> word;)
                if (word != "|" && word != "]") block.Formats.push_back(word);
            formatsNext = false;
        }
        for (const std::string& option : Options(line)) {
            if (const TDumpModeInfo* mode = ModeOfOption(option)) {
                // The first mode's option in a block wins; a second one on the same line changes
                // nothing.
                if (block.Mode->Option.empty()) block.Mode = mode;
            } else {
                block.Options.insert(option);
                formatsNext = formatsNext || option == "--format";
            }
        }
    }
    return blocks;
}

TEST(DumpDocs, TheManualPagesSynopsisShowsEveryModeWithItsOptionsAndFormats)
{
    const std::vector<TManBlock> blocks = ManSynopsis();
    std::set<TDumpMode> shown;
    std::set<TDumpMode> withFormats;
    for (const TManBlock& block : blocks) {
        const TDumpMode mode = block.Mode->Mode;
        shown.insert(mode);
        std::set<std::string> fitting;
        for (const TDumpOption& option : DumpOptions())
            if (OptionFits(option, mode)) fitting.emplace(option.Name);
        // Equal sets, so an option missing from the block fails as well as one that does not fit
        // the mode.
        EXPECT_EQ(block.Options, fitting) << block.Mode->Option;
        if (block.Options.contains("--format")) {
            EXPECT_EQ(block.Formats, FormatNames(mode)) << block.Mode->Option;
            withFormats.insert(mode);
        }
    }
    for (const TDumpModeInfo& mode : DumpModes()) {
        // --version shares the line of --help.
        EXPECT_TRUE(mode.Mode == TDumpMode::Version || shown.contains(mode.Mode)) << mode.Option;
        // Holds both ways: --format stands in the synopsis exactly for the modes that have named
        // formats.
        EXPECT_EQ(withFormats.contains(mode.Mode), !FormatNames(mode.Mode).empty()) << mode.Option;
    }
    // Each mode has its entry under OPTIONEN, and each option is told there
    // (--top within --nearest's).
    const std::string page = ReadSource("doc/man/quorvels-dump.1.in");
    // From this heading to the end of the page. The heading has to exist, as substr throws on
    // npos.
    const std::string options = page.substr(page.find(".SH OPTIONEN"));
    // The page is searched in its roff form here, so the name is escaped instead: "--top" becomes
    // "\-\-top".
    const auto escaped = [](std::string_view name) {
        std::string text;
        for (const char c : name) text += c == '-' ? std::string("\\-") : std::string(1, c);
        return text;
    };
    // An entry is a ".TP" line followed by the option in bold, set with ".B" or with ".BI".
    const auto entry = [&](std::string_view name) {
        return options.find(".TP\n.B " + escaped(name)) != std::string::npos
            || options.find(".TP\n.BI " + escaped(name)) != std::string::npos;
    };
    for (const TDumpModeInfo& mode : DumpModes())
        EXPECT_TRUE(mode.Option.empty() || entry(mode.Option)) << mode.Option;
    for (const TDumpOption& option : DumpOptions())
        EXPECT_NE(options.find(escaped(option.Name)), std::string::npos) << option.Name;
}

// The help lists each mode and option once, its formats in the table's order.
TEST(DumpDocs, TheHelpIsMadeFromTheTables)
{
    const std::string help = DumpHelpText("BESCHREIBUNG");
    const std::vector<std::string> lines = Lines(help);
    for (const TDumpModeInfo& mode : DumpModes()) {
        if (mode.Option.empty()) continue;
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& line) { return line.starts_with("  " + std::string(mode.Option) + " "); }),
                  1)
            << mode.Option;
        const std::string entry = HelpEntry(help, mode);
        std::size_t at = 0;
        for (const std::string& format : FormatNames(mode.Mode)) {
            // Searching on from the last hit enforces the order. Once a name is missing, `at`
            // stays npos and the names after it fail too.
            at = entry.find(format, at);
            EXPECT_NE(at, std::string::npos) << format << " in " << entry;
        }
    }
    for (const TDumpOption& option : DumpOptions())
        for (const TOptionDoc& doc : option.Docs)
            EXPECT_NE(help.find("\n  " + std::string(option.Name) + " " + std::string(doc.Value) + " "), std::string::npos)
                << option.Name;
    // The text passed in has to stand on a line of its own with an empty line after it.
    EXPECT_NE(help.find("\nBESCHREIBUNG\n\n"), std::string::npos);
    // The usage names each mode that reads a file.
    for (const TDumpModeInfo& mode : DumpModes())
        EXPECT_TRUE(mode.Option.empty() || mode.Files == TFileCount::None || HasWord(UsageText(), mode.Option))
            << mode.Option;
}

} // namespace
