// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TGameReading.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

#include "LineBreaks.h"
#include "LineSlices.h"
#include "OrderedWork.h"
#include "Strings.h"
#include "TSectionIndex.h"
#include "ThreadPolicy.h"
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

namespace {

// CutGameLine where no NUL lies in the line.
TGameLine CutGameLineWithoutNul(TPaddedText text, std::size_t pos) noexcept
{
    const Detail::TGameLinePiece piece = Detail::GameLinePieceAt(text, pos, text.size());
    return {pos, piece.End, piece.Next, !piece.Ends};
}

} // namespace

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
        // A large text's colour lines are read in slices on the threads
        // (ReadStretch); the slices' first lines are counted there too.
        const unsigned threads = ThreadsFor(Text.size());
        std::vector<TLineSlice> slices;
        std::size_t breaks = 0;
        if (threads > 1) {
            slices = SliceLines(Text, 0, Text.size(), CheckSliceBytes, TLineRule::Game);
            PlaceSliceLines(Text, slices, 1, TLineRule::File, threads);
            LastSliceBreaks = CountLineBreaks(Text, slices.back().Begin, Text.size());
            breaks = slices.back().FirstLine - 1 + LastSliceBreaks;
        } else {
            breaks = CountLineBreaks(Text, 0, Text.size());
        }
        // Room for as many lines as the game can cut from the text, reserved
        // and not touched: only the pages the lines fill become resident, and
        // nothing is moved while they grow.
        const std::size_t most = breaks + Text.size() / GameLineBytes + 1;
        Result.SlotRoom = std::min(most + slices.size() + 1, KeptSlots);
        Result.SlotData.reset(static_cast<TGameSlot*>(::operator new(Result.SlotRoom * sizeof(TGameSlot))));
        Result.Vehicles.reserve(most);
        std::size_t lineNumber = 1;
        bool continued = false;
        std::size_t nextSlice = 0;
        for (std::size_t pos = 0; pos < Text.size();) {
            if (State == TState::Color && !continued && !slices.empty()) {
                while (nextSlice < slices.size() && slices[nextSlice].Begin < pos) ++nextSlice;
                if (nextSlice < slices.size() && slices[nextSlice].Begin == pos) {
                    // Up to the line "end", which is read here.
                    pos = ReadColorStretches(std::span(slices).subspan(nextSlice), threads, lineNumber, continued);
                    if (pos >= Text.size()) continue;
                }
            }
            const TGameLine line = CutGameLine(Text, pos);
            const std::size_t sections = Sections.size();
            if (TakeLine(line, static_cast<std::uint32_t>(lineNumber), continued) && continued)
                NoteSplit(Result.Splits, static_cast<std::uint32_t>(lineNumber));
            // The file's own line breaks inside (a lone CR) count as its lines do.
            lineNumber += CountLineBreaks(Text, pos, line.Next);
            // The vehicle walk numbers its lines from here, not from the text's start.
            if (sections == 0 && Sections.size() == 1) FirstSection = {line.Next, lineNumber};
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
        if (!continued) NoteUnseenWord(Text, Result.GameProfile, State == TState::Outside, line, start, lineNumber, Result.Unseen);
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

    // The vehicle lines of one slice, each cut into its own rows: where a
    // slice's first piece goes on the line before, the take in order says so.
    struct alignas(64) TVehicleRows {
        std::vector<TGameVehicleLine> Vehicles;
        std::vector<std::uint8_t> Numbers;
        // The lines of its first and last piece (0: none), and whether the first became a row.
        std::size_t FirstLine = 0;
        std::size_t LastLine = 0;
        bool FirstTaken = false;
    };

    // The vehicle sections' lines, by the one walk (VehicleWalk.h) with the
    // game's line rule, numbered as the file's lines: in slices on the
    // threads, taken in order. A line longer than a slice is read straight
    // into the reading, so its rows are never held twice.
    void ReadVehicles()
    {
        std::size_t bytes = 0;
        for (const TVehicleSectionBounds& section : Sections) bytes += section.End - section.Begin;
        const unsigned threads = ThreadsFor(bytes);
        const TVehicleSlices cut =
            SliceVehicleSections(Text, Sections, CheckSliceBytes, threads, FirstSection, TLineRule::Game);
        const std::size_t ahead = AheadFor(threads);
        const auto ring = std::make_unique<TVehicleRows[]>(ahead);
        std::size_t lastLine = 0;
        RunInOrder(
            cut.Slices.size(), threads, ahead,
            [&](std::size_t s) {
                TVehicleRows& rows = ring[s % ahead];
                rows.Vehicles.clear();
                rows.Numbers.clear();
                if (!cut.Slices[s].Long) ReadVehicleSlice(cut.Slices[s], cut.Sections[s], rows);
            },
            [&](std::size_t s) {
                if (cut.Slices[s].Long) {
                    TVehicleRows own{std::move(Result.Vehicles), std::move(Result.AllNumbers)};
                    const std::size_t first = own.Vehicles.size();
                    ReadVehicleSlice(cut.Slices[s], cut.Sections[s], own);
                    if (own.FirstTaken && own.FirstLine == lastLine) own.Vehicles[first].Continued = true;
                    Result.Vehicles = std::move(own.Vehicles);
                    Result.AllNumbers = std::move(own.Numbers);
                    if (own.FirstLine != 0) lastLine = own.LastLine;
                    return true;
                }
                TVehicleRows& rows = ring[s % ahead];
                // A further piece of the line the slice before ended in.
                if (rows.FirstTaken && rows.FirstLine == lastLine) rows.Vehicles.front().Continued = true;
                if (rows.FirstLine != 0) lastLine = rows.LastLine;
                const auto base = static_cast<std::uint32_t>(Result.AllNumbers.size());
                Result.AllNumbers.insert(Result.AllNumbers.end(), rows.Numbers.begin(), rows.Numbers.end());
                for (TGameVehicleLine vehicle : rows.Vehicles) {
                    vehicle.FirstNumber += base;
                    Result.Vehicles.push_back(vehicle);
                }
                return true;
            });
    }

    // The pieces of `slice` (of a section of kind `section`), appended to `rows`.
    void ReadVehicleSlice(const TLineSlice& slice, TVehicleSection section, TVehicleRows& rows) const
    {
        rows.FirstLine = 0;
        rows.LastLine = 0;
        rows.FirstTaken = false;
        const TVehicleSectionBounds bounds{section, slice.Begin, slice.End};
        WalkVehicleLines(
            Text, std::span(&bounds, 1), TLineRule::Game,
            [&](const TVehicleLineText& piece) {
                const auto begin = static_cast<std::size_t>(piece.Text.data() - Text.data());
                const std::size_t end = TextEnd(Text, begin, begin + piece.Text.size());
                // A line's further pieces share its number.
                const bool continued = piece.Line == rows.LastLine;
                const bool first = rows.FirstLine == 0;
                if (first) rows.FirstLine = piece.Line;
                rows.LastLine = piece.Line;
                if (Skipped(Text, RestStart(Text, begin, end, Result.GameProfile), end)) return true;
                rows.FirstTaken = rows.FirstTaken || first;
                TakeVehicle(Text, begin, end, static_cast<std::uint32_t>(piece.Line), piece.Section, continued,
                            rows.Vehicles, rows.Numbers);
                return true;
            },
            TLinePlace{slice.Begin, slice.FirstLine}, TLineRule::File);
    }

    void TakeColor(const TGameLine& line, std::uint32_t lineNumber, bool continued)
    {
        const auto index = static_cast<std::uint32_t>(Result.AllSlots++);
        TGameSlot slot;
        ReadColorSlot(Text.data(), line, lineNumber, continued, Last, slot);
        if (index >= KeptSlots) return;
        NoteKeptRuns(Result.KeptRuns, index, slot);
        // The room holds every line the text has; a slot beyond would be a fault here.
        if (Result.SlotSize < Result.SlotRoom) Result.SlotData[Result.SlotSize++] = slot;
    }

    // The components a slot holds: red, green, blue in bytes 0-2 of Value.
    struct TKeptColor {
        std::uint32_t Value = 0;
        std::uint8_t Known = 0;
    };

    // Fills `slot` from a colour line; what it does not read is kept from
    // `last`, which then holds what the slot holds. The components are put
    // together in registers and stored once each.
    static void ReadColorSlot(const char* text, const TGameLine& line, std::uint32_t lineNumber, bool continued,
                              TKeptColor& last, TGameSlot& slot) noexcept
    {
        std::uint32_t value = last.Value;
        std::uint8_t read = 0;
        std::uint8_t wrapped = 0;
        std::size_t pos = line.Begin;
        for (int c = 0; c < 3; ++c) {
            std::int32_t number = 0;
            if (!ScanGameNumber(text, pos, line.End, number)) break;
            const auto bit = static_cast<std::uint8_t>(1u << c);
            const unsigned shift = 8u * static_cast<unsigned>(c);
            value = (value & ~(0xFFu << shift)) | (static_cast<std::uint32_t>(number) & 0xFFu) << shift;
            read |= bit;
            if (number < 0 || number > 255) wrapped |= bit;
        }
        last.Value = value;
        last.Known |= read;
        slot.Line = lineNumber;
        slot.Offset = static_cast<std::uint32_t>(line.Begin);
        slot.Value[0] = static_cast<std::uint8_t>(value);
        slot.Value[1] = static_cast<std::uint8_t>(value >> 8);
        slot.Value[2] = static_cast<std::uint8_t>(value >> 16);
        slot.Read = read;
        slot.Known = last.Known;
        slot.Wrapped = wrapped;
        slot.Continued = continued;
    }

    // Slot `index`'s components that its line did not read, added to the runs.
    static void NoteKeptRuns(std::vector<TKeptRun> (&keptRuns)[3], std::uint32_t index, const TGameSlot& slot)
    {
        for (int c = 0; c < 3; ++c) {
            if ((slot.Read >> c & 1u) != 0) continue;
            std::vector<TKeptRun>& runs = keptRuns[c];
            if (!runs.empty() && runs.back().To == index)
                ++runs.back().To;
            else
                runs.push_back({index, index + 1});
        }
    }

    static void NoteSplit(std::vector<TGameSplitLine>& splits, std::uint32_t lineNumber)
    {
        if (splits.empty() || splits.back().Line != lineNumber) splits.push_back({lineNumber});
    }

    // What one slice of colour lines read on its own: its slots' Known are
    // only what its own lines read, its runs count from its first slot.
    struct alignas(64) TColorStretch {
        std::vector<TGameSlot> Slots;
        std::vector<TKeptRun> Runs[3];
        std::vector<TGameUnseenWord> Unseen;
        std::vector<TGameSplitLine> Splits;
        // The slots its lines take, kept in Slots or (past the slots kept) not.
        std::size_t Count = 0;
        // It met a line starting with "end", at EndPos, which it left unread.
        bool Ended = false;
        std::size_t EndPos = 0;
        std::size_t EndLine = 0;
        bool EndContinued = false;
    };

    // The lines of `slice` read as a colour section's, up to its end or a line
    // "end"; `keep`: with its slots, else only counted.
    // `fileBreaks`: its line breaks by the file's rule. Each line is first
    // taken to break at its LF alone; where the lines so counted miss a lone
    // CR, the slice is read again with every line's breaks counted.
    static void ReadStretch(TPaddedText text, TGameProfile profile, const TLineSlice& slice, std::size_t fileBreaks,
                            bool keep, TColorStretch& out)
    {
        const std::size_t lfBreaks = ReadStretchLines(text, profile, slice, keep, false, out);
        const std::size_t breaks = out.Ended ? CountLineBreaks(text, slice.Begin, out.EndPos) : fileBreaks;
        if (lfBreaks != breaks) ReadStretchLines(text, profile, slice, keep, true, out);
    }

    // One reading of ReadStretch, each line's breaks counted (`exact`) or
    // taken from its LF; returns the breaks so taken.
    static std::size_t ReadStretchLines(TPaddedText text, TGameProfile profile, const TLineSlice& slice, bool keep,
                                        bool exact, TColorStretch& out)
    {
        out.Count = 0;
        out.Slots.clear();
        for (std::vector<TKeptRun>& runs : out.Runs) runs.clear();
        out.Unseen.clear();
        out.Splits.clear();
        out.Ended = false;
        TKeptColor last;
        std::size_t lineNumber = slice.FirstLine;
        bool continued = false;
        // Without a NUL in the slice no line's text ends before its break.
        const bool withNul = std::memchr(text.data() + slice.Begin, 0, slice.End - slice.Begin) != nullptr;
        for (std::size_t pos = slice.Begin; pos < slice.End;) {
            const TGameLine line = withNul ? CutGameLine(text, pos) : CutGameLineWithoutNul(text, pos);
            const std::size_t start = RestStart(text, line.Begin, line.End, profile);
            if (!Skipped(text, start, line.End)) {
                if (StartsWith(text.data() + start, line.End - start, "end")) {
                    out.Ended = true;
                    out.EndPos = pos;
                    out.EndLine = lineNumber;
                    out.EndContinued = continued;
                    break;
                }
                const auto number = static_cast<std::uint32_t>(lineNumber);
                if (!continued) NoteUnseenWord(text, profile, false, line, start, number, out.Unseen);
                if (keep) {
                    TGameSlot& slot = out.Slots.emplace_back();
                    ReadColorSlot(text.data(), line, number, continued, last, slot);
                    NoteKeptRuns(out.Runs, static_cast<std::uint32_t>(out.Slots.size() - 1), slot);
                }
                ++out.Count;
                if (continued) NoteSplit(out.Splits, number);
            }
            lineNumber += exact ? CountLineBreaks(text, pos, line.Next) : (text[line.Next - 1] == '\n' ? 1 : 0);
            continued = line.GoesOn;
            pos = line.Next;
        }
        return lineNumber - slice.FirstLine;
    }

    // Reads the colour lines from slices[0] (where the section's lines go on)
    // on `threads` threads, each slice on its own, and takes them in order:
    // the components its first slots keep come from the slice before. Stops
    // in front of the line "end" that closes the section; returns where the
    // reading goes on, `lineNumber` and `continued` set for it.
    std::size_t ReadColorStretches(std::span<const TLineSlice> slices, unsigned threads, std::size_t& lineNumber,
                                   bool& continued)
    {
        const std::size_t ahead = AheadFor(threads);
        const auto ring = std::make_unique<TColorStretch[]>(ahead);
        // Where each slice's slots would go at the most: behind as many as
        // the slices before it can cut (their lines and long lines' pieces).
        // A slice's thread touches that room's pages, so that they become
        // resident there and the copy in order only writes.
        std::vector<std::size_t> breaks(slices.size());
        std::vector<std::size_t> most(slices.size() + 1, Result.SlotSize);
        for (std::size_t s = 0; s < slices.size(); ++s) {
            breaks[s] = s + 1 < slices.size() ? slices[s + 1].FirstLine - slices[s].FirstLine : LastSliceBreaks;
            most[s + 1] = most[s] + breaks[s] + (slices[s].End - slices[s].Begin) / GameLineBytes + 1;
        }
        const auto touch = [&](std::size_t s) {
            constexpr std::size_t pageSlots = 4096 / sizeof(TGameSlot);
            const std::size_t to = std::min(most[s + 1], Result.SlotRoom);
            for (std::size_t at = most[s]; at < to; at += pageSlots) Result.SlotData[at] = TGameSlot();
            if (most[s] < to) Result.SlotData[to - 1] = TGameSlot();
        };
        std::atomic<std::size_t> firstEnded{slices.size()};
        // The slots taken so far: once past those kept, a slice only counts its own.
        std::atomic<std::size_t> taken{Result.AllSlots};
        std::size_t next = Text.size();
        RunInOrder(
            slices.size(), threads, ahead,
            [&](std::size_t s) {
                if (firstEnded.load(std::memory_order_relaxed) < s) return;
                TColorStretch& stretch = ring[s % ahead];
                const bool keep = taken.load(std::memory_order_relaxed) < KeptSlots;
                if (keep) touch(s);
                ReadStretch(Text, Result.GameProfile, slices[s], breaks[s], keep, stretch);
                std::size_t first = firstEnded.load(std::memory_order_relaxed);
                while (stretch.Ended && s < first && !firstEnded.compare_exchange_weak(first, s, std::memory_order_relaxed)) {
                }
            },
            [&](std::size_t s) {
                TakeStretch(ring[s % ahead]);
                taken.store(Result.AllSlots, std::memory_order_relaxed);
                if (!ring[s % ahead].Ended) return true;
                next = ring[s % ahead].EndPos;
                lineNumber = ring[s % ahead].EndLine;
                continued = ring[s % ahead].EndContinued;
                return false;
            });
        if (next == Text.size()) {
            lineNumber = slices.back().FirstLine;
            continued = false;
        }
        return next;
    }

    void TakeStretch(TColorStretch& stretch)
    {
        std::vector<TGameSlot>& slots = stretch.Slots;
        // Its first slots keep what the slot before it holds.
        unsigned open = 7;
        for (std::size_t i = 0; i < slots.size() && open != 0; ++i) {
            for (int c = 0; c < 3; ++c) {
                const auto bit = static_cast<std::uint8_t>(1u << c);
                if ((open & bit) == 0) continue;
                if ((slots[i].Known & bit) != 0) {
                    open &= ~unsigned{bit};
                    continue;
                }
                slots[i].Value[c] = static_cast<std::uint8_t>(Last.Value >> (8 * c));
                slots[i].Known |= static_cast<std::uint8_t>(Last.Known & bit);
            }
        }
        const std::size_t base = Result.AllSlots;
        if (!slots.empty()) Last = {slots.back().Color(), slots.back().Known};
        Result.AllSlots += stretch.Count;
        const std::size_t kept = base < KeptSlots ? std::min(slots.size(), KeptSlots - base) : 0;
        const std::size_t copied = std::min(kept, Result.SlotRoom - Result.SlotSize);
        std::copy_n(slots.begin(), copied, Result.SlotData.get() + Result.SlotSize);
        Result.SlotSize += copied;
        for (int c = 0; c < 3; ++c) {
            std::vector<TKeptRun>& runs = Result.KeptRuns[c];
            for (const TKeptRun& run : stretch.Runs[c]) {
                const auto from = static_cast<std::uint32_t>(base + run.From);
                const auto to = static_cast<std::uint32_t>(std::min(base + run.To, base + kept));
                if (from >= to) break;
                if (!runs.empty() && runs.back().To == from)
                    runs.back().To = to;
                else
                    runs.push_back({from, to});
            }
        }
        Result.Unseen.insert(Result.Unseen.end(), stretch.Unseen.begin(), stretch.Unseen.end());
        for (const TGameSplitLine& split : stretch.Splits) NoteSplit(Result.Splits, split.Line);
    }

    // A vehicle line, its text [begin, end), added to `vehicles` and its numbers to `allNumbers`.
    static void TakeVehicle(TPaddedText whole, std::size_t begin, std::size_t end, std::uint32_t lineNumber,
                            TVehicleSection section, bool continued, std::vector<TGameVehicleLine>& vehicles,
                            std::vector<std::uint8_t>& allNumbers)
    {
        const char* text = whole.data();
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
        vehicle.FirstNumber = static_cast<std::uint32_t>(allNumbers.size());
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
            allNumbers.insert(allNumbers.end(), numbers, numbers + vehicle.Combinations * size);
        }
        vehicles.push_back(vehicle);
    }

    // A line the file's rules read as a section word, which the game passes
    // by (`outside`: outside a section, where "end" is none).
    static void NoteUnseenWord(TPaddedText text, TGameProfile profile, bool outside, const TGameLine& line,
                               std::size_t start, std::uint32_t lineNumber, std::vector<TGameUnseenWord>& unseen)
    {
        const std::string_view trimmed = Trim(std::string_view(text.data() + line.Begin, line.End - line.Begin));
        if (trimmed.size() < 3 || trimmed.size() > 4) return;
        std::string_view word;
        for (const std::string_view candidate : {"col", "car", "car4", "end"})
            if (SameTextAscii(trimmed, candidate) && (candidate == "end") != outside) word = candidate;
        if (word.empty()) return;
        const auto at = static_cast<std::size_t>(trimmed.data() - text.data());
        TGameUnseenWord::TWhy why = TGameUnseenWord::TWhy::Case;
        if (at != start) {
            // Bytes in front of it the start did not skip: too many, or not blanks to the file.
            why = TGameUnseenWord::TWhy::Indented;
        } else if (trimmed == word) {
            if (word != "car4" || profile == TGameProfile::SanAndreas) return;
            why = TGameUnseenWord::TWhy::Car4AsCar;
        }
        unseen.push_back({lineNumber, word, why});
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
    TKeptColor Last;
    // The vehicle sections as the game sees them: from the line behind a
    // "car" line up to its "end" line or the text's end.
    std::vector<TVehicleSectionBounds> Sections;
    // Where the first of them starts, and its line.
    TLinePlace FirstSection;
    // The line breaks of the last slice of a threaded reading.
    std::size_t LastSliceBreaks = 0;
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
    if (slot >= SlotSize || (SlotData[slot].Read >> component & 1u) != 0) return std::nullopt;
    const std::vector<TKeptRun>& runs = KeptRuns[component];
    const auto run = std::upper_bound(runs.begin(), runs.end(), slot,
                                      [](std::size_t s, const TKeptRun& r) { return s < r.From; });
    if (run == runs.begin() || run[-1].From == 0) return std::nullopt;
    return std::size_t{run[-1].From} - 1;
}

std::optional<std::int32_t> TGameReading::ReadValue(std::size_t slot, int component) const noexcept
{
    if (slot >= SlotSize || (SlotData[slot].Read >> component & 1u) == 0) return std::nullopt;
    const TGameLine line = CutGameLine(Whole, SlotData[slot].Offset);
    std::size_t pos = line.Begin;
    std::int32_t value = 0;
    for (int c = 0; c <= component; ++c)
        if (!ScanGameNumber(Whole.data(), pos, line.End, value)) return std::nullopt;
    return value;
}

std::string_view TGameReading::LineText(std::size_t slot) const noexcept
{
    if (slot >= SlotSize) return {};
    const TGameLine line = CutGameLine(Whole, SlotData[slot].Offset);
    return Whole.substr(line.Begin, line.End - line.Begin);
}

std::string_view TGameReading::Comment(std::size_t slot) const noexcept
{
    const std::string_view text = LineText(slot);
    const std::size_t hash = text.find('#');
    return hash == std::string_view::npos ? std::string_view() : Trim(text.substr(hash));
}

} // namespace Quorvels
