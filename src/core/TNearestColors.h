// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "ColorDifference.h"
#include "TColorTable.h"
#include "TGameReading.h"

namespace Quorvels {

// A colour of a palette that came close, with its distance from the colour asked for.
struct TColorMatch {
    std::size_t Number = 0;
    std::uint32_t Color = 0; // red in bits 0-7, green 8-15, blue 16-23
    double DeltaE = 0;
};

// The `count` colours of a palette nearest to one colour by ΔE00, nearest
// first; of two at the same distance the lower number comes first. The
// palette's colours are offered one by one, in any order, so a table's rows
// need no copy; only the `count` best are kept, in a heap whose top is the
// farthest of them.
class TNearestColors {
public:
    TNearestColors(std::uint32_t color, std::size_t count);

    // Palette colour `number` is `color` (only its low 24 bits count).
    void Offer(std::size_t number, std::uint32_t color);
    // A colour whose distance is known already: one that another search kept.
    void Keep(const TColorMatch& match);

    // The colours kept, nearest first.
    std::vector<TColorMatch> Matches() const;

    // Whether `first` comes before `second`: nearer, or as near with a lower number.
    static bool Before(const TColorMatch& first, const TColorMatch& second) noexcept
    {
        return first.DeltaE < second.DeltaE || (first.DeltaE == second.DeltaE && first.Number < second.Number);
    }

private:
    TLab Query;
    std::size_t Count;
    std::vector<TColorMatch> Kept; // a heap by Before
    // The colour last offered and its distance: a palette often repeats a colour.
    std::uint32_t LastColor = 0;
    double LastDeltaE = -1;
};

// The `count` colours of `palette`, colour i numbered i, nearest to `color`.
std::vector<TColorMatch> NearestColors(std::span<const std::uint32_t> palette, std::uint32_t color, std::size_t count);

// The same for a table's rows, row i numbered i, each with its swatch's colour;
// a row without a swatch takes no part. A large table's rows are looked at on
// several threads (ThreadPolicy.h), with the same answer.
std::vector<TColorMatch> NearestRows(const TColorTable& table, std::uint32_t color, std::size_t count);
// The same for a game's slots (TGameReading), slot i numbered i; a slot
// without a colour takes no part.
std::vector<TColorMatch> NearestSlots(const TGameReading& reading, std::uint32_t color, std::size_t count);
// The same with the rows looked at in runs of `runRows` on `threads` threads,
// for the tests.
std::vector<TColorMatch> NearestRows(const TColorTable& table, std::uint32_t color, std::size_t count,
                                     std::size_t runRows, unsigned threads);

} // namespace Quorvels
