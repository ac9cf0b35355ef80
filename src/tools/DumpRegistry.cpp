// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "DumpRegistry.h"

#include <vector>

#include "ScriptFormats.h"

namespace {

constexpr TDumpModeInfo Modes[] = {
    {TDumpMode::Colors, "", TFileCount::One},
    {TDumpMode::Count, "--count", TFileCount::One},
    {TDumpMode::Check, "--check", TFileCount::Many},
    {TDumpMode::Vehicles, "--vehicles", TFileCount::One},
    // The file's palette needs the file; samp none.
    {TDumpMode::Nearest, "--nearest", TFileCount::AtMostOne, true},
    {TDumpMode::Diff, "--diff", TFileCount::Two},
    {TDumpMode::Help, "--help", TFileCount::None},
    {TDumpMode::Version, "--version", TFileCount::None},
};

// Each mode's default format first.
constexpr TOutputFormat Formats[] = {
    {"tsv", TDumpMode::Colors, &WriteTsvColors, TModelUse::None, &WriteTsvGameColors},
    {"csv", TDumpMode::Colors, &WriteCsvColors, TModelUse::None, &WriteCsvGameColors},
    {"json", TDumpMode::Colors, &WriteJsonColors, TModelUse::None, &WriteJsonGameColors},
    {"gpl", TDumpMode::Colors, &WriteGplColors, TModelUse::None, &WriteGplGameColors},
    {"pawn", TDumpMode::Colors, &WritePawnColors, TModelUse::None, &WritePawnGameColors, true},
    {"lua", TDumpMode::Colors, &WriteLuaColors, TModelUse::None, &WriteLuaGameColors, true},
    {"", TDumpMode::Count, &WriteColorCount, TModelUse::None, &WriteGameColorCount},
    {"tsv", TDumpMode::Vehicles, &WriteTsvVehicles},
    {"csv", TDumpMode::Vehicles, &WriteCsvVehicles},
    {"json", TDumpMode::Vehicles, &WriteJsonVehicles, TModelUse::WhenFound},
    {"mta", TDumpMode::Vehicles, &WriteMtaVehicles, TModelUse::Needed, nullptr, true},
    {"pawn", TDumpMode::Vehicles, &WritePawnVehicles, TModelUse::Needed, nullptr, true},
    {"tsv", TDumpMode::Nearest, &WriteTsvNearest, TModelUse::None, nullptr, true},
    {"json", TDumpMode::Nearest, &WriteJsonNearest, TModelUse::None, nullptr, true},
    {"text", TDumpMode::Diff, &WriteTextDiff, TModelUse::None, nullptr, true},
    {"json", TDumpMode::Diff, &WriteJsonDiff, TModelUse::None, nullptr, true},
};

} // namespace

std::span<const TDumpModeInfo> DumpModes() noexcept
{
    return Modes;
}

const TDumpModeInfo& DumpModeInfo(TDumpMode mode) noexcept
{
    for (const TDumpModeInfo& info : Modes)
        if (info.Mode == mode) return info;
    return Modes[0];
}

const TOutputFormat* FindOutputFormat(TDumpMode mode, std::string_view name) noexcept
{
    for (const TOutputFormat& format : Formats)
        if (format.Mode == mode && (name.empty() || format.Name == name)) return &format;
    return nullptr;
}

bool ChoosesFormat(TDumpMode mode) noexcept
{
    const TOutputFormat* first = FindOutputFormat(mode, {});
    return first != nullptr && !first->Name.empty();
}

std::string OutputFormatNames(TDumpMode mode)
{
    std::string names;
    for (const TOutputFormat* format : OutputFormats(mode)) {
        if (format->Name.empty()) continue;
        if (!names.empty()) names += ", ";
        names += format->Name;
    }
    return names;
}

std::vector<const TOutputFormat*> OutputFormats(TDumpMode mode)
{
    std::vector<const TOutputFormat*> formats;
    for (const TOutputFormat& format : Formats)
        if (format.Mode == mode) formats.push_back(&format);
    return formats;
}
