// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "DumpModels.h"

#include <cstdint>

#include "DumpFiles.h"
#include "DumpIo.h"
#include "DumpStatus.h"
#include "Strings.h"
#include "System.h"
#include "TError.h"

namespace Quorvels {

// Finds the vehicles.ide that goes with a colour file, tests that it opens, reads model numbers
// from it and warns of lines that do not fit. A TIdeFile carries both the path to open and the
// name to print through these steps. ChooseIde lets --ide win, then looks beside the colour file,
// and gives none when that finds nothing.
std::optional<TIdeFile> ChooseIde(std::string_view colorFile, std::optional<std::string_view> ide)
{
    if (ide) return TIdeFile{ArgumentPath(*ide), std::string(*ide)};
    if (IsStandardInput(colorFile)) return std::nullopt;
    const std::optional<std::filesystem::path> found = FindIdeBeside(ArgumentPath(colorFile));
    if (!found) return std::nullopt;
    // u8string gives UTF-8 whatever the platform's native path encoding. For "data/carcols.dat"
    // and a found "VEHICLES.IDE" the name becomes "data/VEHICLES.IDE".
    const std::u8string spelled = found->filename().u8string();
    std::string name(colorFile.substr(0, colorFile.size() - BaseName(colorFile).size()));
    name.append(spelled.begin(), spelled.end());
    return TIdeFile{*found, name};
}

bool CanOpenIde(const TIdeFile& ide)
{
    try {
        // ReportNotAFile can itself throw TError; inside this try that too ends in a message and
        // false.
        if (!FileExists(ide.Path)) {
            (void)ReportNotAFile(ide.Name, ide.Path);
            return false;
        }
        // ReadModels gets the path, not this handle, so the file may change in between;
        // ListedOrNone allows for that.
        const System::TFile file(ide.Path);
        if (file.IsRegular()) return true;
        (void)ReportNotAFile(ide.Name, ide.Path);
    } catch (const TError& error) {
        (void)ReportFileFailure(ide.Name, ToolMessage(error));
    }
    return false;
}

namespace {

// An IDE no longer a regular file since it was opened: as if it listed nothing.
TModelNumbers ListedOrNone(std::optional<TModelNumbers>&& models)
{
    return models ? std::move(*models) : TModelNumbers();
}

} // namespace

TModelNumbers ReadModels(const TIdeFile& ide, const TVehicleTable& vehicles)
{
    // The table's names are looked up where they stand.
    return ListedOrNone(TModelNumbers::ReadFile(ide.Path, vehicles));
}

TModelNumbers ReadModels(const TIdeFile& ide, std::span<const std::string_view> names)
{
    return ListedOrNone(TModelNumbers::ReadFile(ide.Path, names));
}

bool ReportIdeMisfits(const TIdeFile& ide, const TModelNumbers& models)
{
    const std::size_t count = models.MisfitCount();
    // Having nothing to warn of counts as success: false means a failed write.
    if (count == 0) return true;
    const std::string line = NumberText(models.FirstMisfitLine());
    const std::string misfit(IdeMisfitText(models.FirstMisfit()));
    const std::string what = count == 1
        ? "1 Zeile des Abschnitts cars passt nicht und wird übersprungen (Zeile " + line + ": " + misfit + ")"
        : NumberText(count) + " Zeilen des Abschnitts cars passen nicht und werden übersprungen (die erste: Zeile "
            + line + ", " + misfit + ")";
    return WriteMessage("quorvels-dump: " + ide.Name + ": Warnung: " + what);
}

} // namespace Quorvels
