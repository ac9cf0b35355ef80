#include "ColorLine.h"

#include "SysUtils.h"

namespace Quorvels {

TSeparators FindSeparators(std::string_view line) noexcept
{
    TSeparators sep;
    sep.Comma1 = PosEx(",", line, 1);
    sep.Comma2 = PosEx(",", line, sep.Comma1 + 1);
    sep.Hash = PosEx("#", line, sep.Comma2 + 1);
    return sep;
}

TColorRow SplitColorLine(std::string_view line, const TSeparators& sep) noexcept
{
    TColorRow row;
    const char* text = line.data();
    // Adds Trim(Copy(line, from + 1, to - from)), i.e. bytes [from, to) trimmed.
    const auto addTrimmed = [&](std::size_t from, std::size_t to) {
        while (from < to && Detail::IsBlank(text[from])) ++from;
        while (to > from && Detail::IsBlank(text[to - 1])) --to;
        row.Texts[row.TextCount++] = std::string_view(text + from, to - from);
    };

    // Red before the first ",", green up to the second, blue from there to the
    // "#", the comment from the "#" to the end. With p1 or p2 not found (0) the
    // next search started over at 1, so each cut is Copy(line, s, p - s) with
    // s = the previous p + 1.
    const auto p1 = static_cast<std::size_t>(sep.Comma1);
    const auto p2 = static_cast<std::size_t>(sep.Comma2);
    const auto p3 = static_cast<std::size_t>(sep.Hash);
    if (p1 > 0) addTrimmed(0, p1 - 1);
    if (p2 > 0) addTrimmed(p1, p2 - 1);
    if (p3 > 0) {
        addTrimmed(p2, p3 - 1);
        row.Texts[row.TextCount++] = line.substr(p3 - 1);
    }
    if (row.TextCount < 3) return row;

    row.HasImageIndex = true;
    std::int32_t component[3];
    for (int i = 0; i < 3; ++i) {
        if (!ConvertPadded(row.Texts[i], component[i])) [[unlikely]] {
            row.FailedText = i;
            return row;
        }
    }
    row.HasSwatch = true;
    row.Swatch = ComposeColor(component[0], component[1], component[2]);
    return row;
}

} // namespace Quorvels
