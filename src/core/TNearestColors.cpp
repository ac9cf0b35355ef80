// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TNearestColors.h"

#include <algorithm>

namespace Quorvels {

TNearestColors::TNearestColors(std::uint32_t color, std::size_t count) : Query(SrgbToLab(color)), Count(count)
{
    Kept.reserve(std::min<std::size_t>(count, 1024));
}

void TNearestColors::Offer(std::size_t number, std::uint32_t color)
{
    if (Count == 0) return;
    color &= 0xFFFFFFu;
    if (LastDeltaE < 0 || color != LastColor) {
        LastColor = color;
        LastDeltaE = DeltaE2000(Query, SrgbToLab(color));
    }
    const TColorMatch match{number, color, LastDeltaE};
    if (Kept.size() == Count) {
        if (!Before(match, Kept.front())) return;
        std::pop_heap(Kept.begin(), Kept.end(), Before);
        Kept.back() = match;
    } else {
        Kept.push_back(match);
    }
    std::push_heap(Kept.begin(), Kept.end(), Before);
}

std::vector<TColorMatch> TNearestColors::Matches() const
{
    std::vector<TColorMatch> sorted = Kept;
    std::sort_heap(sorted.begin(), sorted.end(), Before);
    return sorted;
}

std::vector<TColorMatch> NearestColors(std::span<const std::uint32_t> palette, std::uint32_t color, std::size_t count)
{
    TNearestColors nearest(color, count);
    for (std::size_t i = 0; i < palette.size(); ++i) nearest.Offer(i, palette[i]);
    return nearest.Matches();
}

} // namespace Quorvels
