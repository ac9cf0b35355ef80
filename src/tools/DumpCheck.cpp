// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "DumpCheck.h"

#include <new>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "ColorCheck.h"
#include "FileCheck.h"
#include "DecodedText.h"
#include "DumpFiles.h"
#include "DumpIo.h"
#include "DumpModels.h"
#include "DumpStatus.h"
#include "TError.h"
#include "Strings.h"
#include "TOutputSink.h"
#include "TFileBuffer.h"
#include "TLoadedFile.h"
#include "TTextCodec.h"
#include "VehicleCheck.h"

namespace Quorvels {

namespace {

void AppendReport(std::string_view name, const TCheckReport& report, TOutputSink& out)
{
    out.Text += name;
    out.Text += ':';
    AppendDecimal(out.Text, static_cast<std::int64_t>(report.Line));
    out.Text += report.Kind == TCheckReport::TKind::Error ? std::string_view(": Fehler: ") : std::string_view(": Warnung: ");
    // Shown as names are: a file's control bytes never reach the terminal.
    AppendTerminalText(out.Text, report.Message);
    out.Text += '\n';
    out.Spill();
}

// The vehicles.ide a check looks the vehicles up in, and the IDEs whose
// misfit lines were reported already.
struct TCheckModels {
    std::optional<std::string_view> Ide; // --ide
    std::set<std::string> Warned;
    std::optional<TGameProfile> Game; // --game
};

TExitStatus CheckLines(std::string_view name, const TLoadedFile& file, TCheckModels& models, TOutputSink& out);

// Each report is printed as it is found. A file that turns out unreadable has
// printed none: it fails before its first line is looked at.
TExitStatus CheckColorFile(std::string_view name, TCheckModels& models, TOutputSink& out)
{
    TFileBuffer lines;
    try {
        // The game's reading goes on behind a NUL.
        if (!ReadNamedFile(name, lines, models.Game ? TFileBuffer::TExtent::Whole : TFileBuffer::TExtent::UpToNul)) {
            out.Flush();
            return ReportNotAFile(name, ArgumentPath(name));
        }
    } catch (const TError& error) {
        out.Flush();
        return ReportFileFailure(name, ToolMessage(error));
    } catch (const std::bad_alloc&) {
        out.Flush();
        return ReportOutOfMemory(name);
    }
    try {
        return CheckLines(name, TLoadedFile(std::move(lines)), models, out);
    } catch (const std::bad_alloc&) {
        out.Flush();
        return ReportOutOfMemory(name);
    }
}

// The reports of the file read under the name `name`.
TExitStatus CheckLines(std::string_view name, const TLoadedFile& file, TCheckModels& models, TOutputSink& out)
{
    const std::optional<TIdeFile> ideFile = ChooseIde(name, models.Ide);
    if (ideFile) {
        out.Flush();
        if (!CanOpenIde(*ideFile)) return ExitFailed;
    }
    // Read before the first vehicle section's report; looked at once all are out.
    std::optional<TModelNumbers> found;
    TModelReader readModels;
    if (ideFile)
        readModels = [&](std::span<const std::string_view> names) {
            found = ReadModels(*ideFile, names);
            return *found;
        };

    TExitStatus status = ExitOk;
    const std::string shownName = TerminalText(name);
    // Reports go out in file order as they are found.
    CheckFileLines(
        file,
        [&](const TCheckReport& report) {
            AppendReport(shownName, report, out);
            if (report.Kind == TCheckReport::TKind::Error) status = ExitBrokenFile;
        },
        readModels, models.Game);
    // One warning per IDE, however many files it served.
    if (found && models.Warned.insert(ideFile->Name).second) {
        out.Flush();
        if (!ReportIdeMisfits(*ideFile, *found)) return ExitFailed;
    }
    return status;
}

} // namespace

int CheckColorFiles(std::span<const std::string_view> names, std::optional<std::string_view> ide,
                    std::optional<TGameProfile> game)
{
    int status = ExitOk;
    TOutputSink out(WriteOut);
    TCheckModels models{ide, {}, game};
    for (const std::string_view name : names) {
        const int fileStatus = CheckColorFile(name, models, out);
        if (fileStatus > status) status = fileStatus;
    }
    out.Flush();
    FinishOut();
    return status;
}

} // namespace Quorvels
