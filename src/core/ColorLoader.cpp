#include "ColorLoader.h"

#include <bit>
#include <cassert>
#include <cstdint>

#include "ColorLine.h"
#include "Exception.h"
#include "SysUtils.h"

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define QUORVELS_SSE2 1
#endif

namespace Quorvels {

namespace {

// Adds the row of a colour line (trimmed, not empty, not starting with "#")
// whose separators are known. An invalid line's row stays in the table, last,
// with what it got so far.
void AddColorRow(TColorTable& table, std::string_view line, int number, const TSeparators& sep)
{
    // The rows of a load are numbered from 0 without gaps, so a row's caption is
    // its index in the table: the number needs no storage of its own.
    assert(table.RowCount() == static_cast<std::size_t>(number));
    (void)number;

    const TColorRow row = SplitColorLine(line, sep);
    if (row.HasSwatch) [[likely]] {
        table.AppendRow(line);
        return;
    }
    table.AppendFailedRow(row, line);
    if (!row.HasImageIndex) throw Exception(InvalidFileMessage);
    ThrowConversionError(row.Texts[row.FailedText]);
}

// Bit i of each mask stands for byte i of a 64-byte window.
struct TMasks {
    std::uint64_t Break;
    std::uint64_t Comma;
    std::uint64_t Hash;
    std::uint64_t Blank; // codes 0-32, which Trim removes
};

// Reads 64 bytes at p (the text's padding makes that safe at its end). A NUL
// counts as a break: it ends the text. The second half is only looked at when
// the first holds no break, which is rare: colour lines are short.
TMasks ScanWindow(const char* p) noexcept
{
    TMasks m{0, 0, 0, 0};
#if defined(QUORVELS_SSE2)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i hash = _mm_set1_epi8('#');
    const __m128i nul = _mm_setzero_si128();
    const __m128i space = _mm_set1_epi8(' ');
    for (int half = 0; half < 2; ++half) {
        for (int block = 0; block < 2; ++block) {
            const int shift = (half * 2 + block) * 16;
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + shift));
            const auto bits = [&](__m128i eq) {
                return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(eq))) << shift;
            };
            const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf));
            m.Break |= bits(_mm_or_si128(breaks, _mm_cmpeq_epi8(bytes, nul)));
            m.Comma |= bits(_mm_cmpeq_epi8(bytes, comma));
            m.Hash |= bits(_mm_cmpeq_epi8(bytes, hash));
            m.Blank |= bits(_mm_cmpeq_epi8(_mm_min_epu8(bytes, space), bytes));
        }
        if (m.Break != 0) break;
    }
#else
    for (int i = 0; i < 64; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        if (p[i] == '\r' || p[i] == '\n' || p[i] == '\0') m.Break |= bit;
        if (p[i] == ',') m.Comma |= bit;
        if (p[i] == '#') m.Hash |= bit;
        if (static_cast<unsigned char>(p[i]) <= ' ') m.Blank |= bit;
    }
#endif
    return m;
}

// Bits [from, to) of a 64-bit mask; to <= 63.
constexpr std::uint64_t Range(unsigned from, unsigned to) noexcept
{
    return ((std::uint64_t{1} << to) - 1) & ~((std::uint64_t{1} << from) - 1);
}

// Converts the trimmed text of bytes [from, to) of `p`, with `nonBlank` the
// line's mask of bytes above code 32.
inline bool ConvertRange(const char* p, std::uint64_t nonBlank, unsigned from, unsigned to, std::int32_t& value) noexcept
{
    const std::uint64_t bits = nonBlank & Range(from, to);
    if (bits == 0) return false; // an empty text does not convert
    const auto first = static_cast<unsigned>(std::countr_zero(bits));
    const auto last = 63u - static_cast<unsigned>(std::countl_zero(bits));
    return ConvertPadded(std::string_view(p + first, last + 1 - first), value);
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

    // One 64-byte scan gives a short line's end, blanks and separators, so the
    // usual line (red, green and blue plain numbers) is checked on bit masks
    // alone and stored as its offset. Every other line, and every line longer
    // than the scan, goes the general way through AddColorRow.
    int number = 0;
    const std::size_t size = text.size();
    while (pos < size) {
        const char* p = text.data() + pos;
        const std::size_t avail = size - pos;
        const TMasks m = ScanWindow(p);
        const std::uint64_t inText = avail >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << avail) - 1;
        const std::uint64_t breaks = m.Break & inText;
        if (breaks == 0 && avail >= 64) {
            const char* brk = FindLineBreak(p + 64, text.data() + size);
            const std::string_view trimmed = Trim(std::string_view(p, static_cast<std::size_t>(brk - p)));
            pos = NextLineStart(text, static_cast<std::size_t>(brk - text.data()));
            if (SameTextAscii(trimmed, "end")) break;
            if (AddColorLine(table, trimmed, number)) ++number;
            continue;
        }
        // The line is shorter than 64 bytes, so every shift below stays in range.
        const auto length = static_cast<unsigned>(breaks != 0 ? std::countr_zero(breaks) : static_cast<int>(avail));
        pos = NextLineStart(text, pos + length);
        const std::uint64_t inLine = (std::uint64_t{1} << length) - 1;
        const std::uint64_t nonBlank = ~m.Blank & inLine;
        if (nonBlank == 0) continue; // empty
        const auto lead = static_cast<unsigned>(std::countr_zero(nonBlank));
        if ((m.Hash >> lead) & 1) continue; // a comment line
        const auto tail = 64u - static_cast<unsigned>(std::countl_zero(nonBlank));
        const std::string_view trimmed(p + lead, tail - lead);
        if (tail - lead == 3 && SameTextAscii(trimmed, "end")) break;

        const std::uint64_t commas = m.Comma & inLine;
        const std::uint64_t laterCommas = commas & (commas - 1);
        const std::uint64_t hashes = m.Hash & inLine;
        const std::uint64_t hashesAfter =
            laterCommas == 0 ? hashes : hashes & ~((std::uint64_t{2} << std::countr_zero(laterCommas)) - 1);
        if (laterCommas != 0 && hashesAfter != 0) {
            const auto comma1 = static_cast<unsigned>(std::countr_zero(commas));
            const auto comma2 = static_cast<unsigned>(std::countr_zero(laterCommas));
            const auto hash = static_cast<unsigned>(std::countr_zero(hashesAfter));
            std::int32_t red, green, blue;
            if (ConvertRange(p, nonBlank, lead, comma1, red) && ConvertRange(p, nonBlank, comma1 + 1, comma2, green)
                && ConvertRange(p, nonBlank, comma2 + 1, hash, blue)) [[likely]] {
                table.AppendRow(trimmed);
                ++number;
                continue;
            }
        }
        const auto at = [lead](std::uint64_t bits) -> std::int64_t {
            return bits == 0 ? 0 : std::countr_zero(bits) - static_cast<std::int64_t>(lead) + 1;
        };
        TSeparators sep;
        sep.Comma1 = at(commas);
        sep.Comma2 = at(laterCommas);
        sep.Hash = at(hashesAfter);
        AddColorRow(table, trimmed, number, sep);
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
