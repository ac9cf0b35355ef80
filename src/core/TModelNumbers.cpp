// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TModelNumbers.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "System.h"
#include "TVehicleNames.h"
#include "VehicleLine.h"

namespace Quorvels {

// Takes an IDE's bytes a piece at a time, cuts them into lines (keeping the
// first MaxIdeLineBytes bytes of each behind its leading blanks) and looks
// up the names of their cars lines among the vehicles'.
class TModelNumbers::TReader {
public:
    // The distinct names of `names` go into a hash table, each name's
    // number kept for its places in the list.
    TReader(std::span<const std::string_view> names, TModelNumbers& result) : Names(names.size()), Result(result)
    {
        constexpr std::size_t ahead = 8;
        std::vector<std::uint64_t> hashes(std::min(ahead, names.size()));
        for (std::size_t i = 0; i < hashes.size(); ++i) Names.Prefetch(hashes[i] = TVehicleNames::Hash(names[i]));
        NameOf.reserve(names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::uint64_t hash = hashes[i % ahead];
            if (i + ahead < names.size()) Names.Prefetch(hashes[i % ahead] = TVehicleNames::Hash(names[i + ahead]));
            NameOf.push_back(Names.Add(names[i], hash));
        }
        ModelOf.assign(Names.Size(), -1);
        Line.reserve(MaxIdeLineBytes);
    }

    // False once a NUL has ended the text.
    bool Feed(std::string_view bytes)
    {
        if (Ended) return false;
        if (const void* nul = std::memchr(bytes.data(), 0, bytes.size())) {
            bytes = bytes.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data()));
            Ended = true;
        }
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
        while (at < bytes.size()) {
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
        Result.Models.resize(NameOf.size());
        for (std::size_t i = 0; i < NameOf.size(); ++i) Result.Models[i] = ModelOf[NameOf[i]];
    }

private:
    // A piece of the current line, kept.
    void Take(std::string_view part)
    {
        InLine = true;
        if (Line.empty()) {
            std::size_t lead = 0;
            while (lead < part.size() && Detail::IsBlank(part[lead])) ++lead;
            part.remove_prefix(lead);
        }
        Line.append(Kept(part, MaxIdeLineBytes - Line.size()));
    }

    // Of a line's first piece what is kept: behind its leading blanks.
    std::string_view KeepFirst(std::string_view part)
    {
        std::size_t lead = 0;
        while (lead < part.size() && Detail::IsBlank(part[lead])) ++lead;
        return Kept(part.substr(lead), MaxIdeLineBytes);
    }

    // The first `room` bytes of `part`; notes whether non-blank bytes are cut off.
    std::string_view Kept(std::string_view part, std::size_t room)
    {
        if (part.size() > room && !CutShort)
            CutShort = std::any_of(part.begin() + static_cast<std::ptrdiff_t>(room), part.end(),
                                   [](char c) { return !Detail::IsBlank(c); });
        return part.substr(0, room);
    }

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

    TVehicleNames Names;
    std::vector<std::uint32_t> NameOf;  // by place in the list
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

std::optional<TModelNumbers> TModelNumbers::ReadFile(const std::filesystem::path& ide, const TVehicleTable& vehicles)
{
    return ReadFile(ide, VehicleNames(vehicles));
}

TModelNumbers TModelNumbers::ReadText(std::string_view bytes, const TVehicleTable& vehicles)
{
    return ReadText(bytes, VehicleNames(vehicles));
}

std::optional<TModelNumbers> TModelNumbers::ReadFile(const std::filesystem::path& ide, std::span<const std::string_view> names)
{
    const System::TFile file(ide);
    if (!file.IsRegular()) return std::nullopt;
    TModelNumbers result;
    TReader reader(names, result);
    // Small pieces: an IDE is a few kilobytes, and a huge one costs no more memory.
    std::string piece(64 * 1024, '\0');
    for (;;) {
        const std::size_t got = file.Read(piece.data(), piece.size());
        if (got == 0 || !reader.Feed(std::string_view(piece.data(), got))) break;
    }
    reader.Finish();
    return result;
}

TModelNumbers TModelNumbers::ReadText(std::string_view bytes, std::span<const std::string_view> names)
{
    TModelNumbers result;
    TReader reader(names, result);
    (void)reader.Feed(bytes);
    reader.Finish();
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
