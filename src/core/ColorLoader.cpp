// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "ColorLoader.h"

#include "ColorLine.h"
#include "Exception.h"
#include "System.h"

// Keeps a failure path out of the hot loop; GCC and clang also place it apart.
#if defined(__GNUC__)
#define QUORVELS_COLD [[gnu::noinline, gnu::cold]]
#else
#define QUORVELS_COLD __declspec(noinline)
#endif

namespace Quorvels {

namespace {

// Appends the row of a line whose row did not come out whole, and throws its
// error. Cut again here, so the usual line's way needs nothing of the row but
// whether it came out whole.
[[noreturn]] QUORVELS_COLD void AddFailedRow(TColorTable& table, const TLineCut& line, std::size_t lineNumber)
{
    const TColorRow row = ColorRow(line);
    table.AppendFailedRow(line, row);
    // The value is read in the code page the table shows its texts in.
    Exception error = row.HasImageIndex ? Exception::NotAnInteger(row.Texts[row.FailedText], table.Codec())
                                        : Exception(TErrorKind::InvalidFile);
    error.Line = lineNumber;
    throw error;
}

// The line routine: adds the row of a colour line, whose number is the table's
// row count (the rows of a load are numbered from 0 without gaps). An invalid
// line's row stays in the table, last, with what it got so far, and throws.
void AddColorLine(TColorTable& table, const TLineCut& line, std::size_t lineNumber)
{
    if (ColorRow(line).HasSwatch) [[likely]]
        table.AppendRow(line);
    else
        AddFailedRow(table, line, lineNumber);
}

} // namespace

bool LoadColorFile(const std::filesystem::path& name, TColorTable& table)
{
    if (!FileExists(name)) return false;
    TStringList lines;
    if (!lines.LoadFromFile(name)) return false;
    try {
        LoadColorLines(lines, table);
    } catch (Exception& error) {
        // Where the fault is: the file, besides the line.
        if (error.FileName.empty()) error.FileName = System::FullPath(name);
        throw;
    }
    return true;
}

void LoadColorLines(TStringList& lines, TColorTable& table)
{
    const std::string_view text = lines.Text();
    // Every row but a failing last one holds at least ",,#" and a line break: a
    // bound that only reserves address space.
    table.Reset(lines.ReleaseBuffer(), text, text.size() / 3 + 1);
    struct TRelease {
        TColorTable& Table;
        ~TRelease() { Table.ReleaseUnused(); }
    } release{table};
    const bool sectionFound = WalkColorSection(text, [&](const TLineCut& line, std::size_t lineNumber) {
        AddColorLine(table, line, lineNumber);
        return true;
    });
    if (!sectionFound) throw Exception(TErrorKind::InvalidFile);
}

} // namespace Quorvels
