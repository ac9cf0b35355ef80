// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// Hostile texts in a colour file (escape sequences, BEL, C1 controls, huge
// tokens, numbers and names) through every message and format: nothing the
// tool writes for a terminal carries a control character of the file, and no
// message line grows with the file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DumpRun.h"

namespace {

constexpr std::size_t MaxMessageLine = 1024;

// What is wrong with `text` as terminal output: a control character other
// than the line break (C0, DEL, or a C1 control in UTF-8), or a line longer
// than MaxMessageLine; "" when nothing is.
std::string TerminalFault(const std::string& text)
{
    std::size_t lineStart = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c == '\n') {
            if (at - lineStart > MaxMessageLine) return "a line of " + std::to_string(at - lineStart) + " bytes";
            lineStart = at + 1;
        } else if (c < 0x20 || c == 0x7F) {
            return "control byte " + std::to_string(c) + " at " + std::to_string(at);
        } else if (c == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
            return "C1 control at " + std::to_string(at);
        }
    }
    return text.size() - lineStart > MaxMessageLine ? "a last line too long" : "";
}

const std::string Escapes = "A\x1b[31mRED\x1b]0;title\x07" "B";
const std::string EscapesShown = "A\\x1b[31mRED\\x1b]0;title\\x07B";

TEST(HostileText, TerminalOutputEscapesControlCharactersAndStaysShort)
{
    TempDir dir;
    const std::string longToken = std::string(100000, 'T') + "\x1b[5m";
    const std::string longNumber = "1" + std::string(100000, '9');
    const std::string longName = std::string(100000, 'L') + "\x9b" "2J";
    const struct {
        const char* Name;
        std::string Bytes;
    } files[] = {
        {"value.dat", "col\n1,2," + Escapes + " # x\n"},
        {"c1value.dat", "col\n1,2,\xC2\x9B" "31m\xC2\x85 # x\n"},
        {"bel.dat", "col\n1,2,\x07\x07 # x\n"},
        {"longvalue.dat", "col\n1,2," + longToken + " # x\n"},
        {"vehicles.dat", "col\n1,2,3 # a\nend\ncar\nE\x7f\xC2\x9B" "vil 1,\xC2\x85" + Escapes + "\nN\xC2\x9B" "ame 5,0\nN\xC2\x9B" "ame 0,0\n"
                         "big 1," + longNumber + "\ntok 0," + longToken + "\n" + longName + " 0,7\n" + longName + " 0,0\nend\n"},
    };
    for (const auto& file : files) {
        const std::string path = Utf8(dir.Write(file.Name, file.Bytes));
        for (const auto& mode : std::vector<std::vector<std::string>>{
                 {}, {"--count"}, {"--format", "csv"}, {"--format", "json"}, {"--format", "gpl"}, {"--check"},
                 {"--vehicles"}, {"--vehicles", "--format", "json"}}) {
            std::vector<std::string> args = mode;
            args.push_back(path);
            const DumpRun run = Dump(dir, args);
            const std::string label = std::string(file.Name) + " " + testing::PrintToString(mode);
            EXPECT_EQ(TerminalFault(run.Err), "") << label << "\n" << run.Err.substr(0, 300);
            if (mode == std::vector<std::string>{"--check"}) {
                EXPECT_EQ(TerminalFault(run.Out), "") << label << "\n" << run.Out.substr(0, 300);
            }
        }
    }
}

TEST(HostileText, MessagesShowControlCharactersAsTheirCodes)
{
    TempDir dir;
    const std::string value = Utf8(dir.Write("value.dat", "col\n1,2," + Escapes + " # x\n"));
    const std::string message = "'" + EscapesShown + "' ist kein gültiger Integerwert.";
    EXPECT_EQ(Dump(dir, {value}).Err, message + "\n");
    EXPECT_EQ(Dump(dir, {"--check", "--game", "file", value}).Out, value + ":2: Fehler: " + message + "\n");
    // json is no terminal's: its own escapes, as before.
    EXPECT_NE(Dump(dir, {"--format", "json", value}).Out.find("\"message\": \"'A\\u001b[31mRED\\u001b]0;title\\u0007B'"),
              std::string::npos);

    const std::string c1 = Utf8(dir.Write("c1.dat", "col\n1,2,\xC2\x9B" "31m # x\n"));
    EXPECT_EQ(Dump(dir, {c1}).Err, "'\\x9b31m' ist kein gültiger Integerwert.\n");

    // In a vehicle line every byte up to a blank parts the texts, ESC and BEL
    // too; DEL and the C1 controls do not.
    const std::string vehicles = Utf8(dir.Write("vehicles.dat", "col\n1,2,3 # a\nend\ncar\nE\x7f\xC2\x9B" "vil 1,2\xC2\x9B" "31m\n"
                                                                  "N\xC2\x9B" "ame 5,0\nN\xC2\x9B" "ame 0,0\nend\n"));
    EXPECT_EQ(Dump(dir, {"--check", "--game", "file", vehicles}).Out,
              vehicles + ":5: Fehler: Fahrzeug E\\x7f\\x9bvil: '2\\x9b31m' ist keine Farbnummer\n"
              + vehicles + ":6: Warnung: Fahrzeug N\\x9bame nutzt Farbe 5, die Tabelle hat nur die Farbe 0\n"
              + vehicles + ":7: Warnung: Fahrzeug N\\x9bame steht schon in Zeile 6\n");
}

// A token, a number and a name of any length are cut in their middle, as a
// colour value is: 200 characters, the message's words whole.
TEST(HostileText, LongTokensNumbersAndNamesAreCutInTheirMiddle)
{
    TempDir dir;
    const std::string token = "t" + std::string(100000, 'o') + "k";
    const std::string number = "1" + std::string(100000, '0') + "9";
    const std::string name = "n" + std::string(100000, '\xE4') + "e"; // ä in Windows-1252
    const std::string path = Utf8(dir.Write("long.dat", "col\n1,2,3 # a\nend\ncar\nx 0," + token + "\ny 0," + number + "\n"
                                                            + name + " 0,3\n" + name + " 0,0\nend\n"));
    const auto cut = [](char first, const std::string& middle, char last) {
        std::string text(1, first);
        for (int i = 0; i < 98; ++i) text += middle;
        text += "…";
        for (int i = 0; i < 99; ++i) text += middle;
        return text + last;
    };
    EXPECT_EQ(Dump(dir, {"--check", "--game", "file", path}).Out,
              path + ":5: Fehler: Fahrzeug x: '" + cut('t', "o", 'k') + "' ist keine Farbnummer\n"
              + path + ":6: Fehler: Fahrzeug y: Farbnummer " + cut('1', "0", '9') + " ist größer als 2147483647\n"
              + path + ":7: Warnung: Fahrzeug " + cut('n', "ä", 'e') + " nutzt Farbe 3, die Tabelle hat nur die Farbe 0\n"
              + path + ":8: Warnung: Fahrzeug " + cut('n', "ä", 'e') + " steht schon in Zeile 7\n");
}

// gpl's names turn C1 controls into blanks as they do C0, also where a
// piece of a long comment ends between the two bytes of one.
TEST(HostileText, PaletteNamesTurnC1ControlsIntoBlanks)
{
    TempDir dir;
    const std::string longRun(16383, 'a');
    const std::string path = Utf8(dir.Write("c1.dat", "col\n1,2,3 # a\xC2\x9B[31mb\xC2\x85\x1b" "c\xC2\xA0" "d\n"
                                                      "4,5,6 #" + longRun + "\xC2\x9B" "b\n7,8,9 # \xC2\x9F\n"));
    EXPECT_EQ(Dump(dir, {"--format", "gpl", path}).Out, "GIMP Palette\nName: c1.dat\nColumns: 8\n#\n"
                                                        "  1   2   3\ta [31mb c\xC2\xA0" "d\n"
                                                        "  4   5   6\t" + longRun + " b\n"
                                                        "  7   8   9\t2\n");
}

} // namespace
