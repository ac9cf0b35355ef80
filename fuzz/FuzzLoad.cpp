// Feeds arbitrary bytes to the loader, and checks every outcome against a plain
// reading line by line with the runtime functions: the same rows, texts,
// swatches and message. Any difference, crash or sanitizer report is a finding.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ColorLoader.h"
#include "PlainLoader.h"
#include "Exception.h"
#include "SysUtils.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TColorTable fast;
    TColorTable plain;
    Check(Load(bytes, fast) == LoadLineByLine(bytes, plain));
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
