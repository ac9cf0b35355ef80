// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// What changes from one colour file to another, as one reading reads both: a
// game's (TGameReading) or the file's own grammar (ColorLine.h, VehicleLine.h).
// Colours are compared by number, vehicles by name as the game matches names
// (ASCII case ignored, the last line of a name counts). The colours are walked
// number by number and never held; the vehicles take one entry a name.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TGameReading.h"
#include "TLoadedFile.h"
#include "VehicleLine.h"

namespace Quorvels {

enum class TChangeKind : std::uint8_t { Changed, Added, Removed };

// One colour number whose colour differs between the two files.
struct TColorChange {
    TChangeKind Kind = TChangeKind::Changed;
    std::size_t Number = 0;
    // The colour values (red in bits 0-7, as ComposeColor, low 24 bits only):
    // none on the side that lacks the number, or where its reading has no
    // value (a game's slot with a component never read, a line that does not convert).
    std::optional<std::uint32_t> Old;
    std::optional<std::uint32_t> New;
    // ΔE00 between Old and New, where both have a value.
    std::optional<double> DeltaE;
    // The 1-based file lines, 0 on the side that lacks the number.
    std::size_t OldLine = 0;
    std::size_t NewLine = 0;
    // The lines' comments from their "#" ("" without one): views into the files' texts.
    std::string_view OldComment;
    std::string_view NewComment;
    // Under a game's reading: the number lies past the game's room.
    bool PastRoom = false;

    // The comment shown with the change: the new line's, a removed one's old.
    bool CommentFromOld() const noexcept { return Kind == TChangeKind::Removed; }
    std::string_view Comment() const noexcept { return CommentFromOld() ? OldComment : NewComment; }
};

// One file's line of a vehicle as its reading reads it: a view into that
// reading, which holds the numbers as bytes (a game) or as read (the file).
struct TVehicleSide {
    bool Exists = false;
    std::string_view Name; // as that file spells it
    std::size_t Line = 0;  // 1-based
    TVehicleSection Section = TVehicleSection::Car;
    std::size_t NumberCount = 0;
    const std::uint8_t* GameNumbers = nullptr;
    const std::uint32_t* FileNumbers = nullptr;

    std::uint32_t Number(std::size_t at) const noexcept
    {
        return GameNumbers != nullptr ? GameNumbers[at] : FileNumbers[at];
    }
    std::size_t CombinationCount() const noexcept { return NumberCount / CombinationSize(Section); }
    // The same section and the same numbers in the same order.
    bool SameCombinations(const TVehicleSide& other) const noexcept;
};

struct TVehicleChange {
    TChangeKind Kind = TChangeKind::Changed;
    TVehicleSide Old; // not Exists for an added one
    TVehicleSide New; // not Exists for a removed one

    // The name shown: as the new file spells it, a removed one's as the old.
    std::string_view Name() const noexcept { return New.Exists ? New.Name : Old.Name; }
};

struct TComparisonCounts {
    std::size_t ColorsChanged = 0;
    std::size_t ColorsAdded = 0;
    std::size_t ColorsRemoved = 0;
    std::size_t VehiclesChanged = 0;
    std::size_t VehiclesAdded = 0;
    std::size_t VehiclesRemoved = 0;

    std::size_t Colors() const noexcept { return ColorsChanged + ColorsAdded + ColorsRemoved; }
    std::size_t Vehicles() const noexcept { return VehiclesChanged + VehiclesAdded + VehiclesRemoved; }
    bool Any() const noexcept { return Colors() + Vehicles() > 0; }
};

// The comparison of two loaded files, which must outlive it. Made, it holds
// the vehicle changes; the colours are compared each time they are walked.
class TFileComparison {
public:
    // `profile` names the game whose reading both files are read with; none
    // reads them by the file's grammar (every colour line numbered as the
    // check numbers them, with its swatch's value; the vehicle table's
    // lines). Throws std::bad_alloc.
    TFileComparison(const TLoadedFile& oldFile, const TLoadedFile& newFile, std::optional<TGameProfile> profile);

    std::optional<TGameProfile> Profile() const noexcept { return GameProfile; }
    const TLoadedFile& OldFile() const noexcept { return *Old; }
    const TLoadedFile& NewFile() const noexcept { return *New; }

    // The colours each file has (a game's slots, or the colour lines).
    std::size_t OldColorCount() const;
    std::size_t NewColorCount() const;
    // Under a game's reading: the new file has colours past the game's room.
    bool NewPastRoom() const;

    // Calls onChange for every number whose colour differs, ascending, until it
    // returns false; gives the counts of the colours walked (the vehicles' too).
    TComparisonCounts WalkColors(const std::function<bool(const TColorChange&)>& onChange) const;
    // The counts of every change: one walk of the colours.
    TComparisonCounts Counts() const;
    // Nothing differs: no vehicle, and a walk of the colours that finds no change.
    bool Equal() const;

    // The vehicles that differ, by name (ASCII case ignored, bytes as unsigned) ascending.
    const std::vector<TVehicleChange>& VehicleChanges() const noexcept { return Vehicles; }

    // The lines the tool writes and the window copies, in UTF-8 (comments and
    // names decoded in their file's code page, nothing escaped):
    // "~ 98  #4d8495 → #4d5f60  ΔE 15,61  # 98 malachite poly",
    // "+ 127 #4d5f60  # 127 new", "- 64  #d78e10",
    // "~ admiral  34,34 35,35 → 34,34 36,36", "+ newcar  1,1", "- oldcar  2,2".
    // With `maxTextChars`, the comment or the name is cut in its middle to
    // that many characters (DecodedCut), for a line that is only shown.
    std::string ColorChangeText(const TColorChange& change, std::size_t maxTextChars = std::string::npos) const;
    std::string VehicleChangeText(const TVehicleChange& change, std::size_t maxTextChars = std::string::npos) const;
    // "3 Farben geändert, 1 hinzugefügt, 0 entfernt; 2 Fahrzeuge geändert, 0
    // hinzugefügt, 1 entfernt", and where the new file has colours past the
    // game's room "; " and GameRoomText of it.
    std::string SummaryText(const TComparisonCounts& counts) const;

private:
    const TLoadedFile* Old;
    const TLoadedFile* New;
    std::optional<TGameProfile> GameProfile;
    std::vector<TVehicleChange> Vehicles;
};

// The parts of those lines, for a writer that appends a long comment or name
// in pieces itself. A colour line is its head, then the comment (none when it
// is ""): "~ 98  #4d8495 → #4d5f60  ΔE 15,61  " (the number left in 3 columns
// and a blank; "–" for a side without a value; the two blanks behind only
// where a comment follows).
void AppendColorChangeHead(std::string& out, const TColorChange& change, bool withComment);
// A vehicle line is its mark ("~ ", "+ ", "- "), the name, then its
// combinations: "  34,34 35,35 → 34,34 36,36" ("–" for a side without any).
void AppendChangeMark(std::string& out, TChangeKind kind);
void AppendVehicleCombinations(std::string& out, const TVehicleChange& change);

} // namespace Quorvels
