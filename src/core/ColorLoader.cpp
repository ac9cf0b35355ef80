#include "ColorLoader.h"

#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "Exception.h"
#include "SysUtils.h"

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define QUORVELS_SSE2 1
#endif

namespace Quorvels {

namespace {

// The results of a colour line's three searches: the first ",", the next ","
// behind it, and the first "#" behind that. 1-based; 0 when not found.
struct TSeparators {
    std::int64_t Comma1;
    std::int64_t Comma2;
    std::int64_t Hash;
};

// A search that finds nothing yields 0, so the next one starts over at 1.
TSeparators FindSeparators(std::string_view line) noexcept
{
    TSeparators sep{};
    sep.Comma1 = PosEx(",", line, 1);
    sep.Comma2 = PosEx(",", line, sep.Comma1 + 1);
    sep.Hash = PosEx("#", line, sep.Comma2 + 1);
    return sep;
}

// StrToInt for a text inside a buffer with TStringList::Padding readable bytes
// behind its text: one to eight plain digits are converted without a branch
// per digit (the digit loop's exit is what costs on short numbers); anything
// else takes the general conversion.
bool ConvertPadded(std::string_view s, std::int32_t& value) noexcept
{
    static_assert(TStringList::Padding >= 8);
    const std::size_t length = s.size();
    if (length - 1 < 8) {
        std::uint64_t bytes;
        std::memcpy(&bytes, s.data(), 8);
        if constexpr (std::endian::native == std::endian::little) {
            const unsigned unused = static_cast<unsigned>(8 - length) * 8;
            // Digits become 0-9; the bytes past the text are shifted out, and
            // zeros (leading zero digits) shifted in at the front.
            std::uint64_t digits = (bytes ^ 0x3030303030303030u) << unused;
            const std::uint64_t tooBig = (digits + 0x7676767676767676u) | digits;
            if ((tooBig & 0x8080808080808080u) == 0) {
                digits = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FFu;
                digits = (digits * 100 + (digits >> 16)) & 0x0000FFFF0000FFFFu;
                digits = (digits * 10000 + (digits >> 32)) & 0xFFFFFFFFu;
                value = static_cast<std::int32_t>(digits);
                return true;
            }
        }
    }
    return TryStrToInt(s, value);
}

// Adds the row of a colour line (trimmed, not empty, not starting with "#")
// whose separators are known: the texts, the count check, the swatch. The row
// is built here and stored once, also when the line turns out invalid: the
// offending row stays in the table with what it got so far.
void AddColorRow(TColorTable& table, std::string_view line, int number, const TSeparators& sep)
{
    // The rows of a load are numbered from 0 without gaps, so a row's caption is
    // its index in the table: the number needs no storage of its own.
    assert(table.RowCount() == static_cast<std::size_t>(number));
    (void)number;

    const char* base = table.TextData();
    const char* text = line.data();
    TColorTable::TRowTexts row{};
    // Adds Trim(Copy(line, from + 1, to - from)), i.e. bytes [from, to) trimmed.
    const auto addTrimmed = [&](std::size_t from, std::size_t to) {
        while (from < to && Detail::IsBlank(text[from])) ++from;
        while (to > from && Detail::IsBlank(text[to - 1])) --to;
        row.Start[row.TextCount] = static_cast<std::uint32_t>(text + from - base);
        row.Length[row.TextCount] = static_cast<std::uint32_t>(to - from);
        ++row.TextCount;
    };

    // Texts: red before the first ",", green up to the second, blue from there
    // to the "#", and the comment from the "#" to the end. With p1 or p2 not
    // found (0), the next search has started over at 1, so the cuts below are
    // exactly Copy(line, s, p - s) with s = previous p + 1.
    const auto p1 = static_cast<std::size_t>(sep.Comma1);
    const auto p2 = static_cast<std::size_t>(sep.Comma2);
    const auto p3 = static_cast<std::size_t>(sep.Hash);
    if (p1 > 0) addTrimmed(0, p1 - 1);
    if (p2 > 0) addTrimmed(p1, p2 - 1);
    if (p3 > 0) {
        addTrimmed(p2, p3 - 1);
        row.Start[row.TextCount] = static_cast<std::uint32_t>(text + (p3 - 1) - base);
        row.Length[row.TextCount] = static_cast<std::uint32_t>(line.size() - (p3 - 1));
        ++row.TextCount;
    }
    if (row.TextCount < 3) {
        table.AppendRow(row, false);
        throw Exception(InvalidFileMessage);
    }

    row.HasImageIndex = true;
    std::int32_t component[3];
    for (int i = 0; i < 3; ++i) {
        const std::string_view value(base + row.Start[i], row.Length[i]);
        if (!ConvertPadded(value, component[i])) [[unlikely]] {
            table.AppendRow(row, false);
            ThrowConversionError(value);
        }
    }
    row.Swatch = ComposeColor(component[0], component[1], component[2]);
    table.AppendRow(row, true);
}

// Bit i of each mask stands for byte i of a 64-byte window.
struct TMasks {
    std::uint64_t Break;
    std::uint64_t Comma;
    std::uint64_t Hash;
};

// Reads 64 bytes at p (the text's padding makes that safe at its end). The
// second half is only looked at when the first holds no line break, which is
// rare: colour lines are short.
TMasks ScanWindow(const char* p) noexcept
{
    TMasks m{0, 0, 0};
#if defined(QUORVELS_SSE2)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i hash = _mm_set1_epi8('#');
    for (int half = 0; half < 2; ++half) {
        for (int block = 0; block < 2; ++block) {
            const int shift = (half * 2 + block) * 16;
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + shift));
            const auto bits = [&](__m128i eq) {
                return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(eq))) << shift;
            };
            m.Break |= bits(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
            m.Comma |= bits(_mm_cmpeq_epi8(bytes, comma));
            m.Hash |= bits(_mm_cmpeq_epi8(bytes, hash));
        }
        if (m.Break != 0) break;
    }
#else
    for (int i = 0; i < 64; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        if (p[i] == '\r' || p[i] == '\n') m.Break |= bit;
        if (p[i] == ',') m.Comma |= bit;
        if (p[i] == '#') m.Hash |= bit;
    }
#endif
    return m;
}

// Reads the line at `pos` of `text`, trims it and moves `pos` to the next line.
// For a line shorter than the scan window the separators come from the same
// scan as the line break (`known` is then true); longer lines are left to
// FindSeparators.
void NextSectionLine(std::string_view text, std::size_t& pos, std::string_view& trimmed, TSeparators& sep,
                     bool& known) noexcept
{
    const char* p = text.data() + pos;
    const std::size_t avail = text.size() - pos;
    const TMasks m = ScanWindow(p);
    const std::uint64_t inText = avail >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << avail) - 1;
    const std::uint64_t breaks = m.Break & inText;
    std::size_t length;
    if (breaks != 0) {
        length = static_cast<std::size_t>(std::countr_zero(breaks));
    } else if (avail < 64) {
        length = avail;
    } else {
        const char* brk = FindLineBreak(p + 64, text.data() + text.size());
        trimmed = Trim(std::string_view(p, static_cast<std::size_t>(brk - p)));
        pos = NextLineStart(text, static_cast<std::size_t>(brk - text.data()));
        known = false;
        return;
    }
    pos = NextLineStart(text, pos + length);

    std::size_t lead = 0;
    while (lead < length && Detail::IsBlank(p[lead])) ++lead;
    std::size_t tail = length;
    while (tail > lead && Detail::IsBlank(p[tail - 1])) --tail;
    trimmed = std::string_view(p + lead, tail - lead);

    // length < 64 here, so every shift below stays in range.
    const std::uint64_t inLine = (std::uint64_t{1} << length) - 1;
    const std::uint64_t commas = m.Comma & inLine;
    const std::uint64_t hashes = m.Hash & inLine;
    const std::uint64_t laterCommas = commas & (commas - 1);
    const auto at = [lead](std::uint64_t bits) -> std::int64_t {
        return bits == 0 ? 0 : std::countr_zero(bits) - static_cast<std::int64_t>(lead) + 1;
    };
    sep.Comma1 = at(commas);
    sep.Comma2 = at(laterCommas);
    const std::uint64_t hashesAfter =
        laterCommas == 0 ? hashes : hashes & ~((std::uint64_t{2} << std::countr_zero(laterCommas)) - 1);
    sep.Hash = at(hashesAfter);
    known = true;
}

} // namespace

bool LoadColorFile(const std::filesystem::path& name, TColorTable& table)
{
    if (!FileExists(name)) return false;
    TStringList lines;
    if (!lines.LoadFromFile(name)) return false;
    LoadColorLines(lines, table);
    return true;
}

void LoadColorLines(TStringList& lines, TColorTable& table)
{
    const std::string_view text = lines.Text();
    // Every row but a failing last one holds at least ",,#": a bound that only reserves address space.
    table.Reset(lines.ReleaseBuffer(), text, text.size() / 3 + 1);

    std::size_t pos = 0;
    std::string_view line;
    bool sectionFound = false;
    while (lines.NextLine(pos, line)) {
        if (SameTextAscii(Trim(line), "col")) {
            sectionFound = true;
            break;
        }
    }
    if (!sectionFound) throw Exception(InvalidFileMessage);

    int number = 0;
    TSeparators sep{};
    bool known = false;
    while (pos < text.size()) {
        NextSectionLine(text, pos, line, sep, known);
        if (SameTextAscii(line, "end")) break;
        if (line.empty() || line[0] == '#') continue;
        AddColorRow(table, line, number, known ? sep : FindSeparators(line));
        ++number;
    }
}

bool AddColorLine(TColorTable& table, std::string_view line, int number)
{
    if (line.empty() || line[0] == '#') return false;
    AddColorRow(table, line, number, FindSeparators(line));
    return true;
}

} // namespace Quorvels
