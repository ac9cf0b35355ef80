// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "DumpCheck.h"

#include <new>
#include <string>

#include "ColorCheck.h"
#include "DumpIo.h"
#include "DumpStatus.h"
#include "Exception.h"
#include "SysUtils.h"
#include "TOutputSink.h"
#include "TStringList.h"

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

TExitStatus CheckColorFile(std::string_view name, TOutputSink& out)
{
    std::vector<TCheckReport> reports;
    try {
        TStringList lines;
        const auto path = ArgumentPath(name);
        if (!FileExists(path) || !lines.LoadFromFile(path)) {
            out.Flush();
            return ReportFileFailure(name, NotAFileMessage);
        }
        reports = CheckColorLines(lines);
    } catch (const Exception& error) {
        out.Flush();
        return ReportFileFailure(name, ErrorBoxText(error));
    } catch (const std::bad_alloc&) {
        out.Flush();
        return ReportFileFailure(name, ErrorBoxText(Exception(TErrorKind::OutOfMemory)));
    }
    AppendReports(name, reports, out);
    for (const TCheckReport& report : reports)
        if (report.Kind == TCheckReport::TKind::Error) return ExitBrokenFile;
    return ExitOk;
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
