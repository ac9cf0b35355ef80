// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// quorvels-dump: prints the rows the viewer would show for a colour file, so
// colour tables can be compared with diff in scripts, exported as palettes, or
// checked line by line. See DumpArguments.cpp for the options (and the help
// made from them), DumpStatus.h for the exit status.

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

using namespace Quorvels;

namespace {

int Run(const std::vector<std::string_view>& args)
{
    const TParsedArguments parsed = ParseDumpArguments(args);
    if (!parsed.Error.empty()) {
        (void)WriteErr(parsed.Error);
        return ExitFailed;
    }
    const TDumpArguments& arguments = parsed.Arguments;
    switch (arguments.Mode) {
    case TDumpMode::Help: WriteOut(DumpHelpText(QUORVELS_DUMP_DESCRIPTION)); return ExitOk;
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
