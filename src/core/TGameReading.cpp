// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TGameReading.h"

#include <algorithm>
#include <cstring>

#include "Strings.h"
#include "LineBreaks.h"
#include "TSectionIndex.h"
#include "VehicleWalk.h"

namespace Quorvels {

namespace {

// What sscanf's "%d" and "%s" skip in the C locale, and "," and CR, which the
// game made blanks (CR is one of isspace's anyway).
bool IsGameBlank(char c) noexcept
{
    return c == ' ' || c == ',' || (c >= '\t' && c <= '\r');
}

// Bytes the start skips: <= ' ' as a signed char, so 0x01-0x20 and 0x80-0xFF
// (a line's text has no NUL).
bool IsSkippedAtStart(char c) noexcept
{
    return static_cast<signed char>(c) <= ' ';
}

bool StartsWith(const char* at, std::size_t size, std::string_view word) noexcept
{
    return size >= word.size() && std::memcmp(at, word.data(), word.size()) == 0;
}

enum class TState : std::uint8_t { Outside, Color, Car, Car4 };

// Where the text of a game's line [begin, end) ends: at its first NUL.
std::size_t TextEnd(std::string_view text, std::size_t begin, std::size_t end) noexcept
{
    const void* nul = std::memchr(text.data() + begin, 0, end - begin);
    return nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - text.data()) : end;
}

// Where the rest of a line's text [begin, end) starts behind the bytes the
// game skips: at most 10 in San Andreas, all in III and Vice City. The line
// does nothing when its rest is empty or starts with "#" (Skipped).
std::size_t RestStart(std::string_view text, std::size_t begin, std::size_t end, TGameProfile profile) noexcept
{
    const std::size_t maxSkip = profile == TGameProfile::SanAndreas ? 10 : end - begin;
    std::size_t start = begin;
    while (start < end && start - begin < maxSkip && IsSkippedAtStart(text[start])) ++start;
    return start;
}

bool Skipped(std::string_view text, std::size_t rest, std::size_t end) noexcept
{
    return rest == end || text[rest] == '#';
}

} // namespace

std::string_view GameProfileName(TGameProfile profile) noexcept
{
    switch (profile) {
    case TGameProfile::SanAndreas: return "sa";
    case TGameProfile::ViceCity: return "vc";
    case TGameProfile::Three: return "iii";
    }
    return "sa";
}

std::optional<TGameProfile> FindGameProfile(std::string_view name) noexcept
{
    for (const TGameProfile profile : GameProfiles)
        if (GameProfileName(profile) == name) return profile;
    return std::nullopt;
}

std::size_t GameColorRoom(TGameProfile profile) noexcept
{
    return profile == TGameProfile::SanAndreas ? 128 : 256;
}

TGameLine CutGameLine(TPaddedText text, std::size_t pos) noexcept
{
    // The line rule's piece (VehicleWalk.h), whose text a NUL ends.
    const Detail::TGameLinePiece piece = Detail::GameLinePieceAt(text, pos, text.size());
    return {pos, TextEnd(text, pos, piece.End), piece.Next, !piece.Ends};
}

bool ScanGameNumber(const char* text, std::size_t& pos, std::size_t end, std::int32_t& value) noexcept
{
    std::size_t at = pos;
    while (at < end && IsGameBlank(text[at])) ++at;
    bool negative = false;
    if (at < end && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    if (at >= end || text[at] < '0' || text[at] > '9') return false;
    // The games' runtime (Microsoft's C library of their time) adds up the
    // digits in 32 bits without an overflow check, so a long number wraps
    // around; a byte of it is then the number's value modulo 256 exactly.
    std::uint32_t sum = 0;
    for (; at < end && text[at] >= '0' && text[at] <= '9'; ++at) sum = sum * 10u + static_cast<std::uint32_t>(text[at] - '0');
    if (negative) sum = 0u - sum;
    value = static_cast<std::int32_t>(sum);
    pos = at;
    return true;
}

class TGameReading::TReader {
public:
    TReader(TGameReading& result, std::size_t keptSlots) : Result(result), Text(result.Whole), KeptSlots(keptSlots) {}

    void Run()
    {
        // Room for as many lines as the game can cut from the text, reserved
        // and not touched: only the pages the lines fill become resident, and
        // nothing is moved while they grow.
        const std::size_t most = CountLineBreaks(Text, 0, Text.size()) + Text.size() / GameLineBytes + 1;
        Result.SlotList.reserve(std::min(most, KeptSlots));
        Result.Vehicles.reserve(most);
        std::size_t lineNumber = 1;
        bool continued = false;
        for (std::size_t pos = 0; pos < Text.size();) {
            const TGameLine line = CutGameLine(Text, pos);
            if (TakeLine(line, static_cast<std::uint32_t>(lineNumber), continued) && continued
                && (Result.Splits.empty() || Result.Splits.back().Line != lineNumber))
                Result.Splits.push_back({static_cast<std::uint32_t>(lineNumber)});
            // The file's own line breaks inside (a lone CR) count as its lines do.
            lineNumber += CountLineBreaks(Text, pos, line.Next);
            continued = line.GoesOn;
            pos = line.Next;
        }
        if (State == TState::Car || State == TState::Car4) Sections.back().End = Text.size();
        ReadVehicles();
        FindModels();
    }

private:
    // Takes one game line; true when it did something (was not skipped or ignored).
    // Takes one game line; true when it did something (was not skipped or
    // ignored). The vehicle sections' bounds are noted, their lines read behind.
    bool TakeLine(const TGameLine& line, std::uint32_t lineNumber, bool continued)
    {
        const std::size_t start = RestStart(Text, line.Begin, line.End, Result.GameProfile);
        if (Skipped(Text, start, line.End)) return false;
        const char* rest = Text.data() + start;
        const std::size_t restSize = line.End - start;
        if (!continued) NoteUnseenWord(line, start, lineNumber);
        if (State == TState::Outside) {
            if (StartsWith(rest, restSize, "col")) {
                State = TState::Color;
            } else if (Result.GameProfile == TGameProfile::SanAndreas && StartsWith(rest, restSize, "car4")) {
                State = TState::Car4;
            } else if (StartsWith(rest, restSize, "car")) {
                State = TState::Car;
            } else {
                return false;
            }
            if (State != TState::Color)
                Sections.push_back({State == TState::Car4 ? TVehicleSection::Car4 : TVehicleSection::Car, line.Next, line.Next});
            return true;
        }
        if (StartsWith(rest, restSize, "end")) {
            if (State != TState::Color) Sections.back().End = line.Begin;
            State = TState::Outside;
            return true;
        }
        if (State == TState::Color) TakeColor(line, lineNumber, continued);
        return true;
    }

    // The vehicle sections' lines, by the one walk (VehicleWalk.h) with the
    // game's line rule, numbered as the file's lines.
    void ReadVehicles()
    {
        std::size_t lastLine = 0;
        WalkVehicleLines(
            Text, Sections, TLineRule::Game,
            [&](const TVehicleLineText& piece) {
                const auto begin = static_cast<std::size_t>(piece.Text.data() - Text.data());
                const std::size_t end = TextEnd(Text, begin, begin + piece.Text.size());
                // A line's further pieces share its number.
                const bool continued = piece.Line == lastLine;
                lastLine = piece.Line;
                if (Skipped(Text, RestStart(Text, begin, end, Result.GameProfile), end)) return true;
                TakeVehicle(begin, end, static_cast<std::uint32_t>(piece.Line), piece.Section, continued);
                return true;
            },
            {}, TLineRule::File);
    }

    void TakeColor(const TGameLine& line, std::uint32_t lineNumber, bool continued)
    {
        const auto index = static_cast<std::uint32_t>(Result.AllSlots++);
        // What the slot before holds, kept where this line reads nothing.
        TGameSlot slot;
        std::memcpy(slot.Value, Last.Value, 3);
        slot.Known = Last.Known;
        slot.Line = lineNumber;
        slot.Offset = static_cast<std::uint32_t>(line.Begin);
        slot.Continued = continued;
        std::size_t pos = line.Begin;
        for (int c = 0; c < 3; ++c) {
            std::int32_t value = 0;
            if (!ScanGameNumber(Text.data(), pos, line.End, value)) break;
            const auto bit = static_cast<std::uint8_t>(1u << c);
            slot.Value[c] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & 0xFFu);
            slot.Read |= bit;
            slot.Known |= bit;
            if (value < 0 || value > 255) slot.Wrapped |= bit;
        }
        Last = slot;
        if (index >= KeptSlots) return;
        for (int c = 0; c < 3; ++c) {
            if ((slot.Read >> c & 1u) != 0) continue;
            std::vector<TKeptRun>& runs = Result.KeptRuns[c];
            if (!runs.empty() && runs.back().To == index)
                ++runs.back().To;
            else
                runs.push_back({index, index + 1});
        }
        Result.SlotList.push_back(slot);
    }

    // A vehicle line, its text [begin, end).
    void TakeVehicle(std::size_t begin, std::size_t end, std::uint32_t lineNumber, TVehicleSection section,
                     bool continued)
    {
        const char* text = Text.data();
        std::size_t pos = begin;
        while (pos < end && IsGameBlank(text[pos])) ++pos;
        const std::size_t nameStart = pos;
        while (pos < end && !IsGameBlank(text[pos])) ++pos;
        TGameVehicleLine vehicle;
        vehicle.Name = std::string_view(text + nameStart, pos - nameStart);
        vehicle.Line = lineNumber;
        vehicle.Offset = static_cast<std::uint32_t>(begin);
        vehicle.Continued = continued;
        vehicle.Section = section;
        vehicle.FirstNumber = static_cast<std::uint32_t>(Result.AllNumbers.size());
        // Without a name sscanf reads nothing at all.
        if (!vehicle.Name.empty()) {
            const std::size_t size = CombinationSize(vehicle.Section);
            const std::size_t most = size * GameMaxCombinations;
            std::size_t count = 0;
            std::int32_t value = 0;
            std::uint8_t numbers[4 * GameMaxCombinations];
            while (ScanGameNumber(text, pos, end, value)) {
                if (count == most) {
                    vehicle.MoreThanEight = true;
                    break;
                }
                numbers[count++] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & 0xFFu);
            }
            vehicle.Combinations = static_cast<std::uint8_t>(count / size);
            Result.AllNumbers.insert(Result.AllNumbers.end(), numbers, numbers + vehicle.Combinations * size);
        }
        Result.Vehicles.push_back(vehicle);
    }

    // A line the file's rules read as a section word, which the game passes by.
    void NoteUnseenWord(const TGameLine& line, std::size_t start, std::uint32_t lineNumber)
    {
        const std::string_view trimmed = Trim(std::string_view(Text.data() + line.Begin, line.End - line.Begin));
        if (trimmed.size() < 3 || trimmed.size() > 4) return;
        const bool outside = State == TState::Outside;
        std::string_view word;
        for (const std::string_view candidate : {"col", "car", "car4", "end"})
            if (SameTextAscii(trimmed, candidate) && (candidate == "end") != outside) word = candidate;
        if (word.empty()) return;
        const auto at = static_cast<std::size_t>(trimmed.data() - Text.data());
        TGameUnseenWord::TWhy why = TGameUnseenWord::TWhy::Case;
        if (at != start) {
            // Bytes in front of it the start did not skip: too many, or not blanks to the file.
            why = TGameUnseenWord::TWhy::Indented;
        } else if (trimmed == word) {
            if (word != "car4" || Result.GameProfile == TGameProfile::SanAndreas) return;
            why = TGameUnseenWord::TWhy::Car4AsCar;
        }
        Result.Unseen.push_back({lineNumber, word, why});
    }

    // Per model (ASCII case ignored) its last line counts; the lines before
    // are replaced. One pass with a table of the last line of each name, open
    // addressing by a hash of the folded name (a name has at most 1023 bytes).
    void FindModels()
    {
        std::vector<TGameVehicleLine>& lines = Result.Vehicles;
        constexpr std::uint32_t empty = TGameVehicleLine::None;
        std::size_t size = 16;
        while (size < lines.size() * 2) size *= 2;
        std::vector<std::uint32_t> table(size, empty);
        std::vector<bool> replaced(lines.size(), false);
        for (std::uint32_t i = 0; i < lines.size(); ++i) {
            const std::string_view name = lines[i].Name;
            if (name.empty()) continue;
            std::uint64_t hash = 14695981039346656037u;
            for (const char c : name) {
                const char folded = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
                hash = (hash ^ static_cast<unsigned char>(folded)) * 1099511628211u;
            }
            for (std::size_t at = hash & (size - 1);; at = (at + 1) & (size - 1)) {
                if (table[at] == empty) {
                    table[at] = i;
                    break;
                }
                if (SameVehicleName(lines[table[at]].Name, name)) {
                    lines[i].Replaced = table[at];
                    replaced[table[at]] = true;
                    table[at] = i;
                    break;
                }
            }
        }
        for (std::uint32_t i = 0; i < lines.size(); ++i)
            if (!lines[i].Name.empty() && !replaced[i]) Result.ModelLines.push_back(i);
    }

    TGameReading& Result;
    TPaddedText Text;
    std::size_t KeptSlots;
    TState State = TState::Outside;
    TGameSlot Last;
    // The vehicle sections as the game sees them: from the line behind a
    // "car" line up to its "end" line or the text's end.
    std::vector<TVehicleSectionBounds> Sections;
};

TGameReading TGameReading::Read(TPaddedText whole, TGameProfile profile, std::size_t keptSlots)
{
    TGameReading reading;
    reading.Whole = whole;
    reading.GameProfile = profile;
    TReader(reading, keptSlots).Run();
    return reading;
}

std::optional<std::size_t> TGameReading::KeptFrom(std::size_t slot, int component) const noexcept
{
    if (slot >= SlotList.size() || (SlotList[slot].Read >> component & 1u) != 0) return std::nullopt;
    const std::vector<TKeptRun>& runs = KeptRuns[component];
    const auto run = std::upper_bound(runs.begin(), runs.end(), slot,
                                      [](std::size_t s, const TKeptRun& r) { return s < r.From; });
    if (run == runs.begin() || run[-1].From == 0) return std::nullopt;
    return std::size_t{run[-1].From} - 1;
}

std::optional<std::int32_t> TGameReading::ReadValue(std::size_t slot, int component) const noexcept
{
    if (slot >= SlotList.size() || (SlotList[slot].Read >> component & 1u) == 0) return std::nullopt;
    const TGameLine line = CutGameLine(Whole, SlotList[slot].Offset);
    std::size_t pos = line.Begin;
    std::int32_t value = 0;
    for (int c = 0; c <= component; ++c)
        if (!ScanGameNumber(Whole.data(), pos, line.End, value)) return std::nullopt;
    return value;
}

std::string_view TGameReading::LineText(std::size_t slot) const noexcept
{
    if (slot >= SlotList.size()) return {};
    const TGameLine line = CutGameLine(Whole, SlotList[slot].Offset);
    return Whole.substr(line.Begin, line.End - line.Begin);
}

std::string_view TGameReading::Comment(std::size_t slot) const noexcept
{
    const std::string_view text = LineText(slot);
    const std::size_t hash = text.find('#');
    return hash == std::string_view::npos ? std::string_view() : Trim(text.substr(hash));
}

} // namespace Quorvels
