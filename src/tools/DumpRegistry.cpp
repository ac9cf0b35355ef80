// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "DumpRegistry.h"

#include <vector>

#include "ScriptFormats.h"

namespace Quorvels {

namespace {

// Holds the tool's modes and output formats as two constant tables and answers lookups in them. A
// format belongs to a mode by its Mode field, and the same name can occur under several modes, as
// "tsv" and "json" do. Order matters: the first format of a mode is its default, so a new entry
// put before it changes what the tool writes without --format. The lookups hand out pointers and a
// span into these tables, which last as long as the program and which the caller must not free.
constexpr TDumpModeInfo Modes[] = {
    {TDumpMode::Colors, "", TFileCount::One},
    {TDumpMode::Count, "--count", TFileCount::One, "", "nur die Anzahl der Farben ausgeben"},
    {TDumpMode::Check, "--check", TFileCount::Many, "",
     "jede fehlerhafte Farbzeile melden, als DATEI:ZEILE: Fehler: TEXT\n"
     "(Werte außerhalb von 0–255 als DATEI:ZEILE: Warnung: TEXT),\n"
     "dazu fehlerhafte Fahrzeugzeilen, unbekannte Farben und doppelte Fahrzeuge,\n"
     "und was das Spiel anders liest (--game)"},
    {TDumpMode::Vehicles, "--vehicles", TFileCount::One, "",
     "die Farbkombinationen der Fahrzeuge (Abschnitte car und car4)\n"
     "ausgeben, Format %"},
    // The file's palette needs the file; samp none.
    {TDumpMode::Nearest, "--nearest", TFileCount::AtMostOne, "FARBE",
     "die Farbnummern, die FARBE am nächsten kommen (CIEDE2000), die\n"
     "nächste zuerst, als NUMMER TAB #rrggbb TAB ΔE TAB KOMMENTAR;\n"
     "FARBE als #rrggbb, rrggbb, #rgb, 0xrrggbb, r,g,b oder \"r g b\";\n"
     "Format %"},
    {TDumpMode::Diff, "--diff", TFileCount::Two, "",
     "vergleichen, was NEU gegenüber ALT ändert, wie das Spiel beide liest:\n"
     "je Änderung eine Zeile (~ geändert, + hinzugefügt, - entfernt), die\n"
     "Farben nach Nummer mit ΔE, die Fahrzeuge nach Namen, dann eine Summe;\n"
     "gleiche Dateien geben nichts aus; Format %"},
    {TDumpMode::Help, "--help", TFileCount::None, "", "diese Hilfe anzeigen"},
    {TDumpMode::Version, "--version", TFileCount::None, "", "die Version anzeigen"},
};

// Each mode's default format first.
constexpr TOutputFormat Formats[] = {
    {"tsv", "", TDumpMode::Colors, &WriteTsvColors, TModelUse::None, &WriteTsvGameColors},
    {"csv", "", TDumpMode::Colors, &WriteCsvColors, TModelUse::None, &WriteCsvGameColors},
    {"json", "", TDumpMode::Colors, &WriteJsonColors, TModelUse::None, &WriteJsonGameColors},
    {"gpl", "GIMP-Palette", TDumpMode::Colors, &WriteGplColors, TModelUse::None, &WriteGplGameColors},
    {"pawn", "Pawn-Include für SA-MP/open.mp", TDumpMode::Colors, &WritePawnColors, TModelUse::None,
     &WritePawnGameColors, true},
    {"lua", "Lua-Tabelle für MTA", TDumpMode::Colors, &WriteLuaColors, TModelUse::None, &WriteLuaGameColors, true},
    {"", "", TDumpMode::Count, &WriteColorCount, TModelUse::None, &WriteGameColorCount},
    {"tsv", "", TDumpMode::Vehicles, &WriteTsvVehicles},
    {"csv", "", TDumpMode::Vehicles, &WriteCsvVehicles},
    {"json", "", TDumpMode::Vehicles, &WriteJsonVehicles, TModelUse::WhenFound},
    {"mta", "vehiclecolors.conf", TDumpMode::Vehicles, &WriteMtaVehicles, TModelUse::Needed, nullptr, true},
    // The last of the two that need a vehicles.ide says so for both.
    {"pawn", "nach Modellnummer; beide brauchen eine vehicles.ide", TDumpMode::Vehicles, &WritePawnVehicles,
     TModelUse::Needed, nullptr, true},
    {"tsv", "", TDumpMode::Nearest, &WriteTsvNearest, TModelUse::None, nullptr, true},
    {"json", "", TDumpMode::Nearest, &WriteJsonNearest, TModelUse::None, nullptr, true},
    {"text", "", TDumpMode::Diff, &WriteTextDiff, TModelUse::None, nullptr, true},
    {"json", "", TDumpMode::Diff, &WriteJsonDiff, TModelUse::None, nullptr, true},
};

} // namespace

std::span<const TDumpModeInfo> DumpModes() noexcept
{
    return Modes;
}

// The mode is compared as well as the name: "pawn" under Vehicles passes over the colour entry and
// finds WritePawnVehicles. An empty name takes the first entry of the mode, so Nearest gives
// "tsv". Names must match exactly, case included.
const TOutputFormat* FindOutputFormat(TDumpMode mode, std::string_view name) noexcept
{
    // Has to be a reference: the address of a copy would be dead once the function returns.
    for (const TOutputFormat& format : Formats)
        if (format.Mode == mode && (name.empty() || format.Name == name)) return &format;
    // Check, Help and Version have no entry in the table, so they end here whatever the name.
    return nullptr;
}

std::string OutputFormatNames(TDumpMode mode)
{
    std::string names;
    for (const TOutputFormat* format : OutputFormats(mode)) {
        // Skipped before the separator is added, so a nameless format leaves no stray comma.
        // Count, whose one format has no name, gives an empty text; Vehicles gives "tsv, csv,
        // json, mta, pawn".
        if (format->Name.empty()) continue;
        if (!names.empty()) names += ", ";
        names += format->Name;
    }
    return names;
}

// The vector is the caller's own, but its pointers lead into the table, so they stay valid after
// it is gone. A mode without formats gives an empty vector.
std::vector<const TOutputFormat*> OutputFormats(TDumpMode mode)
{
    std::vector<const TOutputFormat*> formats;
    for (const TOutputFormat& format : Formats)
        if (format.Mode == mode) formats.push_back(&format);
    return formats;
}

} // namespace Quorvels
