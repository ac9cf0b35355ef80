// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "DumpCheck.h"

#include <new>
#include <string>

#include "ColorCheck.h"
#include "DumpIo.h"
#include "Exception.h"
#include "SysUtils.h"
#include "TOutputSink.h"
#include "TStringList.h"
#include "VehicleCheck.h"

using namespace Quorvels;

namespace {

void AppendReports(std::string_view name, const std::vector<TCheckReport>& reports, TOutputSink& out)
{
    for (const TCheckReport& report : reports) {
        out.Text += name;
        out.Text += ':';
        out.Text += IntToStr(static_cast<std::int64_t>(report.Line));
        out.Text += report.Kind == TCheckReport::TKind::Error ? ": Fehler: " : ": Warnung: ";
        out.Text += report.Message;
        out.Text += '\n';
        out.Spill();
    }
}

// 0 no error, 1 errors, 2 the file could not be read.
int CheckColorFile(std::string_view name, TOutputSink& out)
{
    std::string failure;
    try {
        TStringList lines;
        const auto path = ArgumentPath(name);
        if (FileExists(path) && lines.LoadFromFile(path)) {
            std::vector<TCheckReport> reports = CheckColorLines(lines);
            AppendVehicleReports(lines, reports);
            AppendReports(name, reports, out);
            for (const TCheckReport& report : reports)
                if (report.Kind == TCheckReport::TKind::Error) return 1;
            return 0;
        }
        failure = "keine Datei";
    } catch (const Exception& e) {
        failure = ErrorBoxText(e.Message);
    } catch (const std::bad_alloc&) {
        failure = ErrorBoxText(OutOfMemoryMessage);
    }
    out.Flush();
    WriteErr("quorvels-dump: " + std::string(name) + ": " + failure + "\n");
    return 2;
}

} // namespace

int CheckColorFiles(std::span<const std::string_view> names)
{
    int status = 0;
    TOutputSink out(WriteOut);
    for (const std::string_view name : names) {
        const int fileStatus = CheckColorFile(name, out);
        if (fileStatus > status) status = fileStatus;
    }
    return status;
}
