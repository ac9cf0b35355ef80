// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ColorDifference.h"
#include "TFileBuffer.h"
#include "TFileComparison.h"
#include "TLoadedFile.h"

namespace {

using Quorvels::TGameProfile;

constexpr std::optional<TGameProfile> Sa = TGameProfile::SanAndreas;
constexpr std::optional<TGameProfile> Vc = TGameProfile::ViceCity;
constexpr std::optional<TGameProfile> FileReading = std::nullopt;

Quorvels::TLoadedFile WholeFile(const std::string& bytes)
{
    Quorvels::TFileBuffer lines;
    lines.SetText(bytes, Quorvels::TFileBuffer::TExtent::Whole);
    return Quorvels::TLoadedFile(std::move(lines));
}

// Every change's line, colours then vehicles, then the summary; "" when none.
std::string ChangesText(const Quorvels::TFileComparison& comparison)
{
    std::string text;
    const Quorvels::TComparisonCounts counts = comparison.WalkColors([&](const Quorvels::TColorChange& change) {
        text += comparison.ColorChangeText(change) + "\n";
        return true;
    });
    for (const Quorvels::TVehicleChange& change : comparison.VehicleChanges())
        text += comparison.VehicleChangeText(change) + "\n";
    if (counts.Any()) text += comparison.SummaryText(counts);
    return text;
}

struct TPairCase {
    const char* What;
    std::optional<TGameProfile> Profile;
    std::string Old;
    std::string New;
    std::string Changes;
};

const std::string Stock = "# stock-like\ncol\n0,0,0 # 0 black\n245,245,245 # 1 white\n77,132,149 # 2 malachite poly\n"
                          "end\ncar\nadmiral, 34,34, 35,35\nlandstal, 4,1, 123,1\nend\ncar4\nstretch, 1,1,1,1\nend\n";

const TPairCase PairCases[] = {
    TPairCase{"the same file twice", Sa, Stock, Stock, ""},
    TPairCase{"the same file twice, the file's reading", FileReading, Stock, Stock, ""},
    TPairCase{"a repainted colour", Sa, "col\n77,132,149 # 98 malachite poly\nend\n",
              "col\n77,95,96 # 98 malachite poly\nend\n",
              "~ 0   #4d8495 → #4d5f60  ΔE 15,61  # 98 malachite poly\n"
              "1 Farbe geändert, 0 hinzugefügt, 0 entfernt; 0 Fahrzeuge geändert, 0 hinzugefügt, 0 entfernt"},
    TPairCase{"only the comment changed", Sa, "col\n1,2,3 # old\nend\n", "col\n1 2 3 # new\nend\n", ""},
    TPairCase{"a number added", Sa, "col\n1,2,3\nend\n", "col\n1,2,3\n4,5,6 # new\nend\n",
              "+ 1   #040506  # new\n"
              "0 Farben geändert, 1 hinzugefügt, 0 entfernt; 0 Fahrzeuge geändert, 0 hinzugefügt, 0 entfernt"},
    TPairCase{"a number removed", FileReading, "col\n1,2,3 # a\n4,5,6 # b\nend\n", "col\n1,2,3 # a\nend\n",
              "- 1   #040506  # b\n"
              "0 Farben geändert, 0 hinzugefügt, 1 entfernt; 0 Fahrzeuge geändert, 0 hinzugefügt, 0 entfernt"},
    TPairCase{"a value the game keeps from the line before", Sa, "col\n1,2,3\n1,2,3\nend\n",
              "col\n1,2,3\n1\nend\n", ""},
    TPairCase{"the file's reading has no value there", FileReading, "col\n1,2,3 #\n1,2,3 # b\nend\n",
              "col\n1,2,3 #\n1 # b\nend\n",
              "~ 1   #010203 → –        # b\n"
              "1 Farbe geändert, 0 hinzugefügt, 0 entfernt; 0 Fahrzeuge geändert, 0 hinzugefügt, 0 entfernt"},
    TPairCase{"a section word the game does not see", Sa, "col\n1,2,3\nend\n", "COL\n1,2,3\nend\n",
              "- 0   #010203\n"
              "0 Farben geändert, 0 hinzugefügt, 1 entfernt; 0 Fahrzeuge geändert, 0 hinzugefügt, 0 entfernt"},
    TPairCase{"vehicles changed, added and removed", Sa, Stock,
              "col\n0,0,0\n245,245,245\n77,132,149\nend\ncar\nADMIRAL 34 34 36 36\nlandstal 4 1 123 1\n"
              "bobcat 1 1\nend\ncar4\nstretch 1 1 1 1 2 2 2 2\nend\n",
              "~ ADMIRAL  34,34 35,35 → 34,34 36,36\n+ bobcat  1,1\n~ stretch  1,1,1,1 → 1,1,1,1 2,2,2,2\n"
              "0 Farben geändert, 0 hinzugefügt, 0 entfernt; 2 Fahrzeuge geändert, 1 hinzugefügt, 0 entfernt"},
    TPairCase{"names in other case, the last line counting", FileReading,
              "car\nAdmiral 1 1\nadmiral 2 2\nbanshee 3 3\nend\n", "car\nADMIRAL 2 2\nend\n",
              "- banshee  3,3\n"
              "0 Farben geändert, 0 hinzugefügt, 0 entfernt; 0 Fahrzeuge geändert, 0 hinzugefügt, 1 entfernt"},
    TPairCase{"a model moved to car4", Sa, "car\nadmiral 1 1\nend\n", "car4\nadmiral 1 1 1 1\nend\n",
              "~ admiral  1,1 → 1,1,1,1\n"
              "0 Farben geändert, 0 hinzugefügt, 0 entfernt; 1 Fahrzeug geändert, 0 hinzugefügt, 0 entfernt"},
    TPairCase{"car4 read as car by Vice City", Vc, "car\nadmiral 1 1 1 1\nend\n",
              "car4\nadmiral 1 1 1 1\nend\n", ""},
};

TEST(FileComparison, ListsWhatTheReadingSeesChange)
{
    for (const TPairCase& c : PairCases) {
        const Quorvels::TLoadedFile oldFile = WholeFile(c.Old);
        const Quorvels::TLoadedFile newFile = WholeFile(c.New);
        const Quorvels::TFileComparison comparison(oldFile, newFile, c.Profile);
        EXPECT_EQ(ChangesText(comparison), c.Changes) << c.What;
    }
}

TEST(FileComparisonRoom, SaysWhereTheNewFileHasNoRoomInTheGame)
{
    std::string full = "col\n";
    for (int i = 0; i < 129; ++i) full += "1,2,3\n";
    const Quorvels::TLoadedFile oldFile = WholeFile("col\n1,2,3\n");
    const Quorvels::TLoadedFile newFile = WholeFile(full);
    for (const std::optional<TGameProfile> profile : {Sa, Vc, FileReading}) {
        const Quorvels::TFileComparison comparison(oldFile, newFile, profile);
        const Quorvels::TComparisonCounts counts = comparison.Counts();
        EXPECT_EQ(counts.ColorsAdded, 128u);
        EXPECT_EQ(comparison.NewPastRoom(), profile == Sa);
        const bool saysRoom = comparison.SummaryText(counts).find("; ab Farbe 128 hat das Spiel keinen Platz (128 "
                                                                 "Farben, die Datei hat 129)")
            != std::string::npos;
        EXPECT_EQ(saysRoom, profile == Sa);
        std::size_t pastRoom = 0;
        comparison.WalkColors([&](const Quorvels::TColorChange& change) {
            pastRoom += change.PastRoom ? 1 : 0;
            return true;
        });
        EXPECT_EQ(pastRoom, profile == Sa ? 1u : 0u);
    }
}

TEST(FileComparisonColors, CarryBothValuesTheirDistanceAndLines)
{
    const Quorvels::TLoadedFile oldFile = WholeFile("col\n# c\n10,20,30\n40,50,60 # b\nend\n");
    const Quorvels::TLoadedFile newFile = WholeFile("col\n10,20,30\n\n\n40,50,61 # b2\n");
    const Quorvels::TFileComparison comparison(oldFile, newFile, FileReading);
    std::size_t walked = 0;
    comparison.WalkColors([&](const Quorvels::TColorChange& change) -> bool {
        ++walked;
        EXPECT_EQ(change.Number, 1u);
        EXPECT_EQ(change.Old, 0x3C3228u);
        EXPECT_EQ(change.New, 0x3D3228u);
        EXPECT_TRUE(change.DeltaE.has_value());
        if (!change.DeltaE) return false;
        EXPECT_DOUBLE_EQ(*change.DeltaE, Quorvels::DeltaE2000(Quorvels::SrgbToLab(0x3C3228u),
                                                              Quorvels::SrgbToLab(0x3D3228u)));
        EXPECT_EQ(change.OldLine, 4u);
        EXPECT_EQ(change.NewLine, 5u);
        EXPECT_EQ(change.Comment(), "# b2");
        return false;
    });
    EXPECT_EQ(walked, 1u);
}

} // namespace
