// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TModelNumbers.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "System.h"
#include "TVehicleNames.h"

namespace Quorvels {

// Takes an IDE's bytes a piece at a time, cuts them into lines (keeping the
// first MaxIdeLineBytes bytes of each behind its leading blanks) and looks
// up the names of their cars lines among the vehicles'.
class TModelNumbers::TReader {
public:
    TReader(const TVehicleNames& names, TModelNumbers& result) : Names(names), Result(result)
    {
        Result.Models.assign(Names.Size(), -1);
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
            if (name != TVehicleNames::None && Result.Models[name] < 0)
                Result.Models[name] = static_cast<std::int32_t>(waiting.Number);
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

    const TVehicleNames& Names;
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

namespace {

// The names of a table's vehicles, and the number of each vehicle's name.
struct TTableNames {
    explicit TTableNames(const TVehicleTable& table) : Names(table.Vehicles().size())
    {
        // Each name's place in the table asked for a few vehicles ahead.
        constexpr std::size_t ahead = 8;
        const std::vector<TVehicle>& vehicles = table.Vehicles();
        std::vector<std::uint64_t> hashes(std::min(ahead, vehicles.size()));
        for (std::size_t i = 0; i < hashes.size(); ++i) Names.Prefetch(hashes[i] = TVehicleNames::Hash(vehicles[i].Name));
        NameOf.reserve(vehicles.size());
        for (std::size_t i = 0; i < vehicles.size(); ++i) {
            const std::uint64_t hash = hashes[i % ahead];
            if (i + ahead < vehicles.size()) Names.Prefetch(hashes[i % ahead] = TVehicleNames::Hash(vehicles[i + ahead].Name));
            NameOf.push_back(Names.Add(vehicles[i].Name, hash));
        }
    }
    TVehicleNames Names;
    std::vector<std::uint32_t> NameOf;
};

} // namespace

TModelNumbers TModelNumbers::WithMisfits() const
{
    TModelNumbers result;
    result.Misfits = Misfits;
    result.FirstLine = FirstLine;
    result.First = First;
    return result;
}

TModelNumbers TModelNumbers::ByVehicle(const std::vector<std::uint32_t>& nameOf) const
{
    TModelNumbers result = WithMisfits();
    result.Models.resize(nameOf.size());
    for (std::size_t vehicle = 0; vehicle < nameOf.size(); ++vehicle) result.Models[vehicle] = Models[nameOf[vehicle]];
    return result;
}

TModelNumbers TModelNumbers::ByName(const TVehicleTable& vehicles, const TVehicleNames& names) const
{
    // The vehicles of one name share its model.
    TModelNumbers result = WithMisfits();
    result.Models.assign(names.Size(), -1);
    const std::vector<TVehicle>& list = vehicles.Vehicles();
    for (std::size_t vehicle = 0; vehicle < list.size() && vehicle < Models.size(); ++vehicle) {
        const std::uint32_t name = names.Find(list[vehicle].Name);
        if (name != TVehicleNames::None) result.Models[name] = Models[vehicle];
    }
    return result;
}

std::optional<TModelNumbers> TModelNumbers::ReadFile(const std::filesystem::path& ide, const TVehicleTable& vehicles)
{
    const TTableNames names(vehicles);
    std::optional<TModelNumbers> byName = ReadFile(ide, names.Names);
    if (!byName) return std::nullopt;
    return byName->ByVehicle(names.NameOf);
}

TModelNumbers TModelNumbers::ReadText(std::string_view bytes, const TVehicleTable& vehicles)
{
    const TTableNames names(vehicles);
    return ReadText(bytes, names.Names).ByVehicle(names.NameOf);
}

std::optional<TModelNumbers> TModelNumbers::ReadFile(const std::filesystem::path& ide, const TVehicleNames& names)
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

TModelNumbers TModelNumbers::ReadText(std::string_view bytes, const TVehicleNames& names)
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
