// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TModelNumbers.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "LineSlices.h"
#include "OrderedWork.h"
#include "System.h"
#include "TPaddedText.h"
#include "TRowArray.h"
#include "ThreadPolicy.h"
#include "TVehicleNames.h"
#include "VehicleLine.h"

namespace Quorvels {

namespace {

// The whole lines of a piece are cut in slices of about this size.
constexpr std::size_t IdeSliceBytes = std::size_t{256} << 10;
// How far ahead of the name it looks up a lookup asks for a name's place in the table.
constexpr std::size_t LookupAhead = 8;

std::string_view SkipBlanks(std::string_view part) noexcept
{
    std::size_t lead = 0;
    while (lead < part.size() && Detail::IsBlank(part[lead])) ++lead;
    return part.substr(lead);
}

// The first `room` bytes of `part`; sets `cutShort` when non-blank bytes are cut off.
std::string_view KeptPart(std::string_view part, std::size_t room, bool& cutShort)
{
    if (part.size() > room && !cutShort)
        cutShort = std::any_of(part.begin() + static_cast<std::ptrdiff_t>(room), part.end(),
                               [](char c) { return !Detail::IsBlank(c); });
    return part.substr(0, room);
}

// The names a reading looks up: views standing `Stride` bytes apart from
// `First` (a list of views, or the names of a table's rows), so that no list
// of them is made first.
struct TNameList {
    const std::byte* First = nullptr;
    std::size_t Stride = sizeof(std::string_view);
    std::size_t Count = 0;

    std::size_t size() const noexcept { return Count; }
    std::string_view operator[](std::size_t index) const noexcept
    {
        return *reinterpret_cast<const std::string_view*>(First + index * Stride);
    }
    // Asks the processor for the view of name `index`, ahead of its use.
    void Prefetch(std::size_t index) const noexcept
    {
#if defined(__GNUC__) || defined(__clang__)
        __builtin_prefetch(First + index * Stride);
#else
        (void)index;
#endif
    }
};

TNameList ListOf(std::span<const std::string_view> names) noexcept
{
    return {reinterpret_cast<const std::byte*>(names.data()), sizeof(std::string_view), names.size()};
}

TNameList ListOf(std::span<const TVehicle> vehicles) noexcept
{
    return {reinterpret_cast<const std::byte*>(vehicles.data()) + offsetof(TVehicle, Name), sizeof(TVehicle),
            vehicles.size()};
}

// The distinct names of a list, in hash tables of their own by the top bits
// of their hash, each filled on a thread of its own; a name's number is its
// place in its part's table behind the parts before. A lookup visits one table.
//
// The list is taken in runs; each run's names are sorted by part first, so
// that a part's thread visits its own names only and writes their numbers
// side by side, not between the other threads'.
class TNameParts {
public:
    explicit TNameParts(TNameList names) : Names(names)
    {
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < names.size(); ++i) bytes += names[i].size() + sizeof(std::string_view);
        Threads = ThreadsFor(bytes);
        const std::size_t ahead = AheadFor(Threads);
        const unsigned parts = std::bit_ceil(Threads);
        Shift = 64 - static_cast<unsigned>(std::countr_zero(parts));
        const std::size_t runs = RunCount();
        Order.resize_for_overwrite(names.size());
        Filed.resize_for_overwrite(names.size());
        PartStarts.resize_for_overwrite(runs * (parts + 1));
        RunInOrder(
            runs, Threads, ahead,
            [&](std::size_t r) {
                const std::size_t from = r * Run;
                const std::size_t to = std::min(names.size(), from + Run);
                std::uint32_t* starts = PartStarts.data() + r * (parts + 1);
                std::fill(starts, starts + parts + 1, 0);
                for (std::size_t i = from; i < to; ++i) {
                    Filed[i] = TVehicleNames::Hash(names[i]);
                    ++starts[PartOf(Filed[i]) + 1];
                }
                for (unsigned part = 0; part < parts; ++part) starts[part + 1] += starts[part];
                // Sorted by part through the hashes' places, then the hashes themselves.
                std::uint32_t next[64];
                std::copy(starts, starts + parts, next);
                for (std::size_t i = from; i < to; ++i)
                    Order[from + next[PartOf(Filed[i])]++] = static_cast<std::uint32_t>(i - from);
                std::uint64_t hashes[Run];
                for (std::size_t at = from; at < to; ++at) hashes[at - from] = Filed[from + Order[at]];
                std::copy(hashes, hashes + (to - from), Filed.data() + from);
            },
            [](std::size_t) { return true; });
        Parts.resize(parts);
        RunInOrder(
            parts, Threads, ahead,
            [&](std::size_t part) {
                TVehicleNames table(names.size() / parts + names.size() / (4 * parts));
                for (std::size_t r = 0; r < runs; ++r) {
                    const std::uint32_t* starts = PartStarts.data() + r * (parts + 1);
                    const std::size_t from = r * Run + starts[part];
                    const std::size_t to = r * Run + starts[part + 1];
                    for (std::size_t at = from; at < to; ++at) {
                        if (at + LookupAhead < to) {
                            table.Prefetch(Filed[at + LookupAhead]);
                            Names.Prefetch(r * Run + Order[at + LookupAhead]);
                        }
                        // The hash's place now holds the name's number in its part.
                        Filed[at] = table.Add(Names[r * Run + Order[at]], Filed[at]);
                    }
                }
                Parts[part] = std::move(table);
            },
            [](std::size_t) { return true; });
        Base.resize(parts);
        for (std::size_t part = 0; part < parts; ++part) {
            Base[part] = static_cast<std::uint32_t>(Count);
            Count += Parts[part].Size();
        }
    }

    // How many distinct names there are.
    std::size_t Size() const noexcept { return Count; }
    // The threads the list's work runs on.
    unsigned Threads = 1;
    // Calls onName(index, number) for every name of the list with its number,
    // on the threads, the names of a run on one thread.
    template <class TOnName>
    void ForEachName(TOnName&& onName) const
    {
        const std::size_t parts = Parts.size();
        RunInOrder(
            RunCount(), Threads, AheadFor(Threads),
            [&](std::size_t r) {
                const std::uint32_t* starts = PartStarts.data() + r * (parts + 1);
                for (std::size_t part = 0; part < parts; ++part)
                    for (std::size_t at = r * Run + starts[part]; at < r * Run + starts[part + 1]; ++at)
                        onName(r * Run + Order[at], Base[part] + static_cast<std::uint32_t>(Filed[at]));
            },
            [](std::size_t) { return true; });
    }
    // The number of `name` (whose hash is `hash`), or TVehicleNames::None.
    std::uint32_t Find(std::string_view name, std::uint64_t hash) const noexcept
    {
        const std::size_t part = PartOf(hash);
        const std::uint32_t number = Parts[part].Find(name, hash);
        return number == TVehicleNames::None ? number : Base[part] + number;
    }
    void Prefetch(std::uint64_t hash) const noexcept { Parts[PartOf(hash)].Prefetch(hash); }

private:
    static constexpr std::size_t Run = std::size_t{1} << 12;

    std::size_t RunCount() const noexcept { return (Names.size() + Run - 1) / Run; }
    // One part (Shift 64) takes every name.
    std::size_t PartOf(std::uint64_t hash) const noexcept
    {
        return Shift >= 64 ? 0 : static_cast<std::size_t>(hash >> Shift);
    }

    TNameList Names;
    std::vector<TVehicleNames> Parts;
    std::vector<std::uint32_t> Base; // the number of each part's first name
    // By run, its names sorted by part: each one's place in the run, and its
    // hash until its part's table has it, then its number there.
    TRowArray<std::uint32_t> Order;
    TRowArray<std::uint64_t> Filed;
    TRowArray<std::uint32_t> PartStarts; // by run, where each part's names start in it, and their end
    std::size_t Count = 0;
    unsigned Shift = 64;
};

// What the cars lines of a stretch of a slice give.
struct TIdePart {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Hits; // (name's number in the table, model), in line order
    std::size_t Misfits = 0;
    std::size_t FirstLine = 0; // of the first misfit, the slice's first line counted 1
    TIdeMisfit First = TIdeMisfit::None;

    void Clear() noexcept
    {
        Hits.clear();
        Misfits = 0;
    }
    void Misfit(std::size_t line, TIdeMisfit misfit) noexcept
    {
        if (Misfits++ > 0) return;
        FirstLine = line;
        First = misfit;
    }
};

// A cars line of a slice, to be looked up.
struct TIdeCandidate {
    std::uint64_t Hash;
    std::string_view Name;
    std::uint32_t Number;
    bool InPrefix;
};

// What a slice of whole lines of an IDE gives, cut on a thread. Whether it
// starts inside a cars section is known only once the slices before it are
// taken: its lines are walked both ways until the two agree (at the first
// "cars" or "end" line), what a cars section's walk finds before that kept apart.
struct alignas(64) TIdeSliceFindings {
    TIdePart Prefix; // up to where the two walks agree, if the slice starts inside a cars section
    TIdePart Rest;   // behind that, either way
    bool Agreed = false;     // the walks agree by the slice's end,
    bool EndsInCars = false; // and then end inside a cars section, or not
    std::size_t Lines = 0;
    std::vector<TIdeCandidate> Candidates;
};

// The lines of `slice` of `text` (each ending with its break inside the
// slice), looked up among `names`.
void CutIdeSlice(std::string_view text, const TLineSlice& slice, const TNameParts& names, TIdeSliceFindings& found)
{
    found.Prefix.Clear();
    found.Rest.Clear();
    found.Candidates.clear();
    found.Lines = 0;
    TIdeSectionWalker inside(true);
    TIdeSectionWalker outside(false);
    bool agreed = false;
    std::size_t lf = std::string_view::npos;
    std::size_t cr = std::string_view::npos;
    const auto next = [&](std::size_t& hit, char c, std::size_t from) {
        if (hit == std::string_view::npos || hit < from) {
            const void* at = std::memchr(text.data() + from, c, slice.End - from);
            hit = at ? static_cast<std::size_t>(static_cast<const char*>(at) - text.data()) : slice.End;
        }
        return hit;
    };
    for (std::size_t at = slice.Begin; at < slice.End;) {
        std::size_t end = std::min(next(lf, '\n', at), next(cr, '\r', at));
        bool cutShort = false;
        const std::string_view kept = KeptPart(SkipBlanks(text.substr(at, end - at)), MaxIdeLineBytes, cutShort);
        ++found.Lines;
        const bool inPrefix = !agreed;
        const TIdeLineRole role = inside.Feed(kept, cutShort);
        if (!agreed) {
            (void)outside.Feed(kept, cutShort);
            agreed = inside.InCarsSection() == outside.InCarsSection();
        }
        if (role == TIdeLineRole::CarsLine) {
            const TIdeLine line = CutIdeLine(Trim(kept), cutShort);
            if (line.Misfit != TIdeMisfit::None)
                (inPrefix ? found.Prefix : found.Rest).Misfit(found.Lines, line.Misfit);
            else
                found.Candidates.push_back({TVehicleNames::Hash(line.Name), line.Name, line.Number, inPrefix});
        }
        if (end + 1 < slice.End && text[end] == '\r' && text[end + 1] == '\n') ++end;
        at = end + 1;
    }
    found.Agreed = agreed;
    found.EndsInCars = inside.InCarsSection();
    const std::vector<TIdeCandidate>& candidates = found.Candidates;
    for (std::size_t i = 0; i < std::min(LookupAhead, candidates.size()); ++i) names.Prefetch(candidates[i].Hash);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (i + LookupAhead < candidates.size()) names.Prefetch(candidates[i + LookupAhead].Hash);
        const TIdeCandidate& candidate = candidates[i];
        const std::uint32_t name = names.Find(candidate.Name, candidate.Hash);
        if (name != TVehicleNames::None)
            (candidate.InPrefix ? found.Prefix : found.Rest).Hits.emplace_back(name, candidate.Number);
    }
}

} // namespace

// Takes an IDE's bytes a piece at a time, cuts them into lines (keeping the
// first MaxIdeLineBytes bytes of each behind its leading blanks) and looks
// up the names of their cars lines among the vehicles'. The whole lines of a
// piece are cut on the threads, slice by slice, and taken in line order.
class TModelNumbers::TReader {
public:
    // The distinct names of `names` go into hash tables, each name's
    // number kept for its places in the list.
    TReader(TNameList names, TModelNumbers& result) : Names(names), Count(names.size()), Result(result)
    {
        ModelOf.assign(Names.Size(), -1);
        Line.reserve(MaxIdeLineBytes);
    }

    // The next piece, up to the NUL that ends the text (`ended`) if there is
    // one in it; false once one has. `readNext`, unless the text ends here,
    // is called once while the piece's whole lines are cut, so that the next
    // piece is read meanwhile; or not at all, when it has none.
    bool Feed(TPaddedText piece, bool ended, const std::function<void()>& readNext)
    {
        if (Ended) return false;
        std::string_view bytes = piece;
        Ended = ended;
        const std::function<void()> none;
        const std::function<void()>& beside = Ended ? none : readNext;
        if (AtStart && bytes.size() >= 3 && std::memcmp(bytes.data(), "\xEF\xBB\xBF", 3) == 0) bytes.remove_prefix(3);
        if (!bytes.empty()) AtStart = false;
        std::size_t at = 0;
        if (AfterCr && !bytes.empty()) {
            AfterCr = false;
            if (bytes[0] == '\n') at = 1;
        }
        // Where the next LF and CR of the piece are, each searched for once.
        std::size_t lf = std::string_view::npos;
        std::size_t cr = std::string_view::npos;
        const auto next = [&](std::size_t& found, char c, std::size_t from) {
            if (found == std::string_view::npos || found < from) {
                const void* hit = std::memchr(bytes.data() + from, c, bytes.size() - from);
                found = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - bytes.data()) : bytes.size();
            }
            return found;
        };
        bool wholeTaken = false;
        while (at < bytes.size()) {
            if (!InLine && !wholeTaken) {
                // From a line's start up to behind the piece's last LF every line is whole.
                wholeTaken = true;
                const std::size_t last = bytes.rfind('\n');
                if (last != std::string_view::npos && last >= at) {
                    TakeWholeLines(TPaddedText::FromPadded(bytes), at, last + 1, beside);
                    at = last + 1;
                    continue;
                }
            }
            std::size_t end = std::min(next(lf, '\n', at), next(cr, '\r', at));
            const std::string_view part = bytes.substr(at, end - at);
            if (end == bytes.size()) {
                Take(part);
                break;
            }
            // A line whole in the piece is looked at where it lies.
            if (InLine) {
                Take(part);
                EndLine(Line);
            } else {
                EndLine(KeepFirst(part));
            }
            if (bytes[end] == '\r') {
                if (end + 1 == bytes.size()) {
                    AfterCr = true;
                    break;
                }
                if (bytes[end + 1] == '\n') ++end;
            }
            at = end + 1;
        }
        return !Ended;
    }

    void Finish()
    {
        if (InLine) EndLine(Line);
        LookUpWaiting();
        Result.Models.resize_for_overwrite(Count);
        Names.ForEachName([&](std::size_t index, std::uint32_t number) { Result.Models[index] = ModelOf[number]; });
    }

private:
    // Lines [begin, end) of `text`, each whole, cut in slices on the threads
    // and taken in order; `beside` (if any) runs as the run's first item.
    void TakeWholeLines(TPaddedText text, std::size_t begin, std::size_t end, const std::function<void()>& beside)
    {
        // What was found before goes first: a name gets the model of its first cars line.
        LookUpWaiting();
        const std::vector<TLineSlice> slices = SliceLines(text, begin, end, IdeSliceBytes, TLineRule::File);
        const unsigned threads = ThreadsFor(end - begin);
        const std::size_t ahead = AheadFor(threads);
        if (Ring.size() < ahead) Ring.resize(ahead);
        RunInOrder(
            slices.size() + 1, threads, ahead,
            [&](std::size_t item) {
                if (item == 0) {
                    if (beside) beside();
                    return;
                }
                CutIdeSlice(text, slices[item - 1], Names, Ring[item % ahead]);
            },
            [&](std::size_t item) {
                if (item > 0) TakeSlice(Ring[item % ahead]);
                return true;
            });
    }

    void TakeSlice(const TIdeSliceFindings& found)
    {
        if (Walker.InCarsSection()) TakePart(found.Prefix);
        TakePart(found.Rest);
        if (found.Agreed) Walker = TIdeSectionWalker(found.EndsInCars);
        LineNumber += found.Lines;
    }

    void TakePart(const TIdePart& part)
    {
        for (const auto& [name, number] : part.Hits)
            if (ModelOf[name] < 0) ModelOf[name] = static_cast<std::int32_t>(number);
        if (part.Misfits == 0) return;
        if (Result.Misfits == 0) {
            Result.FirstLine = LineNumber + part.FirstLine;
            Result.First = part.First;
        }
        Result.Misfits += part.Misfits;
    }

    // A piece of the current line, kept.
    void Take(std::string_view part)
    {
        InLine = true;
        if (Line.empty()) part = SkipBlanks(part);
        Line.append(KeptPart(part, MaxIdeLineBytes - Line.size(), CutShort));
    }

    // Of a line's first piece what is kept: behind its leading blanks.
    std::string_view KeepFirst(std::string_view part) { return KeptPart(SkipBlanks(part), MaxIdeLineBytes, CutShort); }

    // Ends the current line, whose kept part is `kept`.
    void EndLine(std::string_view kept)
    {
        ++LineNumber;
        if (Walker.Feed(kept, CutShort) == TIdeLineRole::CarsLine) Look(CutIdeLine(Trim(kept), CutShort));
        Line.clear();
        CutShort = false;
        InLine = false;
    }

    void Look(const TIdeLine& line)
    {
        if (line.Misfit != TIdeMisfit::None) {
            if (Result.Misfits++ == 0) {
                Result.FirstLine = LineNumber;
                Result.First = line.Misfit;
            }
            return;
        }
        // Looked up some at a time, their places in the table asked for
        // first: a lookup then seldom waits for memory.
        Waiting.push_back({TVehicleNames::Hash(line.Name), WaitingNames.size(), line.Name.size(), line.Number});
        WaitingNames += line.Name;
        Names.Prefetch(Waiting.back().Hash);
        if (Waiting.size() == LookupBatch) LookUpWaiting();
    }

    void LookUpWaiting()
    {
        for (const TWaiting& waiting : Waiting) {
            // A name gets the model of its first cars line.
            const std::uint32_t name =
                Names.Find(std::string_view(WaitingNames).substr(waiting.NameAt, waiting.NameSize), waiting.Hash);
            if (name != TVehicleNames::None && ModelOf[name] < 0) ModelOf[name] = static_cast<std::int32_t>(waiting.Number);
        }
        Waiting.clear();
        WaitingNames.clear();
    }

    // A cars line's name and model, to be looked up.
    struct TWaiting {
        std::uint64_t Hash;
        std::size_t NameAt; // in WaitingNames
        std::size_t NameSize;
        std::uint32_t Number;
    };
    static constexpr std::size_t LookupBatch = 32;
    std::vector<TWaiting> Waiting;
    std::string WaitingNames;
    std::vector<TIdeSliceFindings> Ring; // RunInOrder's results, by slice

    TNameParts Names;
    std::size_t Count; // names in the list
    std::vector<std::int32_t> ModelOf; // by name; -1 for none
    TModelNumbers& Result;

    TIdeSectionWalker Walker;
    std::string Line;
    std::size_t LineNumber = 0;
    bool CutShort = false; // the line has non-blank bytes behind its kept part
    bool InLine = false;   // bytes of a line not yet ended were taken
    bool AfterCr = false;  // the last piece ended in CR: an LF in front of the next is its pair
    bool AtStart = true;
    bool Ended = false;
};

TModelNumbers TModelNumbers::Select(std::span<const std::uint32_t> indices) const
{
    TModelNumbers selected = *this;
    selected.Models.clear();
    selected.Models.reserve(indices.size());
    for (const std::uint32_t index : indices) selected.Models.push_back(index < Models.size() ? Models[index] : -1);
    return selected;
}

std::vector<std::string_view> VehicleNames(const TVehicleTable& vehicles)
{
    std::vector<std::string_view> names;
    names.reserve(vehicles.Vehicles().size());
    for (const TVehicle& vehicle : vehicles.Vehicles()) names.push_back(vehicle.Name);
    return names;
}

namespace {

// A piece of `got` bytes read into `piece`, up to its first NUL, if any.
struct TReadPiece {
    std::size_t Size = 0;
    bool Ended = false;
};

TReadPiece CutAtNul(const char* piece, std::size_t got) noexcept
{
    const void* nul = std::memchr(piece, 0, got);
    if (nul == nullptr) return {got, false};
    return {static_cast<std::size_t>(static_cast<const char*>(nul) - piece), true};
}

// Feeds `reader` the pieces read(into, room) gives, each into a padded
// buffer, until read gives none or a NUL ends the text. Of two buffers one
// is read into (and searched for a NUL) while the other's lines are cut.
template <class TReader, class TRead>
void FeedPieces(TReader& reader, TRead&& read)
{
    std::string pieces[2];
    for (std::string& piece : pieces) piece.resize(IdePieceBytes + TPaddedText::Padding);
    const auto readInto = [&](std::string& piece) {
        const std::size_t got = read(piece.data(), IdePieceBytes);
        return got == 0 ? TReadPiece{} : CutAtNul(piece.data(), got);
    };
    TReadPiece piece = readInto(pieces[0]);
    for (std::size_t at = 0; piece.Size > 0 || piece.Ended; at ^= 1) {
        bool readNext = false;
        TReadPiece next;
        const std::function<void()> readAhead = [&] {
            next = readInto(pieces[at ^ 1]);
            readNext = true;
        };
        if (!reader.Feed(TPaddedText::FromPadded(std::string_view(pieces[at].data(), piece.Size)), piece.Ended,
                         readAhead))
            break;
        if (!readNext) readAhead();
        piece = next;
    }
    reader.Finish();
}

// The IDE `ide` fed to a reader of `names` (a TNameList) into `result`;
// false when the name turns out not to be a regular file.
template <class TReader>
bool FeedFile(const std::filesystem::path& ide, TNameList names, TModelNumbers& result)
{
    const System::TFile file(ide);
    if (!file.IsRegular()) return false;
    TReader reader(names, result);
    FeedPieces(reader, [&](char* into, std::size_t room) { return file.Read(into, room); });
    return true;
}

template <class TReader>
void FeedText(std::string_view bytes, TNameList names, TModelNumbers& result)
{
    TReader reader(names, result);
    // Through the same padded pieces as a file's.
    FeedPieces(reader, [&](char* into, std::size_t room) {
        const std::size_t got = std::min(room, bytes.size());
        if (got > 0) std::memcpy(into, bytes.data(), got);
        bytes.remove_prefix(got);
        return got;
    });
}

} // namespace

std::optional<TModelNumbers> TModelNumbers::ReadFile(const std::filesystem::path& ide, const TVehicleTable& vehicles)
{
    TModelNumbers result;
    if (!FeedFile<TReader>(ide, ListOf(vehicles.Vehicles()), result)) return std::nullopt;
    return result;
}

TModelNumbers TModelNumbers::ReadText(std::string_view bytes, const TVehicleTable& vehicles)
{
    TModelNumbers result;
    FeedText<TReader>(bytes, ListOf(vehicles.Vehicles()), result);
    return result;
}

std::optional<TModelNumbers> TModelNumbers::ReadFile(const std::filesystem::path& ide, std::span<const std::string_view> names)
{
    TModelNumbers result;
    if (!FeedFile<TReader>(ide, ListOf(names), result)) return std::nullopt;
    return result;
}

TModelNumbers TModelNumbers::ReadText(std::string_view bytes, std::span<const std::string_view> names)
{
    TModelNumbers result;
    FeedText<TReader>(bytes, ListOf(names), result);
    return result;
}

std::string_view IdeMisfitText(TIdeMisfit misfit) noexcept
{
    switch (misfit) {
    case TIdeMisfit::NotANumber: return "keine Modellnummer";
    case TIdeMisfit::TooLarge: return "Modellnummer größer als 65535";
    case TIdeMisfit::NoName: return "kein Modellname";
    case TIdeMisfit::TooLong: return "Modellnummer oder -name zu lang";
    case TIdeMisfit::None: break;
    }
    return {};
}

std::optional<std::filesystem::path> FindIdeBeside(const std::filesystem::path& colorFile)
{
    std::filesystem::path folder = colorFile.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return std::nullopt;
    std::optional<std::filesystem::path> best;
    std::string bestName;
    for (; entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        if (error) break;
        const std::filesystem::path name = entries->path().filename();
        // Compared as UTF-8 bytes on every system.
        const std::u8string u8 = name.u8string();
        const std::string text(u8.begin(), u8.end());
        if (!SameTextAscii(text, "vehicles.ide")) continue;
        std::error_code statusError;
        if (!std::filesystem::is_regular_file(entries->path(), statusError)) continue;
        const bool better = !best || text == "vehicles.ide" || (bestName != "vehicles.ide" && text < bestName);
        if (better) {
            best = colorFile.parent_path() / name;
            bestName = text;
        }
    }
    return best;
}

} // namespace Quorvels
