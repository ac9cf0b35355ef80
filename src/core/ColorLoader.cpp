// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "ColorLoader.h"

#include <optional>
#include <system_error>

#include "ColorLine.h"
#include "Exception.h"
#include "SysUtils.h"
#include "ThreadedLoad.h"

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
[[noreturn]] QUORVELS_COLD void AddFailedRow(TColorTable& table, const TLineCut& line)
{
    const TColorRow row = ColorRow(line);
    table.AppendFailedRow(line, row);
    if (!row.HasImageIndex) throw Exception(InvalidFileMessage);
    ThrowConversionError(row.Texts[row.FailedText]);
}

// Gives back what the table's rows do not need when a load ends, either way.
struct TReleaseUnused {
    TColorTable& Table;
    ~TReleaseUnused() { Table.ReleaseUnused(); }
};

// The line routine: adds the row of a colour line, whose number is the table's
// row count (the rows of a load are numbered from 0 without gaps). An invalid
// line's row stays in the table, last, with what it got so far, and throws.
void AddColorLine(TColorTable& table, const TLineCut& line)
{
    if (ColorRow(line).HasSwatch) [[likely]]
        table.AppendRow(line);
    else
        AddFailedRow(table, line);
}

} // namespace

bool LoadColorFile(const std::filesystem::path& name, TColorTable& table)
{
    if (!FileExists(name)) return false;
    TStringList lines;
    // A large file's section is cut on threads while the file is still being read.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(name, error);
    std::optional<TPipelinedLoad> pipeline;
    if (!error && TPipelinedLoad::Suits(size)) pipeline.emplace(static_cast<std::size_t>(size), TPipelinedLoad::SplitFor(size));
    if (!lines.LoadFromFile(name, pipeline ? &*pipeline : nullptr)) return false;
    if (!pipeline || !LoadColorLines(lines, table, *pipeline)) LoadColorLines(lines, table);
    return true;
}

bool LoadColorLines(TStringList& lines, TColorTable& table, TPipelinedLoad& pipeline)
{
    const std::string_view text = lines.Text();
    std::size_t failedLine = std::string_view::npos;
    if (!pipeline.Finish(lines, table, failedLine)) return false;
    const TReleaseUnused release{table};
    if (failedLine != std::string_view::npos) AddFailedRow(table, CutLine(text, failedLine));
    return true;
}

void LoadColorLines(TStringList& lines, TColorTable& table) { LoadColorLines(lines, table, nullptr); }

void LoadColorLines(TStringList& lines, TColorTable& table, const TLoadSplit* split)
{
    const std::string_view text = lines.Text();
    std::size_t start = 0;
    std::size_t lineNumber = 0;
    const bool sectionFound = FindColorSection(text, start, lineNumber);
    const std::size_t sectionBytes = sectionFound ? text.size() - start : 0;
    const TLoadSplit chosen = split != nullptr ? *split : DefaultLoadSplit(sectionBytes);
    const bool threaded = chosen.Threads > 1;
    // Every row but a failing last one holds at least ",,#" and a line break: a
    // bound that only reserves address space. Threads need one row's room more
    // for each slice.
    table.Reset(lines.ReleaseBuffer(), text, text.size() / 3 + 1 + (threaded ? SliceCount(sectionBytes, chosen) : 0));
    const TReleaseUnused release{table};
    if (!sectionFound) throw Exception(InvalidFileMessage);
    if (threaded) {
        const std::size_t failedLine = LoadSectionOnThreads(text, start, table, chosen);
        if (failedLine != std::string_view::npos) AddFailedRow(table, CutLine(text, failedLine));
        return;
    }
    WalkColorLines(text, start, text.size(), lineNumber, [&](const TLineCut& line, std::size_t) {
        AddColorLine(table, line);
        return true;
    });
}

} // namespace Quorvels
