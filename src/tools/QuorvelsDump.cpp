// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// quorvels-dump: prints the rows the viewer would show for a colour file, so
// colour tables can be compared with diff in scripts, exported as palettes, or
// checked line by line. See HelpText below for the options, DumpStatus.h for
// the exit status.

#include <string>
#include <string_view>
#include <vector>

#include "DumpArguments.h"
#include "DumpCheck.h"
#include "DumpDiff.h"
#include "DumpFormats.h"
#include "DumpIo.h"
#include "DumpNearest.h"
#include "DumpStatus.h"
#include "GameFormats.h"
#include "DumpVehicles.h"
#include "QuorvelsVersion.h"
#include "System.h"
#include "TError.h"

namespace {

constexpr std::string_view HelpText =
    "Aufruf: quorvels-dump [--format FORMAT] [--game SPIEL] DATEI\n"
    "        quorvels-dump --count [--game SPIEL] DATEI\n"
    "        quorvels-dump --check [--ide DATEI] [--game SPIEL] DATEI...\n"
    "        quorvels-dump --vehicles [--format FORMAT] [--ide DATEI] [--game SPIEL] DATEI\n"
    "        quorvels-dump --nearest FARBE [--top N] [--palette file|samp] [--format FORMAT] [--game SPIEL] [DATEI]\n"
    "        quorvels-dump --diff [--format FORMAT] [--game SPIEL] ALT NEU\n"
    QUORVELS_DUMP_DESCRIPTION "\n"
    "\n"
    "  --format FORMAT  Ausgabeformat: tsv (Vorgabe), csv, json, gpl (GIMP-Palette),\n"
    "                   pawn (Pawn-Include für SA-MP/open.mp) oder lua (Lua-Tabelle für MTA)\n"
    "  --count          nur die Anzahl der Farben ausgeben\n"
    "  --check          jede fehlerhafte Farbzeile melden, als DATEI:ZEILE: Fehler: TEXT\n"
    "                   (Werte außerhalb von 0–255 als DATEI:ZEILE: Warnung: TEXT),\n"
    "                   dazu fehlerhafte Fahrzeugzeilen, unbekannte Farben und doppelte Fahrzeuge\n"
    "  --vehicles       die Farbkombinationen der Fahrzeuge (Abschnitte car und car4)\n"
    "                   ausgeben, Format tsv (Vorgabe), csv, json, mta (vehiclecolors.conf)\n"
    "                   oder pawn (nach Modellnummer; beide brauchen eine vehicles.ide)\n"
    "  --game SPIEL     lesen, wie das Spiel die Datei liest: sa (San Andreas), vc (Vice City),\n"
    "                   iii (GTA III); file wie die Datei (Vorgabe, außer sa für pawn, lua,\n"
    "                   --vehicles --format mta|pawn, --nearest, --check und --diff)\n"
    "  --ide DATEI      die vehicles.ide mit den Modellnummern; ohne die Option wird eine\n"
    "                   vehicles.ide (beliebig geschrieben) neben der Farbdatei genutzt\n"
    "  --nearest FARBE  die Farbnummern, die FARBE am nächsten kommen (CIEDE2000), die\n"
    "                   nächste zuerst, als NUMMER TAB #rrggbb TAB ΔE TAB KOMMENTAR;\n"
    "                   FARBE als #rrggbb, rrggbb, #rgb, 0xrrggbb, r,g,b oder \"r g b\";\n"
    "                   Format tsv (Vorgabe) oder json\n"
    "  --diff ALT NEU   vergleichen, was NEU gegenüber ALT ändert, wie das Spiel beide liest:\n"
    "                   je Änderung eine Zeile (~ geändert, + hinzugefügt, - entfernt), die\n"
    "                   Farben nach Nummer mit ΔE, die Fahrzeuge nach Namen, dann eine Summe;\n"
    "                   Format text (Vorgabe) oder json; gleiche Dateien geben nichts aus\n"
    "  --top N          so viele Farben (Vorgabe 5)\n"
    "  --palette file   die Farben der DATEI (Vorgabe)\n"
    "  --palette samp   die 256 Farben von SA-MP 0.3x und open.mp, ohne DATEI\n"
    "  --help           diese Hilfe anzeigen\n"
    "  --version        die Version anzeigen\n"
    "Optionen stehen an beliebiger Stelle, auch als --format=FORMAT; -- beendet sie.\n"
    "DATEI - liest die Standardeingabe.\n"
    "\n"
    "Exit-Status: 0 in Ordnung; 1 die Datei ist fehlerhaft (der Text der Fehlermeldung\n"
    "steht dann in der Fehlerausgabe); 2 falscher Aufruf, Datei fehlt oder ist nicht\n"
    "lesbar, zu wenig Arbeitsspeicher oder Fehler beim Schreiben der Ausgabe.\n"
    "--diff wie diff: 0 die Dateien sind gleich, 1 sie unterscheiden sich, 2 wie oben.\n";

int Run(const std::vector<std::string_view>& args)
{
    const TParsedArguments parsed = ParseDumpArguments(args);
    if (!parsed.Error.empty()) {
        (void)WriteErr(parsed.Error);
        return ExitFailed;
    }
    const TDumpArguments& arguments = parsed.Arguments;
    switch (arguments.Mode) {
    case TDumpMode::Help: WriteOut(HelpText); return ExitOk;
    case TDumpMode::Version: WriteOut("quorvels-dump " QUORVELS_VERSION "\n"); return ExitOk;
    case TDumpMode::Check: return CheckColorFiles(arguments.Files, arguments.Ide, arguments.Game);
    case TDumpMode::Colors:
    case TDumpMode::Count:
        if (arguments.Game) return DumpGameColors(arguments.Files.front(), *arguments.Game, arguments.Format->GameColors);
        return DumpColorFile(arguments.Files.front(), std::get<TColorWriter>(arguments.Format->Writer));
    case TDumpMode::Vehicles:
        return DumpVehicles(arguments.Files.front(), std::get<TVehicleWriter>(arguments.Format->Writer),
                            arguments.Format->Models, arguments.Ide, arguments.Game);
    case TDumpMode::Diff:
        return DumpDiff(arguments.Files[0], arguments.Files[1], arguments.Game,
                        std::get<TDiffWriter>(arguments.Format->Writer));
    case TDumpMode::Nearest:
        return DumpNearest(arguments.Nearest, std::get<TNearestWriter>(arguments.Format->Writer), arguments.Game);
    }
    return ExitFailed;
}

// Reports the error being handled on standard error and gives its exit
// status. Must be called inside a catch block.
int ReportCurrentError() noexcept
{
    using Quorvels::TCaughtError;
    const TCaughtError caught = Quorvels::CatchCurrentError(MaxQuotedValue);
    try {
        switch (caught.Source) {
        case TCaughtError::TSource::Error:
            (void)WriteMessage("quorvels-dump: " + caught.Message);
            return ExitStatusOf(*caught.Error);
        case TCaughtError::TSource::OutOfMemory:
            if (caught.Message.empty()) break;
            (void)WriteMessage("quorvels-dump: " + Quorvels::ErrorBoxText(caught.Message));
            return ExitFailed;
        case TCaughtError::TSource::Standard:
            (void)WriteMessage("quorvels-dump: " + caught.Message);
            return ExitFailed;
        case TCaughtError::TSource::Unknown:
            (void)WriteErr("quorvels-dump: unbekannter Fehler\n");
            return ExitFailed;
        }
    } catch (...) {
        // Out of memory while making the message.
    }
    // Its parts, which need none.
    (void)(WriteErr("quorvels-dump: ") && WriteErr(Quorvels::TError(Quorvels::TErrorKind::OutOfMemory).what())
           && WriteErr(".\n"));
    return ExitFailed;
}

} // namespace

int main(int argc, char** argv)
{
    // Every way out goes through here: no error ends the tool without its message.
    try {
        SetUpOutput();
        Quorvels::System::UseSystemLanguage();
        const std::vector<std::string> arguments = Utf8Arguments(argc, argv);
        const std::vector<std::string_view> args(arguments.begin(), arguments.end());
        const int status = Run(args);
        FinishOut();
        return status;
    } catch (...) {
        return ReportCurrentError();
    }
}
