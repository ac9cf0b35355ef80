// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TModelNumbers.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "System.h"
#include "VehicleLine.h"

namespace Quorvels {

namespace {

// Orders names as SameVehicleName tells them apart.
bool NameLess(std::string_view a, std::string_view b) noexcept
{
    return VehicleNameLess(a, b);
}

} // namespace

// Takes an IDE's bytes a piece at a time, cuts them into lines (keeping the
// first MaxIdeLineBytes bytes of each behind its leading blanks) and looks
// up the names of their cars lines among the vehicles'.
class TModelNumbers::TReader {
public:
    TReader(std::span<const std::string_view> names, TModelNumbers& result) : Names(names), Result(result)
    {
        // The vehicles sorted by name, to look each model name up in: a
        // table of indices, no copy of a name.
        ByName.resize(Names.size());
        for (std::size_t i = 0; i < ByName.size(); ++i) ByName[i] = static_cast<std::uint32_t>(i);
        std::stable_sort(ByName.begin(), ByName.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return NameLess(Names[a], Names[b]); });
        Result.Models.assign(Names.size(), -1);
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
        while (at < bytes.size()) {
            std::size_t end = at;
            while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
            Take(bytes.substr(at, end - at));
            if (end == bytes.size()) break;
            EndLine();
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
        if (InLine) EndLine();
    }

private:
    // A piece of the current line.
    void Take(std::string_view part)
    {
        InLine = true;
        if (Line.empty()) {
            std::size_t lead = 0;
            while (lead < part.size() && Detail::IsBlank(part[lead])) ++lead;
            part.remove_prefix(lead);
        }
        const std::size_t room = MaxIdeLineBytes - Line.size();
        Line.append(part.data(), std::min(room, part.size()));
        if (part.size() > room && !CutShort)
            CutShort = std::any_of(part.begin() + static_cast<std::ptrdiff_t>(room), part.end(),
                                   [](char c) { return !Detail::IsBlank(c); });
    }

    void EndLine()
    {
        ++LineNumber;
        if (Walker.Feed(Line, CutShort) == TIdeLineRole::CarsLine) Look(CutIdeLine(Trim(Line), CutShort));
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
        const auto [from, to] = std::equal_range(
            ByName.begin(), ByName.end(), line.Name, TNameOrder{Names});
        // The vehicles of one name get the model of its first cars line.
        if (from == to || Result.Models[*from] >= 0) return;
        for (auto at = from; at != to; ++at) Result.Models[*at] = static_cast<std::int32_t>(line.Number);
    }

    // Compares vehicles (by index) and model names by NameLess.
    struct TNameOrder {
        std::span<const std::string_view> List;
        bool operator()(std::uint32_t a, std::string_view b) const noexcept { return NameLess(List[a], b); }
        bool operator()(std::string_view a, std::uint32_t b) const noexcept { return NameLess(a, List[b]); }
    };

    std::span<const std::string_view> Names;
    TModelNumbers& Result;
    std::vector<std::uint32_t> ByName;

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
