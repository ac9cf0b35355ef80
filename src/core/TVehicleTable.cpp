// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TVehicleTable.h"

#include <algorithm>
#include <bit>

#include "LineBreaks.h"
#include "LineSlices.h"
#include "OrderedWork.h"
#include "Simd.h"
#include "TGameReading.h"
#include "ThreadPolicy.h"
#include "TRepeatedNames.h"
#include "TSectionIndex.h"
#include "VehicleWalk.h"

namespace Quorvels {

namespace {

// Where the line break at or behind `pos` is, or `to`.
std::size_t LineBreakFrom(TPaddedText text, std::size_t pos, std::size_t to) noexcept
{
#if defined(QUORVELS_SSE2)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    // Sixteen bytes are tested at a time, so the last load can reach up to 15 bytes behind `to`:
    // the text must have readable bytes there.
    for (; pos < to; pos += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos));
        const auto breaks =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf))));
        // The lowest set bit is the first break in the block. It may lie behind `to` and is then
        // cut back: with `to` at 20, a block read from 16 and its first break at 25, the result is
        // 20.
        if (breaks != 0) return std::min(to, pos + static_cast<std::size_t>(std::countr_zero(breaks)));
    }
    return to;
#else
    while (pos < to && text[pos] != '\r' && text[pos] != '\n') ++pos;
    // Stops at `to` when no break comes, the same answer as the block search gives.
    return pos;
#endif
}

// The colour lines in [from, to) of a colour section (both line starts, no
// "end" line between), and the line breaks there.
struct TColorLineCount {
    std::size_t Lines = 0;
    // CR LF counts as one break, and a last line without a line end adds none, so this can be one
    // less than the lines walked.
    std::size_t Breaks = 0;
};

TColorLineCount CountColorLinesIn(TPaddedText text, std::size_t from, std::size_t to) noexcept
{
    TColorLineCount count;
    // One line per round: skip leading blanks, judge the first other byte, then go to the line's
    // end. Bytes are compared as unsigned, since a signed char would make those from 0x80 up
    // negative and pass them off as blanks.
    for (std::size_t pos = from; pos < to;) {
        while (pos < to && static_cast<unsigned char>(text[pos]) <= ' ' && text[pos] != '\r' && text[pos] != '\n') ++pos;
        // An empty or blank line has stopped at its break or at `to`, and a '#' starts a comment:
        // "  # red" is not counted, " 1,2,3" is.
        if (pos < to && text[pos] != '\r' && text[pos] != '\n' && text[pos] != '#') ++count.Lines;
        pos = LineBreakFrom(text, pos, to);
        if (pos == to) break;
        pos += text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
        ++count.Breaks;
    }
    return count;
}

} // namespace

TVehicleTable TVehicleTable::Read(TPaddedText text, const TSectionIndex& sections, TLookup lookup)
{
    // The order matters: ReadVehicles numbers its lines from the place CountColors may have left
    // at the colour section's end, and BuildLookup works on the vehicles and numbers that
    // ReadVehicles stores.
    TVehicleTable table = Sectioned(sections);
    if (lookup != TLookup::None)
        table.ReadColors(text, sections);
    else
        table.CountColors(text, sections);
    table.ReadVehicles(text, sections);
    if (lookup == TLookup::ByColor) table.BuildLookup();
    return table;
}

TVehicleTable TVehicleTable::Read(TPaddedText text, TLookup lookup)
{
    return Read(text, TSectionIndex::Find(text), lookup);
}

// Takes over what the section index already knows; no line of the text is read here.
TVehicleTable TVehicleTable::Sectioned(const TSectionIndex& sections)
{
    TVehicleTable table;
    table.ColorSection = sections.HasColorSection();
    table.SectionCount = sections.VehicleSections().size();
    return table;
}

// The vehicle list stays empty in this table, so Users finds nobody for any colour.
TVehicleTable TVehicleTable::ColorsOf(TPaddedText text, const TSectionIndex& sections)
{
    TVehicleTable table = Sectioned(sections);
    table.ReadColors(text, sections);
    return table;
}

// Keeps the number of colour lines but no values, so ColorValue answers false for every number.
TVehicleTable TVehicleTable::ColorCountOf(TPaddedText text, const TSectionIndex& sections)
{
    TVehicleTable table = Sectioned(sections);
    table.CountColors(text, sections);
    return table;
}

// The table keeps a pointer to `reading` and looks colours up there, so `reading` must outlive it.
// ColorLines is the number of slots, including those that have no colour.
TVehicleTable TVehicleTable::GameColorsOf(const TGameReading& reading)
{
    TVehicleTable table;
    table.ColorSection = true;
    table.GameColors = &reading;
    table.ColorLines = reading.Slots().size();
    return table;
}

TVehicleTable TVehicleTable::FromGame(const TGameReading& reading, TLookup lookup)
{
    TVehicleTable table = GameColorsOf(reading);
    // Room for every model and its numbers at once, so that nothing is moved while they are copied.
    std::size_t numberCount = 0;
    for (const std::uint32_t index : reading.Models()) numberCount += reading.NumberCount(reading.VehicleLines()[index]);
    table.VehicleList.reserve(reading.Models().size());
    table.AllNumbers.reserve(numberCount);
    for (const std::uint32_t index : reading.Models()) {
        const TGameVehicleLine& line = reading.VehicleLines()[index];
        // Taken before the append, so it is where this model's numbers will start: after a first
        // model with four numbers, the second starts at 4.
        const auto first = static_cast<std::uint32_t>(table.AllNumbers.size());
        const std::uint8_t* numbers = reading.Numbers(line);
        // The game's numbers are bytes widened to 32 bits. None is above 255, so BuildLookup takes
        // its counting way for such a table.
        table.AllNumbers.insert(table.AllNumbers.end(), numbers, numbers + reading.NumberCount(line));
        table.VehicleList.push_back({reading.Name(line), line.Section, line.Line, first,
                                     static_cast<std::uint32_t>(reading.NumberCount(line))});
    }
    // All models together count as one section, whatever section their lines name.
    table.SectionCount = table.VehicleList.empty() ? 0 : 1;
    if (lookup == TLookup::ByColor) table.BuildLookup();
    return table;
}

// Fills ColorValues in file order, so that a value's index is its colour number. Works straight
// into the table on one thread, or through a ring of slots on several; both ways cut the lines
// with the same `readLines`.
void TVehicleTable::ReadColors(TPaddedText text, const TSectionIndex& sections)
{
    if (!sections.HasColorSection()) return;
    const std::size_t from = sections.ColorBegin();
    const std::size_t to = sections.ColorEnd();
    // Numbered as the file's lines, from the "col" line's.
    const std::size_t colLine = CountLineBreaks(text, 0, from);
    const auto readLines = [&](std::size_t begin, std::size_t end, std::size_t lineBefore,
                               TRowArray<TColorValue>& values) {
        WalkColorLines(text, begin, end, lineBefore, [&](const TLineCut& cut, std::size_t lineNumber) {
            const TColorRow row = ColorRow(cut);
            // A row that does not convert is stored too, marked as such; leaving it out would
            // shift the number of every colour behind it.
            values.push_back({row.Swatch, row.HasColorTexts && row.HasSwatch, lineNumber});
            return true;
        });
    };
    const TLoadSplit split = CheckSplitFor(to - from);
    if (split.Threads < 2) {
        readLines(from, to, colLine, ColorValues);
        ColorLines = ColorValues.size();
        return;
    }
    // In slices on the threads, each slice's values copied to their place
    // there; room for a value on every line of the section.
    std::vector<TLineSlice> slices = SliceLines(text, from, to, split.SliceBytes, TLineRule::File);
    // Gives the slices their first line numbers, which both the reservation and `readLines` below
    // rely on.
    PlaceSliceLines(text, slices, colLine + 1, TLineRule::File, split.Threads);
    const TLineSlice& last = slices.back();
    ColorValues.reserve(last.FirstLine - slices.front().FirstLine + CountLineBreaks(text, last.Begin, to) + 1);
    // Aligned to 64 bytes so that threads filling neighbouring slots do not contend for one cache
    // line.
    struct alignas(64) TSlot {
        TRowArray<TColorValue> Values;
        std::size_t Place = 0;
    };
    const std::size_t ahead = AheadFor(split.Threads);
    const auto ring = std::make_unique<TSlot[]>(ahead);
    std::size_t placed = 0;
    PlaceInOrder(
        slices.size(), split.Threads, ahead,
        [&](std::size_t s, std::size_t slot) {
            ring[slot].Values.clear();
            readLines(slices[s].Begin, slices[s].End, slices[s].FirstLine - 1, ring[slot].Values);
        },
        [&](std::size_t, std::size_t slot) {
            // Must run in slice order, because the running sum is what fixes the places: slices
            // with 10, 0 and 7 values start at 0, 10 and 10, and 17 are placed in the end.
            ring[slot].Place = placed;
            placed += ring[slot].Values.size();
            return true;
        },
        [&](std::size_t slot) {
            // Writes into reserved room behind the array's present size; the slices' ranges do not
            // overlap.
            std::copy(ring[slot].Values.begin(), ring[slot].Values.end(), ColorValues.data() + ring[slot].Place);
        });
    // Gives the array its size once all values are copied. A resize that filled the new elements
    // would wipe them out.
    ColorValues.resize_for_overwrite(placed);
    ColorLines = placed;
}

void TVehicleTable::CountColors(TPaddedText text, const TSectionIndex& sections)
{
    // Every line of the section but the skipped ones is a colour line, whether
    // or not it converts: counted in slices on the threads, as the check walks them.
    if (!sections.HasColorSection()) return;
    const std::size_t from = sections.ColorBegin();
    const std::size_t to = sections.ColorEnd();
    const TLoadSplit split = CheckSplitFor(to - from);
    const std::vector<TLineSlice> bounds =
        SliceLines(text, from, to, split.Threads < 2 ? to - from : split.SliceBytes, TLineRule::File);
    const std::size_t slices = bounds.size();
    std::vector<TColorLineCount> counts(slices);
    // The line breaks in front of the section's end come with the count, for
    // the vehicle lines behind it.
    BreaksBeforeColorEnd = CountLineBreaks(text, 0, from);
    // There are as many places as slices, so a slice's number is also its index in `counts` and no
    // place is used twice.
    RunInOrder(
        slices, split.Threads, slices,
        [&](std::size_t slice) { counts[slice] = CountColorLinesIn(text, bounds[slice].Begin, bounds[slice].End); },
        [&](std::size_t slice) {
            ColorLines += counts[slice].Lines;
            // Goes on from the breaks in front of the section: 3 there and slices with 40 and 38
            // make 81.
            BreaksBeforeColorEnd += counts[slice].Breaks;
            return true;
        });
    // Goes together with BreaksBeforeColorEnd: that many breaks lie in front of this byte.
    ColorEnd = to;
}

// Goes over the vehicle sections twice: first to count an upper bound of lines and words and
// reserve for it, then to cut the lines. Rows are cut into ring slots, given their places in file
// order, and copied there.
void TVehicleTable::ReadVehicles(TPaddedText text, const TSectionIndex& sections)
{
    std::size_t bytes = 0;
    for (const TVehicleSectionBounds& section : sections.VehicleSections()) bytes += section.End - section.Begin;
    const unsigned threads = ThreadsFor(bytes);
    const TVehicleSlices cut =
        SliceVehicleSections(text, sections.VehicleSections(), CheckSliceBytes, threads, ColorEndPlace());

    // Room for every line that could be a vehicle and every word that could be
    // one of its numbers, counted slice by slice, so that nothing is moved
    // while they are cut.
    std::size_t lines = 0;
    std::size_t words = 0;
    struct alignas(64) TCount {
        std::size_t Lines = 0;
        std::size_t Words = 0;
    };
    const std::size_t ahead = AheadFor(threads);
    const auto counts = std::make_unique<TCount[]>(ahead);
    RunInOrder(
        cut.Slices.size(), threads, ahead,
        [&](std::size_t s) {
            const TLineSlice& slice = cut.Slices[s];
            // One more than the breaks, for a last line without a line end. The places are reused:
            // with `ahead` at 8, slices 3 and 11 share one, so slice 3 must be added up before
            // slice 11 is counted.
            counts[s % ahead] = {CountLineBreaks(text, slice.Begin, slice.End) + 1,
                                 CountVehicleWords(text, slice.Begin, slice.End)};
        },
        [&](std::size_t s) {
            lines += counts[s % ahead].Lines;
            words += counts[s % ahead].Words;
            return true;
        });
    // Both arrays must have their full room before the cutting starts: slices are copied through
    // data() while a long slice appends, and growing would move the memory under those copies.
    VehicleList.reserve(lines);
    AllNumbers.reserve(words);

    // Cut in slices on the threads, each slice's rows then copied to their
    // place in file order; a line longer than a slice is cut straight into
    // the table, so its numbers are never held twice. Line numbers count on
    // from the colour section's end, where its count has them.
    struct alignas(64) TSliceRows {
        TRowArray<TVehicle> Vehicles;
        TRowArray<std::uint32_t> Numbers;
        std::vector<TVehicleMisfitLine> Misfits;
        std::size_t VehiclePlace = 0;
        std::size_t NumberPlace = 0;
    };
    const auto cutSlice = [&](const TLineSlice& slice, TVehicleSection section, TRowArray<TVehicle>& vehicles,
                              TRowArray<std::uint32_t>& numbers, std::vector<TVehicleMisfitLine>& misfits) {
        const TVehicleSectionBounds bounds{section, slice.Begin, slice.End};
        WalkVehicleLines(
            text, std::span(&bounds, 1), TLineRule::File,
            [&](const TVehicleLineText& vehicleLine) {
                // An index into the array passed in: relative to the slot for an ordinary slice,
                // already final when `numbers` is AllNumbers.
                const auto first = static_cast<std::uint32_t>(numbers.size());
                const TVehicleLine line = CutVehicleLine(vehicleLine.Text, section, numbers);
                // Misfit lines go to a list of their own, so VehicleList holds just the vehicles
                // that could be cut.
                if (line.Misfit != TVehicleMisfit::None)
                    misfits.push_back({line, section, vehicleLine.Line});
                else
                    vehicles.push_back(
                        {line.Name, section, vehicleLine.Line, first, static_cast<std::uint32_t>(line.NumberCount)});
                return true;
            },
            TLinePlace{slice.Begin, slice.FirstLine});
    };
    const auto ring = std::make_unique<TSliceRows[]>(ahead);
    std::size_t vehiclesPlaced = 0;
    std::size_t numbersPlaced = 0;
    PlaceInOrder(
        cut.Slices.size(), threads, ahead,
        [&](std::size_t s, std::size_t slot) {
            TSliceRows& rows = ring[slot];
            rows.Vehicles.clear();
            rows.Numbers.clear();
            rows.Misfits.clear();
            // The slot is cleared for a long slice too, so the copying step finds nothing left
            // from the slice that used it before.
            if (!cut.Slices[s].Long) cutSlice(cut.Slices[s], cut.Sections[s], rows.Vehicles, rows.Numbers, rows.Misfits);
        },
        [&](std::size_t s, std::size_t slot) {
            if (cut.Slices[s].Long) {
                // Cut where the table's rows stand so far; the slices in
                // front are copied in front of them meanwhile, its own
                // slot holds no rows.
                VehicleList.resize_for_overwrite(vehiclesPlaced);
                // Copies through data() do not change the size, so both sizes are first set to
                // what has been placed; the appended rows then land right behind it.
                AllNumbers.resize_for_overwrite(numbersPlaced);
                cutSlice(cut.Slices[s], cut.Sections[s], VehicleList, AllNumbers, MisfitList);
                // The long slice has appended by itself, so the places for the next slices are
                // read back from the arrays.
                vehiclesPlaced = VehicleList.size();
                numbersPlaced = AllNumbers.size();
                return true;
            }
            TSliceRows& rows = ring[slot];
            rows.VehiclePlace = vehiclesPlaced;
            rows.NumberPlace = numbersPlaced;
            vehiclesPlaced += rows.Vehicles.size();
            numbersPlaced += rows.Numbers.size();
            // Done in this ordered step, which keeps the misfits in file order.
            MisfitList.insert(MisfitList.end(), rows.Misfits.begin(), rows.Misfits.end());
            return true;
        },
        [&](std::size_t slot) {
            const TSliceRows& rows = ring[slot];
            const auto base = static_cast<std::uint32_t>(rows.NumberPlace);
            std::copy(rows.Numbers.begin(), rows.Numbers.end(), AllNumbers.data() + rows.NumberPlace);
            TVehicle* to = VehicleList.data() + rows.VehiclePlace;
            for (TVehicle vehicle : rows.Vehicles) {
                // Turns the slot's index into the table's: a vehicle whose numbers start at 5 in a
                // slot placed at 100 gets 105.
                vehicle.FirstNumber += base;
                *to++ = vehicle;
            }
        });
    // The size still lacks what was copied through data() since the last long slice, or everything
    // if there was none.
    VehicleList.resize_for_overwrite(vehiclesPlaced);
    AllNumbers.resize_for_overwrite(numbersPlaced);
}

std::vector<TVehicleRepeat> TVehicleTable::Repeats() const
{
    std::vector<TVehicleRepeat> repeats;
    // The Car4 vehicles are counted beforehand so that `seen` is told how many names to expect of
    // them and of the others.
    const auto cars4 = static_cast<std::size_t>(std::count_if(
        VehicleList.begin(), VehicleList.end(), [](const TVehicle& v) { return v.Section == TVehicleSection::Car4; }));
    TRepeatedNames seen(VehicleList.size() - cars4, cars4);
    for (std::size_t index = 0; index < VehicleList.size(); ++index) {
        const TVehicle& vehicle = VehicleList[index];
        const std::size_t first = seen.Take(vehicle.Section, vehicle.Name, TVehicleNames::Hash(vehicle.Name), index);
        // Getting back another index than its own means an earlier vehicle already had the name;
        // the pair holds the repeat first, then that earlier one.
        if (first != index) repeats.push_back({index, first});
    }
    return repeats;
}

void TVehicleTable::BuildLookup()
{
    // Each colour's users, each vehicle once, in file order, one block after
    // the other by colour; per colour that has users its number and where its
    // block starts. Colour numbers are usually small: then one counting pass
    // places every user. A file naming huge numbers sorts its pairs instead.
    std::uint32_t maxColor = 0;
    for (const std::uint32_t color : AllNumbers) maxColor = std::max(maxColor, color);
    // Without numbers the lists stay empty, and Users returns before it looks at UserStarts.
    if (AllNumbers.empty()) return;
    const auto vehicleCount = static_cast<std::uint32_t>(VehicleList.size());
    // Keeps the counting arrays in proportion to the file: 10 numbers allow colours up to 4136,
    // and a single 5000 among them leads to the sort.
    if (maxColor <= AllNumbers.size() * 4 + 4096) {
        const std::size_t buckets = std::size_t{maxColor} + 1;
        std::vector<std::uint32_t> next(buckets + 1, 0);
        // `vehicleCount` stands for "no vehicle yet", as real indices are below it.
        std::vector<std::uint32_t> lastVehicle(buckets, vehicleCount);
        const auto forEachPair = [&](auto&& onPair) {
            for (std::uint32_t vehicle = 0; vehicle < vehicleCount; ++vehicle)
                for (const std::uint32_t color : Numbers(VehicleList[vehicle]))
                    if (lastVehicle[color] != vehicle) {
                        // Vehicles come in rising order, so remembering the last one per colour is
                        // enough to drop repeats within a vehicle.
                        lastVehicle[color] = vehicle;
                        onPair(color, vehicle);
                    }
        };
        // Counted one place further on, so that the summing turns counts into block starts. If
        // vehicle 0 has 1, 1, 3 and vehicle 1 has 3, `next` becomes 0, 0, 1, 1, 3: colour 1 starts
        // at 0 and colour 3 at 1.
        forEachPair([&](std::uint32_t color, std::uint32_t) { ++next[color + 1]; });
        for (std::size_t bucket = 0; bucket < buckets; ++bucket) next[bucket + 1] += next[bucket];
        for (std::size_t bucket = 0; bucket < buckets; ++bucket) {
            if (next[bucket + 1] == next[bucket]) continue;
            UserColors.push_back(static_cast<std::uint32_t>(bucket));
            UserStarts.push_back(next[bucket]);
        }
        // One start more than there are colours, so that the last block has an end too. The starts
        // must be stored before the second pass, which moves `next` along.
        UserStarts.push_back(next[buckets]);
        UserVehicles.resize(next[buckets]);
        // The first pass has left each colour's last user here; unless reset, a colour with a
        // single user would lose it in the second pass.
        std::fill(lastVehicle.begin(), lastVehicle.end(), vehicleCount);
        forEachPair([&](std::uint32_t color, std::uint32_t vehicle) { UserVehicles[next[color]++] = vehicle; });
        return;
    }
    std::vector<std::uint64_t> pairs;
    pairs.reserve(AllNumbers.size());
    // With the colour in the high half, sorting orders by colour and then by vehicle, the same
    // order as the counting way gives. A colour repeated within a vehicle makes equal pairs, which
    // are then removed.
    for (std::uint32_t vehicle = 0; vehicle < vehicleCount; ++vehicle)
        for (const std::uint32_t color : Numbers(VehicleList[vehicle]))
            pairs.push_back(std::uint64_t{color} << 32 | vehicle);
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    UserVehicles.reserve(pairs.size());
    for (const std::uint64_t pair : pairs) {
        const auto color = static_cast<std::uint32_t>(pair >> 32);
        if (UserColors.empty() || UserColors.back() != color) {
            UserColors.push_back(color);
            UserStarts.push_back(static_cast<std::uint32_t>(UserVehicles.size()));
        }
        // The cast keeps the low half of the pair, the vehicle.
        UserVehicles.push_back(static_cast<std::uint32_t>(pair));
    }
    UserStarts.push_back(static_cast<std::uint32_t>(UserVehicles.size()));
}

// Leaves `value` untouched when it returns false: for a number out of range, or for a line or slot
// that gives no colour.
bool TVehicleTable::ColorValue(std::uint64_t number, std::uint32_t& value) const noexcept
{
    if (GameColors != nullptr) {
        const std::span<const TGameSlot> slots = GameColors->Slots();
        if (number >= slots.size() || !slots[number].HasColor()) return false;
        value = slots[number].Color();
        return true;
    }
    if (number >= ColorValues.size() || !ColorValues[number].Converts) return false;
    value = ColorValues[number].Value;
    return true;
}

// Zero means there is no such colour. A colour line that does not convert still has its line
// number here.
std::size_t TVehicleTable::ColorLine(std::uint64_t number) const noexcept
{
    if (GameColors != nullptr) return number < GameColors->Slots().size() ? GameColors->Slots()[number].Line : 0;
    return number < ColorValues.size() ? ColorValues[number].Line : 0;
}

// Finds the colour's block by binary search in UserColors, which is ascending. Empty unless
// BuildLookup has run.
std::span<const std::uint32_t> TVehicleTable::Users(std::uint64_t color) const noexcept
{
    if (color > MaxColorNumber) return {};
    const auto found = std::lower_bound(UserColors.begin(), UserColors.end(), static_cast<std::uint32_t>(color));
    if (found == UserColors.end() || *found != color) return {};
    const auto at = static_cast<std::size_t>(found - UserColors.begin());
    // In the example of BuildLookup, colour 3 is at 1 and its starts are 1 and 3, which gives two
    // users: vehicles 0 and 1.
    return std::span<const std::uint32_t>(UserVehicles).subspan(UserStarts[at], UserStarts[at + 1] - UserStarts[at]);
}

bool TVehicleTable::Uses(std::size_t vehicle, std::uint64_t color) const noexcept
{
    const std::span<const std::uint32_t> users = Users(color);
    // Works because each colour's users are stored in rising order, whichever way BuildLookup
    // took.
    return std::binary_search(users.begin(), users.end(), static_cast<std::uint32_t>(vehicle));
}

} // namespace Quorvels
