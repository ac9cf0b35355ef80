// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// quorvels-dump: prints the rows the viewer would show for a colour file, so
// colour tables can be compared with diff in scripts, exported as palettes, or
// checked line by line. See HelpText below for the options, DumpStatus.h for
// the exit status.

#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "DumpCheck.h"
#include "DumpFormats.h"
#include "DumpIo.h"
#include "DumpNearest.h"
#include "DumpStatus.h"
#include "DumpVehicles.h"
#include "QuorvelsVersion.h"
#include "System.h"
#include "TTextCodec.h"

namespace {

constexpr std::string_view HelpText =
    "Aufruf: quorvels-dump [--format FORMAT] DATEI\n"
    "        quorvels-dump --count DATEI\n"
    "        quorvels-dump --check DATEI...\n"
    "        quorvels-dump --vehicles [--format FORMAT] DATEI\n"
    QUORVELS_DUMP_DESCRIPTION "\n"
    "\n"
    "  --format FORMAT  Ausgabeformat: tsv (Vorgabe), csv, json oder gpl (GIMP-Palette)\n"
    "  --count          nur die Anzahl der Farben ausgeben\n"
    "  --check          jede fehlerhafte Farbzeile melden, als DATEI:ZEILE: Fehler: TEXT\n"
    "                   (Werte außerhalb von 0–255 als DATEI:ZEILE: Warnung: TEXT),\n"
    "                   dazu fehlerhafte Fahrzeugzeilen, unbekannte Farben und doppelte Fahrzeuge\n"
    "  --vehicles       die Farbkombinationen der Fahrzeuge (Abschnitte car und car4)\n"
    "                   ausgeben, Format tsv (Vorgabe), csv oder json\n"
    "  --help           diese Hilfe anzeigen\n"
    "  --version        die Version anzeigen\n"
    "\n"
    "Exit-Status: 0 in Ordnung; 1 die Datei ist fehlerhaft (der Text der Fehlermeldung\n"
    "steht dann in der Fehlerausgabe); 2 falscher Aufruf, Datei fehlt oder ist nicht\n"
    "lesbar, zu wenig Arbeitsspeicher oder Fehler beim Schreiben der Ausgabe.\n";

int Usage()
{
    (void)WriteErr("Aufruf: quorvels-dump [--format FORMAT | --count | --check | --vehicles] DATEI...\n"
                   "Mehr mit: quorvels-dump --help\n");
    return ExitFailed;
}

bool IsFileName(std::string_view argument)
{
    return !argument.empty() && (argument[0] != '-' || argument == "-");
}

int Run(const std::vector<std::string_view>& args)
{
    if (args.size() == 1 && args[0] == "--help") {
        WriteOut(HelpText);
        return ExitOk;
    }
    if (args.size() == 1 && args[0] == "--version") {
        WriteOut("quorvels-dump " QUORVELS_VERSION "\n");
        return ExitOk;
    }
    if (!args.empty() && args[0] == "--check") {
        const std::span<const std::string_view> files(args.begin() + 1, args.end());
        for (const std::string_view file : files)
            if (!IsFileName(file)) return Usage();
        return files.empty() ? Usage() : CheckColorFiles(files);
    }

    if (!args.empty() && args[0] == "--nearest") {
        const int status = DumpNearest(std::span<const std::string_view>(args).subspan(1));
        return status < 0 ? Usage() : status;
    }

    if (!args.empty() && args[0] == "--vehicles") {
        const int status = DumpVehicles(std::span<const std::string_view>(args).subspan(1));
        return status < 0 ? Usage() : status;
    }

    TDumpFormat format = TDumpFormat::Tsv;
    std::size_t next = 0;
    if (args.size() == 3 && args[0] == "--format") {
        if (!ParseDumpFormat(args[1], format)) {
            (void)WriteErr("quorvels-dump: unbekanntes Format „" + Quorvels::TTextCodec::NameText(args[1])
                           + "“ (" + DumpFormatNames() + ")\n");
            return ExitFailed;
        }
        next = 2;
    } else if (args.size() == 2 && args[0] == "--count") {
        format = TDumpFormat::Count;
        next = 1;
    }
    if (args.size() != next + 1 || !IsFileName(args[next])) return Usage();
    return DumpColorFile(args[next], format);
}

// Reports the error being handled on standard error and gives its exit
// status. Must be called inside a catch block.
int ReportCurrentError() noexcept
{
    using Quorvels::TError;
    try {
        try {
            throw;
        } catch (const TError& error) {
            (void)WriteErr("quorvels-dump: " + Quorvels::ErrorMessage(error, MaxQuotedValue) + "\n");
            return ExitStatusOf(error);
        } catch (const std::bad_alloc&) {
            (void)WriteErr("quorvels-dump: " + ToolMessage(TError(Quorvels::TErrorKind::OutOfMemory)) + "\n");
        } catch (const std::exception& error) {
            (void)WriteErr("quorvels-dump: " + std::string(error.what()) + "\n");
        } catch (...) {
            (void)WriteErr("quorvels-dump: unbekannter Fehler\n");
        }
    } catch (...) {
        // Out of memory while making the message: its parts, which need none.
        (void)(WriteErr("quorvels-dump: ") && WriteErr(TError(Quorvels::TErrorKind::OutOfMemory).what())
               && WriteErr(".\n"));
    }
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
