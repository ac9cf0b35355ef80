// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TGameReading.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <memory>
#include <new>

#include "LineBreaks.h"
#include "LineSlices.h"
#include "OrderedWork.h"
#include "Strings.h"
#include "TError.h"
#include "TVehicleNames.h"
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

// Asks the processor for the cache line at `place`, ahead of its use.
void PrefetchPlace(const void* place) noexcept
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(place);
#else
    (void)place;
#endif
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
        // A large text's sections are read in slices on the threads
        // (ReadStretches); the slices' first lines are counted there too.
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
        // Room for as many lines as the game can cut from the text, taken
        // and not touched: only the pages the lines fill become resident, and
        // nothing is moved while they grow. A vehicle line's numbers each take a
        // digit and a byte in front of it (a blank behind the name, a blank or
        // a sign behind a number), so a text holds at most half its size.
        const std::size_t most = breaks + Text.size() / GameLineBytes + 1;
        Result.SlotRoom = std::min(most + slices.size() + 1, KeptSlots);
        Result.SlotMemory = TLargeBuffer::ForItems(Result.SlotRoom, sizeof(TGameSlot));
        Result.VehicleRoom = most + slices.size() + 1;
        Result.VehicleMemory = TLargeBuffer::ForItems(Result.VehicleRoom, sizeof(TGameVehicleLine));
        Result.NumberRoom = std::min(Text.size() / 2, most * 4 * GameMaxCombinations) + 1;
        Result.NumberMemory = TLargeBuffer::ForItems(Result.NumberRoom, 1);
        std::size_t lineNumber = 1;
        bool continued = false;
        std::size_t nextSlice = 0;
        for (std::size_t pos = 0; pos < Text.size();) {
            if (State != TState::Outside && !continued && !slices.empty()) {
                while (nextSlice < slices.size() && slices[nextSlice].Begin < pos) ++nextSlice;
                if (nextSlice < slices.size() && slices[nextSlice].Begin == pos) {
                    // Up to the line "end", which is read here.
                    pos = ReadStretches(std::span(slices).subspan(nextSlice), threads, lineNumber, continued);
                    if (pos >= Text.size()) continue;
                }
            }
            const TGameLine line = CutGameLine(Text, pos);
            if (TakeLine(line, lineNumber, continued) && continued)
                NoteSplit(Result.Splits, static_cast<std::uint32_t>(lineNumber));
            // The file's own line breaks inside (a lone CR) count as its lines do.
            lineNumber += CountLineBreaks(Text, pos, line.Next);
            continued = line.GoesOn;
            pos = line.Next;
        }
        FindModels();
        // What the rooms hold beyond their lines (a huge page's rest, a
        // slice's room touched ahead) goes back.
        Result.SlotMemory.Shrink(Result.SlotSize * sizeof(TGameSlot));
        Result.VehicleMemory.Shrink(Result.VehicleSize * sizeof(TGameVehicleLine));
        Result.NumberMemory.Shrink(Result.NumberSize);
    }

private:
    // Takes one game line; true when it did something (was not skipped or
    // ignored).
    bool TakeLine(const TGameLine& line, std::size_t lineNumber, bool continued)
    {
        const std::size_t start = RestStart(Text, line.Begin, line.End, Result.GameProfile);
        const bool inVehicles = State == TState::Car || State == TState::Car4;
        if (Skipped(Text, start, line.End)) {
            if (inVehicles) LastVehicleLine = lineNumber;
            return false;
        }
        const char* rest = Text.data() + start;
        const std::size_t restSize = line.End - start;
        const auto number = static_cast<std::uint32_t>(lineNumber);
        if (!continued) NoteUnseenWord(Text, Result.GameProfile, State == TState::Outside, line, start, number, Result.Unseen);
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
            return true;
        }
        if (StartsWith(rest, restSize, "end")) {
            State = TState::Outside;
            return true;
        }
        if (inVehicles) {
            TakeVehicle(line, lineNumber, SectionOf(State), lineNumber == LastVehicleLine, nullptr);
            LastVehicleLine = lineNumber;
        } else {
            TakeColor(line, number, continued);
        }
        return true;
    }

    static TVehicleSection SectionOf(TState state) noexcept
    {
        return state == TState::Car4 ? TVehicleSection::Car4 : TVehicleSection::Car;
    }

    void TakeColor(const TGameLine& line, std::uint32_t lineNumber, bool continued)
    {
        const auto index = static_cast<std::uint32_t>(Result.AllSlots++);
        TGameSlot slot;
        ReadColorSlot(Text.data(), line, lineNumber, continued, Last, slot);
        if (index >= KeptSlots) return;
        NoteKeptRuns(Result.KeptRuns, index, slot);
        // The room holds every line the text has; a slot beyond would be a fault here.
        if (Result.SlotSize < Result.SlotRoom) Result.SlotData()[Result.SlotSize++] = slot;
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

    // What one slice of a section's lines read on its own. Of a colour
    // section: its slots' Known are only what its own lines read, its runs
    // count from its first slot. Of a vehicle section: its rows, their
    // numbers counted from its first, which go to their place in the reading
    // once the slices before are taken.
    struct alignas(64) TStretch {
        std::vector<TGameSlot> Slots;
        std::vector<TKeptRun> Runs[3];
        // The slots its lines take, kept in Slots or (past the slots kept) not.
        std::size_t Count = 0;
        std::vector<TGameVehicleLine> Vehicles;
        std::vector<std::uint8_t> Numbers;
        // The line of its last piece in the section (0: none).
        std::size_t LastLine = 0;
        // Its slots' and rows' place in the reading, once taken: they are
        // copied there (PlaceRows) on the thread that next uses its ring
        // slot, or at the end, so that the take in order copies nothing.
        std::size_t SlotAt = 0;
        std::size_t VehicleAt = 0;
        std::size_t NumberAt = 0;
        std::vector<TGameUnseenWord> Unseen;
        std::vector<TGameSplitLine> Splits;
        // It met a line starting with "end", at EndPos, which it left unread.
        bool Ended = false;
        std::size_t EndPos = 0;
        std::size_t EndLine = 0;
        bool EndContinued = false;
    };

    // The lines of `slice` read as a section of kind `state`'s, up to its end
    // or a line "end"; `keep`: a colour section's with its slots, else only
    // counted; `direct`: a vehicle section's rows straight into the reading,
    // from out.VehicleAt and out.NumberAt on.
    // `fileBreaks`: its line breaks by the file's rule. Each line is first
    // taken to break at its LF alone; where the lines so counted miss a lone
    // CR, the slice is read again with every line's breaks counted.
    void ReadStretch(TState state, const TLineSlice& slice, std::size_t fileBreaks, bool keep, bool direct,
                     TStretch& out)
    {
        const std::size_t lfBreaks = ReadStretchLines(state, slice, keep, false, direct, out);
        const std::size_t breaks = out.Ended ? CountLineBreaks(Text, slice.Begin, out.EndPos) : fileBreaks;
        if (lfBreaks != breaks) ReadStretchLines(state, slice, keep, true, direct, out);
    }

    // One reading of ReadStretch, each line's breaks counted (`exact`) or
    // taken from its LF; returns the breaks so taken.
    std::size_t ReadStretchLines(TState state, const TLineSlice& slice, bool keep, bool exact, bool direct,
                                 TStretch& out)
    {
        const TGameProfile profile = Result.GameProfile;
        out.Count = 0;
        out.Slots.clear();
        for (std::vector<TKeptRun>& runs : out.Runs) runs.clear();
        out.Vehicles.clear();
        out.Numbers.clear();
        out.LastLine = 0;
        if (direct) {
            Result.VehicleSize = out.VehicleAt;
            Result.NumberSize = out.NumberAt;
        }
        out.Unseen.clear();
        out.Splits.clear();
        out.Ended = false;
        const bool vehicles = state != TState::Color;
        TKeptColor last;
        std::size_t lineNumber = slice.FirstLine;
        bool continued = false;
        // Without a NUL in the slice no line's text ends before its break.
        const bool withNul = std::memchr(Text.data() + slice.Begin, 0, slice.End - slice.Begin) != nullptr;
        for (std::size_t pos = slice.Begin; pos < slice.End;) {
            const TGameLine line = withNul ? CutGameLine(Text, pos) : CutGameLineWithoutNul(Text, pos);
            const std::size_t start = RestStart(Text, line.Begin, line.End, profile);
            if (!Skipped(Text, start, line.End)) {
                if (StartsWith(Text.data() + start, line.End - start, "end")) {
                    out.Ended = true;
                    out.EndPos = pos;
                    out.EndLine = lineNumber;
                    out.EndContinued = continued;
                    break;
                }
                const auto number = static_cast<std::uint32_t>(lineNumber);
                if (!continued) NoteUnseenWord(Text, profile, false, line, start, number, out.Unseen);
                if (vehicles) {
                    TakeVehicle(line, lineNumber, SectionOf(state), lineNumber == out.LastLine, direct ? nullptr : &out);
                } else {
                    if (keep) {
                        TGameSlot& slot = out.Slots.emplace_back();
                        ReadColorSlot(Text.data(), line, number, continued, last, slot);
                        NoteKeptRuns(out.Runs, static_cast<std::uint32_t>(out.Slots.size() - 1), slot);
                    }
                    ++out.Count;
                }
                if (continued) NoteSplit(out.Splits, number);
            }
            if (vehicles) out.LastLine = lineNumber;
            lineNumber += exact ? CountLineBreaks(Text, pos, line.Next) : (Text[line.Next - 1] == '\n' ? 1 : 0);
            continued = line.GoesOn;
            pos = line.Next;
        }
        return lineNumber - slice.FirstLine;
    }

    // Reads the lines of the section open now from slices[0] (where its
    // lines go on) on `threads` threads, each slice on its own, and takes
    // them in order: the components a colour slice's first slots keep come
    // from the slice before. Stops in front of the line "end" that closes the
    // section; returns where the reading goes on, `lineNumber` and
    // `continued` set for it.
    std::size_t ReadStretches(std::span<const TLineSlice> slices, unsigned threads, std::size_t& lineNumber,
                              bool& continued)
    {
        const TState state = State;
        const bool colors = state == TState::Color;
        const std::size_t ahead = AheadFor(threads);
        const auto ring = std::make_unique<TStretch[]>(ahead);
        const auto breaksOf = [&](std::size_t s) {
            return s + 1 < slices.size() ? slices[s + 1].FirstLine - slices[s].FirstLine : LastSliceBreaks;
        };
        // Where each colour slice's slots would go at the most: behind as
        // many as the slices before it can cut (their lines and long lines'
        // pieces). A slice's thread touches that room's pages, so that they
        // become resident there and the copy in order only writes.
        std::vector<std::size_t> most;
        if (colors) {
            most.assign(slices.size() + 1, Result.SlotSize);
            for (std::size_t s = 0; s < slices.size(); ++s)
                most[s + 1] = most[s] + breaksOf(s) + (slices[s].End - slices[s].Begin) / GameLineBytes + 1;
        }
        const auto touch = [&](std::size_t s) {
            constexpr std::size_t pageSlots = 4096 / sizeof(TGameSlot);
            const std::size_t to = std::min(most[s + 1], Result.SlotRoom);
            for (std::size_t at = most[s]; at < to; at += pageSlots) Result.SlotData()[at] = TGameSlot();
            if (most[s] < to) Result.SlotData()[to - 1] = TGameSlot();
        };
        std::atomic<std::size_t> firstEnded{slices.size()};
        // The slots taken so far: once past those kept, a slice only counts its own.
        std::atomic<std::size_t> taken{Result.AllSlots};
        std::size_t next = Text.size();
        PlaceInOrder(
            slices.size(), threads, ahead,
            [&](std::size_t s, std::size_t slot) {
                TStretch& stretch = ring[slot];
                if (firstEnded.load(std::memory_order_relaxed) < s) return;
                // A line longer than a slice has its rows read where it is taken, so they are not held twice.
                if (!colors && slices[s].Long) return;
                const bool keep = colors && taken.load(std::memory_order_relaxed) < KeptSlots;
                if (keep) touch(s);
                ReadStretch(state, slices[s], breaksOf(s), keep, false, stretch);
                std::size_t first = firstEnded.load(std::memory_order_relaxed);
                while (stretch.Ended && s < first && !firstEnded.compare_exchange_weak(first, s, std::memory_order_relaxed)) {
                }
            },
            [&](std::size_t s, std::size_t slot) {
                TStretch& stretch = ring[slot];
                if (!colors && slices[s].Long) {
                    stretch.VehicleAt = Result.VehicleSize;
                    stretch.NumberAt = Result.NumberSize;
                    ReadStretch(state, slices[s], breaksOf(s), false, true, stretch);
                }
                TakeStretch(stretch);
                taken.store(Result.AllSlots, std::memory_order_relaxed);
                if (!stretch.Ended) return true;
                next = stretch.EndPos;
                lineNumber = stretch.EndLine;
                continued = stretch.EndContinued;
                return false;
            },
            [&](std::size_t slot) { PlaceRows(ring[slot]); });
        if (next == Text.size()) {
            lineNumber = slices.back().FirstLine;
            continued = false;
        }
        return next;
    }

    void TakeStretch(TStretch& stretch)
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
        // Its slots and rows get their place now and are copied there later.
        slots.resize(std::min(kept, Result.SlotRoom - Result.SlotSize));
        stretch.SlotAt = Result.SlotSize;
        Result.SlotSize += slots.size();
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
        if (!stretch.Vehicles.empty()) {
            stretch.VehicleAt = Result.VehicleSize;
            stretch.NumberAt = Result.NumberSize;
            stretch.Vehicles.resize(std::min(stretch.Vehicles.size(), Result.VehicleRoom - Result.VehicleSize));
            stretch.Numbers.resize(std::min(stretch.Numbers.size(), Result.NumberRoom - Result.NumberSize));
            Result.VehicleSize += stretch.Vehicles.size();
            Result.NumberSize += stretch.Numbers.size();
        }
        if (stretch.LastLine != 0) LastVehicleLine = stretch.LastLine;
        Result.Unseen.insert(Result.Unseen.end(), stretch.Unseen.begin(), stretch.Unseen.end());
        for (const TGameSplitLine& split : stretch.Splits) NoteSplit(Result.Splits, split.Line);
    }

    // A taken stretch's slots and rows copied to their place, the rows'
    // numbers' index moved along.
    void PlaceRows(const TStretch& stretch) const noexcept
    {
        std::copy(stretch.Slots.begin(), stretch.Slots.end(), Result.SlotData() + stretch.SlotAt);
        TGameVehicleLine* to = Result.VehicleData() + stretch.VehicleAt;
        for (const TGameVehicleLine& vehicle : stretch.Vehicles) {
            *to = vehicle;
            to->FirstNumber += static_cast<std::uint32_t>(stretch.NumberAt);
            ++to;
        }
        if (!stretch.Numbers.empty())
            std::memcpy(Result.NumberData() + stretch.NumberAt, stretch.Numbers.data(), stretch.Numbers.size());
    }

    // A vehicle line of a section of kind `section`, added to `rows`, or
    // with none straight to the reading.
    void TakeVehicle(const TGameLine& line, std::size_t lineNumber, TVehicleSection section, bool continued,
                     TStretch* rows)
    {
        const char* text = Text.data();
        const std::size_t end = line.End;
        std::size_t pos = line.Begin;
        while (pos < end && IsGameBlank(text[pos])) ++pos;
        const std::size_t nameStart = pos;
        while (pos < end && !IsGameBlank(text[pos])) ++pos;
        TGameVehicleLine vehicle;
        vehicle.NameSkip = static_cast<std::uint16_t>(nameStart - line.Begin);
        vehicle.NameSize = static_cast<std::uint16_t>(pos - nameStart);
        vehicle.Line = static_cast<std::uint32_t>(lineNumber);
        vehicle.Offset = static_cast<std::uint32_t>(line.Begin);
        vehicle.Continued = continued;
        vehicle.Section = section;
        std::uint8_t numbers[4 * GameMaxCombinations];
        std::size_t kept = 0;
        // Without a name sscanf reads nothing at all.
        if (vehicle.HasName()) {
            const std::size_t size = CombinationSize(vehicle.Section);
            const std::size_t most = size * GameMaxCombinations;
            std::size_t count = 0;
            std::int32_t value = 0;
            while (ScanGameNumber(text, pos, end, value)) {
                if (count == most) {
                    vehicle.MoreThanEight = true;
                    break;
                }
                numbers[count++] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & 0xFFu);
            }
            vehicle.Combinations = static_cast<std::uint8_t>(count / size);
            kept = vehicle.Combinations * size;
        }
        if (rows != nullptr) {
            vehicle.FirstNumber = static_cast<std::uint32_t>(rows->Numbers.size());
            rows->Numbers.insert(rows->Numbers.end(), numbers, numbers + kept);
            rows->Vehicles.push_back(vehicle);
            return;
        }
        // The room holds a row for every line and a byte for every digit.
        if (Result.VehicleSize == Result.VehicleRoom || Result.NumberRoom - Result.NumberSize < kept) return;
        vehicle.FirstNumber = static_cast<std::uint32_t>(Result.NumberSize);
        std::memcpy(Result.NumberData() + Result.NumberSize, numbers, kept);
        Result.NumberSize += kept;
        Result.VehicleData()[Result.VehicleSize++] = vehicle;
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
    // are replaced. The names are filed by their hash's top bits in parts,
    // each part on a thread of its own walking all lines in order, with a
    // table of the last line of each of its names (by the low bits; a name is
    // read again only where the hash is its own). One part takes every name
    // when the lines are few.
    void FindModels()
    {
        const std::span<TGameVehicleLine> lines(Result.VehicleData(), Result.VehicleSize);
        const unsigned threads = ThreadsFor(lines.size_bytes());
        const std::size_t parts = std::bit_ceil(threads);
        const auto shift = static_cast<unsigned>(32 - std::countr_zero(parts));
        const auto partOf = [&](std::uint32_t hash) {
            return shift >= 32 ? std::size_t{0} : static_cast<std::size_t>(hash >> shift);
        };
        // Per line: 1 where it has a name and no later line replaces it.
        std::vector<std::uint8_t> counts(lines.size());
        // The names' hashes, made on the threads before the parts walk them.
        const auto hashes = std::make_unique_for_overwrite<std::uint32_t[]>(lines.size());
        constexpr std::size_t run = std::size_t{1} << 14;
        RunInOrder(
            (lines.size() + run - 1) / run, threads, AheadFor(threads),
            [&](std::size_t r) {
                for (std::size_t i = r * run; i < std::min(lines.size(), (r + 1) * run); ++i) {
                    hashes[i] = static_cast<std::uint32_t>(TVehicleNames::Hash(Result.Name(lines[i])));
                    counts[i] = lines[i].HasName() ? 1 : 0;
                }
            },
            [](std::size_t) { return true; });
        std::vector<std::size_t> models(parts);
        RunInOrder(
            parts, threads, AheadFor(threads),
            [&](std::size_t part) {
                TLastLines last(lines.size() / parts + lines.size() / (4 * parts));
                // The part's lines of a block, picked out without a branch;
                // only they are read (counts) and written here.
                constexpr std::uint32_t block = 512;
                std::uint32_t own[block];
                for (std::uint32_t from = 0; from < lines.size(); from += block) {
                    const auto to = static_cast<std::uint32_t>(std::min<std::size_t>(lines.size(), from + block));
                    std::size_t count = 0;
                    for (std::uint32_t i = from; i < to; ++i) {
                        own[count] = i;
                        count += partOf(hashes[i]) == part ? 1 : 0;
                    }
                    for (std::size_t k = 0; k < count; ++k) {
                        if (k + LookupAhead < count) last.Prefetch(hashes[own[k + LookupAhead]]);
                        const std::uint32_t i = own[k];
                        if (counts[i] == 0) continue;
                        const std::uint32_t before = last.Take(Result, lines, i, hashes[i]);
                        if (before != TGameVehicleLine::None) {
                            lines[i].Replaced = before;
                            counts[before] = 0;
                        }
                    }
                }
                models[part] = last.Size();
            },
            [](std::size_t) { return true; });
        std::size_t modelCount = 0;
        for (const std::size_t count : models) modelCount += count;
        Result.ModelLines.reserve(modelCount);
        // The models' lines picked out in runs on the threads, put together in order.
        const std::size_t ahead = AheadFor(threads);
        const auto picked = std::make_unique<std::vector<std::uint32_t>[]>(ahead);
        RunInOrder(
            (lines.size() + run - 1) / run, threads, ahead,
            [&](std::size_t r) {
                std::vector<std::uint32_t>& own = picked[r % ahead];
                own.clear();
                for (auto i = static_cast<std::uint32_t>(r * run); i < std::min(lines.size(), (r + 1) * run); ++i)
                    if (counts[i] != 0) own.push_back(i);
            },
            [&](std::size_t r) {
                Result.ModelLines.insert(Result.ModelLines.end(), picked[r % ahead].begin(), picked[r % ahead].end());
                return true;
            });
    }

    // The last line of each name of a part: open addressing by the low bits
    // of the names' hashes, which each place keeps beside the line.
    class TLastLines {
    public:
        explicit TLastLines(std::size_t expected)
        {
            Places.resize(std::bit_ceil(std::max<std::size_t>(16, expected + expected / 3 + 1)));
            Mask = Places.size() - 1;
        }
        std::size_t Size() const noexcept { return Count; }
        void Prefetch(std::uint32_t hash) const noexcept { PrefetchPlace(&Places[hash & Mask]); }

        // Files line `line` of `lines` (its name's hash `hash`) as its name's
        // last; returns the line it replaces, or None.
        std::uint32_t Take(const TGameReading& reading, std::span<const TGameVehicleLine> lines, std::uint32_t line,
                           std::uint32_t hash)
        {
            for (std::size_t at = hash & Mask;; at = (at + 1) & Mask) {
                TPlace& place = Places[at];
                if (place.Line == TGameVehicleLine::None) {
                    place = {hash, line};
                    // At most three quarters full, so that a search ends soon at an empty place.
                    if (++Count * 4 > Places.size() * 3) Grow();
                    return TGameVehicleLine::None;
                }
                if (place.Hash == hash && SameVehicleName(reading.Name(lines[place.Line]), reading.Name(lines[line]))) {
                    const std::uint32_t before = place.Line;
                    place.Line = line;
                    return before;
                }
            }
        }

    private:
        struct TPlace {
            std::uint32_t Hash = 0;
            std::uint32_t Line = TGameVehicleLine::None;
        };

        void Grow()
        {
            std::vector<TPlace> grown(Places.size() * 2);
            grown.swap(Places);
            Mask = Places.size() - 1;
            for (const TPlace& place : grown) {
                if (place.Line == TGameVehicleLine::None) continue;
                std::size_t at = place.Hash & Mask;
                while (Places[at].Line != TGameVehicleLine::None) at = (at + 1) & Mask;
                Places[at] = place;
            }
        }

        std::vector<TPlace> Places;
        std::size_t Mask = 0;
        std::size_t Count = 0;
    };

    // How far ahead of a name its table's place is asked for.
    static constexpr std::size_t LookupAhead = 8;

    TGameReading& Result;
    TPaddedText Text;
    std::size_t KeptSlots;
    TState State = TState::Outside;
    TKeptColor Last;
    // The line of the last piece of a vehicle section read (0: none): a
    // vehicle line on the same line goes on it.
    std::size_t LastVehicleLine = 0;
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
    if (slot >= SlotSize || (SlotData()[slot].Read >> component & 1u) != 0) return std::nullopt;
    const std::vector<TKeptRun>& runs = KeptRuns[component];
    const auto run = std::upper_bound(runs.begin(), runs.end(), slot,
                                      [](std::size_t s, const TKeptRun& r) { return s < r.From; });
    if (run == runs.begin() || run[-1].From == 0) return std::nullopt;
    return std::size_t{run[-1].From} - 1;
}

std::optional<std::int32_t> TGameReading::ReadValue(std::size_t slot, int component) const noexcept
{
    if (slot >= SlotSize || (SlotData()[slot].Read >> component & 1u) == 0) return std::nullopt;
    const TGameLine line = CutGameLine(Whole, SlotData()[slot].Offset);
    std::size_t pos = line.Begin;
    std::int32_t value = 0;
    for (int c = 0; c <= component; ++c)
        if (!ScanGameNumber(Whole.data(), pos, line.End, value)) return std::nullopt;
    return value;
}

std::string_view TGameReading::LineText(std::size_t slot) const noexcept
{
    if (slot >= SlotSize) return {};
    const TGameLine line = CutGameLine(Whole, SlotData()[slot].Offset);
    return Whole.substr(line.Begin, line.End - line.Begin);
}

std::string_view TGameReading::Comment(std::size_t slot) const noexcept
{
    const std::string_view text = LineText(slot);
    const std::size_t hash = text.find('#');
    return hash == std::string_view::npos ? std::string_view() : Trim(text.substr(hash));
}

} // namespace Quorvels
