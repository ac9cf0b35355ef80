// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

// What the games make of a colour file: San Andreas, Vice City and III read it
// their own way, not by the file's grammar (ColorLine.h, VehicleLine.h). The
// file is opened as text (CR LF becomes LF) and read with fgets into a
// 1024-byte buffer, so a line of more than 1023 bytes goes on as further lines
// (with the same file line), and a NUL ends only its line's text. Per line:
// - the start: San Andreas skips at most 10 leading bytes <= ' ' as a signed
//   char (0x01-0x20 and 0x80-0xFF), III and Vice City all of them; from there
//   "," and CR are blanks; an empty rest, or one starting with "#", is skipped;
// - sections open outside one by their first letters, case-sensitive: "col",
//   in San Andreas "car4" before "car", in III and Vice City "car" only (their
//   "car4" opens a section of two colours a combination); inside one a line
//   starting with "end" closes it, nothing else does;
// - a colour line takes the next slot and reads sscanf("%d %d %d") from the
//   buffer's first byte (a skipped byte >= 0x80 stops it there); what it does
//   not read is kept from the colour line before; each value is kept as a byte;
// - a vehicle line is a name (the first word) and up to 8 combinations of
//   "%d" numbers, up to the first word that is none; a model keeps the
//   combinations of its last line.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "LineBreaks.h"
#include "TLargeBuffer.h"
#include "TPaddedText.h"
#include "VehicleLine.h"

namespace Quorvels {

enum class TGameProfile : std::uint8_t { SanAndreas, ViceCity, Three };

inline constexpr TGameProfile GameProfiles[] = {TGameProfile::SanAndreas, TGameProfile::ViceCity,
                                                TGameProfile::Three};

// "sa", "vc", "iii": what --game names them.
std::string_view GameProfileName(TGameProfile profile) noexcept;
// The profile `name` names, if any.
std::optional<TGameProfile> FindGameProfile(std::string_view name) noexcept;
// The colour slots the game has: 128 in San Andreas, 256 in III and Vice City.
std::size_t GameColorRoom(TGameProfile profile) noexcept;

// The game's name buffer keeps 63 bytes (its line buffer GameLineBytes, LineBreaks.h).
inline constexpr std::size_t GameNameBytes = 63;
inline constexpr std::size_t GameMaxCombinations = 8;

// One line as the game's fgets reads it from `pos` (a place where one starts).
struct TGameLine {
    std::size_t Begin = 0; // its first byte
    std::size_t End = 0;   // the end of its text: before its break, or at its first NUL
    std::size_t Next = 0;  // where the next one starts; the text's size when none does
    // The line goes on in the next one: it had more than GameLineBytes bytes.
    bool GoesOn = false;
};
TGameLine CutGameLine(TPaddedText text, std::size_t pos) noexcept;

// What one colour slot holds after the game read its line. Components are
// red, green, blue (0, 1, 2); bit c of a mask stands for component c.
struct TGameSlot {
    std::uint32_t Line = 0;   // the 1-based line of the file (CR, LF or CR LF end one)
    std::uint32_t Offset = 0; // where the game's line starts in the whole text
    std::uint8_t Value[3] = {0, 0, 0};
    std::uint8_t Read = 0;    // the components its line read
    std::uint8_t Known = 0;   // the components that have a value (read, or kept from one that had)
    std::uint8_t Wrapped = 0; // the components it read outside 0-255, kept as their low byte
    // Its line is the rest of a line longer than GameLineBytes.
    bool Continued = false;

    bool HasColor() const noexcept { return Known == 7; }
    // Red in bits 0-7, green in 8-15, blue in 16-23, as ComposeColor.
    std::uint32_t Color() const noexcept
    {
        return std::uint32_t{Value[0]} | std::uint32_t{Value[1]} << 8 | std::uint32_t{Value[2]} << 16;
    }
};

// One vehicle line as the game reads it.
struct TGameVehicleLine {
    static constexpr std::uint32_t None = 0xFFFFFFFFu;
    std::uint32_t Line = 0;     // the 1-based line of the file
    std::uint32_t Offset = 0;   // where the game's line starts in the whole text
    std::uint32_t FirstNumber = 0; // into TGameReading::Numbers()
    std::uint32_t Replaced = None; // the line of the same model before it, an index into VehicleLines()
    // Its name, the first word, as the file spells it: NameSize bytes from
    // NameSkip behind Offset (TGameReading::Name). A line has at most
    // GameLineBytes bytes, so both fit 16 bits, and a million lines take 24 MB.
    std::uint16_t NameSkip = 0;
    std::uint16_t NameSize = 0;
    TVehicleSection Section = TVehicleSection::Car; // Car4 only in San Andreas
    std::uint8_t Combinations = 0; // the complete ones kept, at most GameMaxCombinations
    bool MoreThanEight = false;    // numbers behind the 8th combination, which the game ignores
    bool Continued = false;        // the rest of a line longer than GameLineBytes

    bool NameTooLong() const noexcept { return NameSize > GameNameBytes; }
    bool HasName() const noexcept { return NameSize > 0; }
};

// A line that reads as a section word by the file's rules ("col", "car",
// "car4", "end" in any case, blanks around it) where the game, whose words are
// case-sensitive, does not see it as that word.
struct TGameUnseenWord {
    enum class TWhy : std::uint8_t {
        Case,     // not in lower case
        Indented, // more than 10 bytes in front of it (San Andreas)
        Car4AsCar, // III and Vice City know no "car4": two colours a combination
    };
    std::uint32_t Line = 0;
    std::string_view Word; // "col", "car", "car4" or "end"
    TWhy Why = TWhy::Case;
};

// A file line longer than GameLineBytes whose rest the game reads as a line
// of its own that does something (not skipped).
struct TGameSplitLine {
    std::uint32_t Line = 0;
};

// The game's reading of a whole text: every colour slot its colour lines take
// (also those past the game's room), every vehicle line, and per model the
// line that counts. Memory: 16 bytes a colour line, 24 a vehicle line and a
// byte a number, and what is odd (kept components, words, splits) in
// proportion to how often it is; the time is one pass over the text, its
// sections' lines read in slices on the threads (from 1 MiB, ThreadPolicy.h),
// and one over the vehicle lines' names, in parts on the threads.
class TGameReading {
public:
    TGameReading() = default;
    // Reads `whole`, every byte of a file (its BOM and its bytes behind a NUL).
    // Only the first `keptSlots` slots are kept (a check needs those up to
    // the first past the room); the others are counted.
    static TGameReading Read(TPaddedText whole, TGameProfile profile, std::size_t keptSlots = static_cast<std::size_t>(-1));

    TGameProfile Profile() const noexcept { return GameProfile; }
    std::size_t Room() const noexcept { return GameColorRoom(GameProfile); }

    // The slots kept, in order: all of them but for a reading told to keep fewer.
    std::span<const TGameSlot> Slots() const noexcept { return {SlotData(), SlotSize}; }
    // How many slots the game's colour lines take, kept or not.
    std::size_t SlotCount() const noexcept { return AllSlots; }
    // Whether slot `slot` lies past the game's room (it writes over other memory).
    bool PastRoom(std::size_t slot) const noexcept { return slot >= Room(); }
    // The slot whose line component `component` of slot `slot` was kept
    // from; none when the slot read it itself, or when no colour line before it
    // read one (then it has no value).
    std::optional<std::size_t> KeptFrom(std::size_t slot, int component) const noexcept;
    // The value component `component` of slot `slot` read, as the game's int
    // held it (300, -1), before it was kept as a byte; none when it read none.
    std::optional<std::int32_t> ReadValue(std::size_t slot, int component) const noexcept;
    // The comment of a slot's line: from its first "#" to its end, blanks
    // trimmed ("" without one); a view into the text.
    std::string_view Comment(std::size_t slot) const noexcept;
    // The game's line of a slot, from its start to the end of its text.
    std::string_view LineText(std::size_t slot) const noexcept;

    std::span<const TGameVehicleLine> VehicleLines() const noexcept { return {VehicleData(), VehicleSize}; }
    // The numbers of a vehicle line's kept combinations, as bytes, each
    // combination CombinationSize(line.Section) of them.
    const std::uint8_t* Numbers(const TGameVehicleLine& line) const noexcept { return NumberData() + line.FirstNumber; }
    // A vehicle line's name, a view into the whole text.
    std::string_view Name(const TGameVehicleLine& line) const noexcept
    {
        return Whole.substr(std::size_t{line.Offset} + line.NameSkip, line.NameSize);
    }
    std::size_t NumberCount(const TGameVehicleLine& line) const noexcept
    {
        return std::size_t{line.Combinations} * CombinationSize(line.Section);
    }
    // The line that counts of each model (its last, not replaced by a later
    // one; lines without a name left out): indices into VehicleLines(), ascending.
    const std::vector<std::uint32_t>& Models() const noexcept { return ModelLines; }

    const std::vector<TGameUnseenWord>& UnseenWords() const noexcept { return Unseen; }
    const std::vector<TGameSplitLine>& SplitLines() const noexcept { return Splits; }

private:
    class TReader;

    // Slots [From, To) that did not read a component, back to back: the one
    // in front of From is where they kept it from (none for From 0).
    struct TKeptRun {
        std::uint32_t From;
        std::uint32_t To;
    };

    TPaddedText Whole;
    TGameProfile GameProfile = TGameProfile::SanAndreas;
    // The slots kept, the vehicle lines and their numbers, each in memory
    // taken once for as many as the text can cut (not touched: only the
    // pages they fill become resident, huge ones where the system has them),
    // and filled on the threads.
    TLargeBuffer SlotMemory;
    TGameSlot* SlotData() const noexcept { return reinterpret_cast<TGameSlot*>(SlotMemory.Data()); }
    std::size_t SlotSize = 0;
    std::size_t SlotRoom = 0;
    std::size_t AllSlots = 0;
    std::vector<TKeptRun> KeptRuns[3];
    TLargeBuffer VehicleMemory;
    TGameVehicleLine* VehicleData() const noexcept { return reinterpret_cast<TGameVehicleLine*>(VehicleMemory.Data()); }
    std::size_t VehicleSize = 0;
    std::size_t VehicleRoom = 0;
    TLargeBuffer NumberMemory;
    std::uint8_t* NumberData() const noexcept { return reinterpret_cast<std::uint8_t*>(NumberMemory.Data()); }
    std::size_t NumberSize = 0;
    std::size_t NumberRoom = 0;
    std::vector<std::uint32_t> ModelLines;
    std::vector<TGameUnseenWord> Unseen;
    std::vector<TGameSplitLine> Splits;
};

// The "%d" conversion the games' sscanf does, from `pos` of bytes [pos, end):
// blanks (isspace, and "," as the game made them), an optional sign, decimal
// digits. True when it read a number; `pos` then stands behind it.
bool ScanGameNumber(const char* text, std::size_t& pos, std::size_t end, std::int32_t& value) noexcept;

} // namespace Quorvels
