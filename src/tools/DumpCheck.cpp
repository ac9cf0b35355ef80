// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "DumpCheck.h"

#include <new>
#include <string>
#include <vector>

#include "ColorCheck.h"
#include "DumpFiles.h"
#include "DumpIo.h"
#include "DumpStatus.h"
#include "TError.h"
#include "Strings.h"
#include "TOutputSink.h"
#include "TFileBuffer.h"
#include "OrderedWork.h"
#include "TTextCodec.h"
#include "ThreadPolicy.h"
#include "VehicleCheck.h"

using namespace Quorvels;

namespace {

void AppendReport(std::string_view name, const TCheckReport& report, TOutputSink& out)
{
    out.Text += name;
    out.Text += ':';
    AppendDecimal(out.Text, static_cast<std::int64_t>(report.Line));
    out.Text += report.Kind == TCheckReport::TKind::Error ? ": Fehler: " : ": Warnung: ";
    // Shown as names are: a file's control bytes never reach the terminal.
    out.Text += TTextCodec::NameText(report.Message);
    out.Text += '\n';
    out.Spill();
}

// The vehicle sections' reports of a text. For a large text they are found
// beside the colour section's check, as finding the sections walks the whole
// text; Get() waits for them.
class TVehicleReports {
public:
    explicit TVehicleReports(const TFileBuffer& lines)
        : Finder([this, &lines] { AppendVehicleReports(lines, Reports, MaxQuotedValue); }, ThreadsFor(lines.Text().size()) > 1)
    {
    }

    // Throws what finding them threw (memory running out).
    const std::vector<TCheckReport>& Get()
    {
        Finder.Wait();
        return Reports;
    }

private:
    std::vector<TCheckReport> Reports;
    TBackgroundWork Finder;
};

TExitStatus CheckLines(std::string_view name, const TFileBuffer& lines, TOutputSink& out);

// Each report is printed as it is found. A file that turns out unreadable has
// printed none: it fails before its first line is looked at.
TExitStatus CheckColorFile(std::string_view name, TOutputSink& out)
{
    TFileBuffer lines;
    try {
        if (!ReadNamedFile(name, lines)) {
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
        return CheckLines(name, lines, out);
    } catch (const std::bad_alloc&) {
        out.Flush();
        return ReportOutOfMemory(name);
    }
}

// The reports of the lines read from file `name`.
TExitStatus CheckLines(std::string_view name, const TFileBuffer& lines, TOutputSink& out)
{
    TExitStatus status = ExitOk;
    const std::string shownName = TTextCodec::NameText(name);
    const auto print = [&](const TCheckReport& report) {
        AppendReport(shownName, report, out);
        if (report.Kind == TCheckReport::TKind::Error) status = ExitBrokenFile;
    };
    // The vehicle sections' few reports go out in file order among the colour
    // section's, which are printed as they are found.
    TVehicleReports vehicles(lines);
    std::size_t nextVehicle = 0;
    CheckColorLines(
        lines,
        [&](const TCheckReport& report) {
            const std::vector<TCheckReport>& vehicleReports = vehicles.Get();
            for (; nextVehicle < vehicleReports.size() && vehicleReports[nextVehicle].Line < report.Line; ++nextVehicle)
                print(vehicleReports[nextVehicle]);
            print(report);
        },
        MaxQuotedValue);
    const std::vector<TCheckReport>& vehicleReports = vehicles.Get();
    for (; nextVehicle < vehicleReports.size(); ++nextVehicle) print(vehicleReports[nextVehicle]);
    return status;
}

} // namespace

int CheckColorFiles(std::span<const std::string_view> names)
{
    int status = ExitOk;
    TOutputSink out(WriteOut);
    for (const std::string_view name : names) {
        const int fileStatus = CheckColorFile(name, out);
        if (fileStatus > status) status = fileStatus;
    }
    out.Flush();
    FinishOut();
    return status;
}
