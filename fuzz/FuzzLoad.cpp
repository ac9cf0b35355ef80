// Feeds arbitrary bytes to the loader, and checks every outcome against a plain
// reading line by line with the runtime functions: the same rows, texts,
// swatches and message. The check of the same bytes must find its first error
// where the load stopped, with the same message, and none when it did not stop.
// Any difference, crash or sanitizer report is a finding.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ColorCheck.h"
#include "ColorLoader.h"
#include "PlainLoader.h"
#include "Exception.h"
#include "SysUtils.h"
#include "TLineNumbers.h"

using namespace Quorvels;

namespace {

std::string Load(std::string_view bytes, TColorTable& table)
{
    TStringList lines;
    lines.SetText(bytes);
    try {
        LoadColorLines(lines, table);
    } catch (const Exception& e) {
        return e.Message;
    }
    return {};
}

void Check(bool condition)
{
    if (!condition) std::abort();
}

void CheckAgreesWithLoad(std::string_view bytes, const TColorTable& table, const std::string& message)
{
    TStringList lines;
    lines.SetText(bytes);
    const std::vector<TCheckReport> reports = CheckColorLines(lines);
    const TCheckReport* firstError = nullptr;
    for (const TCheckReport& report : reports)
        if (report.Kind == TCheckReport::TKind::Error) {
            firstError = &report;
            break;
        }
    Check(message.empty() == (firstError == nullptr));
    TLineNumbers numbers(table);
    std::size_t previous = 0;
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        const std::size_t line = numbers.Line(row);
        Check(line > previous);
        previous = line;
    }
    if (firstError == nullptr) return;
    Check(firstError->Message == ErrorBoxText(message));
    const bool stoppedOnRow = table.SwatchCount() < table.RowCount();
    Check(firstError->Line == (stoppedOnRow ? previous : 1));
    Check(firstError->Number == (stoppedOnRow ? static_cast<long long>(table.RowCount()) - 1 : -1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TColorTable fast;
    TColorTable plain;
    const std::string message = Load(bytes, fast);
    Check(message == LoadLineByLine(bytes, plain));
    CheckAgreesWithLoad(bytes, fast, message);
    Check(fast.RowCount() == plain.RowCount());
    Check(fast.SwatchCount() == plain.SwatchCount());
    for (std::size_t row = 0; row < fast.RowCount(); ++row) {
        Check(fast.TextCount(row) == plain.TextCount(row));
        Check(fast.HasImageIndex(row) == plain.HasImageIndex(row));
        for (int i = 0; i < fast.TextCount(row); ++i) Check(fast.Text(row, i) == plain.Text(row, i));
        std::uint32_t a = 0, b = 0;
        Check(fast.RowSwatch(row, a) == plain.RowSwatch(row, b) && a == b);
        (void)DisplayText(fast.Text(row, 3));
    }
    return 0;
}
