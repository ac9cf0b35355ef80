// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "ColorLoader.h"

#include "ColorLine.h"
#include "TError.h"
#include "Strings.h"
#include "System.h"
#include "LineBreaks.h"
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
[[noreturn]] QUORVELS_COLD void AddFailedRow(TColorTable& table, const TLineCut& line, std::size_t lineNumber)
{
    const TColorRow row = ColorRow(line);
    table.AppendFailedRow(line, row);
    // The value is read in the code page the table shows its texts in.
    TError error = row.HasColorTexts ? TError::NotAnInteger(row.Texts[row.FailedText], table.Codec())
                                        : TError(TErrorKind::InvalidFile);
    error.Line = lineNumber;
    throw error;
}

// The same for the line that starts at byte `offset` of `text`, as the threads
// report it: its number is counted only now, on the way out.
[[noreturn]] QUORVELS_COLD void AddFailedRowAt(TColorTable& table, TPaddedText text, std::size_t offset)
{
    AddFailedRow(table, CutLine(text, offset), 1 + CountLineBreaks(text, 0, offset));
}

// Gives back what the table's rows do not need when a load ends, either way.
struct TReleaseUnused {
    TColorTable& Table;
    ~TReleaseUnused() { Table.ReleaseUnused(); }
};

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

bool LoadColorFile(const std::filesystem::path& name, TColorTable& table, TFileBuffer::TExtent extent)
{
    if (!FileExists(name)) return false;
    TFileBuffer lines;
    if (!lines.LoadFromFile(name, extent)) return false;
    try {
        LoadColorLines(lines, table);
    } catch (TError& error) {
        // Where the fault is: the file, besides the line.
        if (error.FileName.empty()) error.FileName = System::FullPath(name);
        throw;
    }
    return true;
}

void LoadColorLines(TFileBuffer& lines, TColorTable& table) { LoadColorLines(lines, table, nullptr); }

void LoadColorLines(TFileBuffer& lines, TColorTable& table, const TLoadSplit* split)
{
    TLoadedFile file(std::move(lines));
    const TPaddedText text = file.Text();
    const TSectionIndex& head = file.Head();
    const bool sectionFound = head.HasColorSection();
    const std::size_t start = head.ColorBegin();
    const std::size_t lineNumber = head.ColorLine();
    const std::size_t sectionBytes = sectionFound ? text.size() - start : 0;
    const TLoadSplit chosen = split != nullptr ? *split : LoadSplitFor(sectionBytes);
    const bool threaded = chosen.Threads > 1;
    const std::vector<TLineSlice> slices =
        threaded ? SliceLines(text, start, sectionFound ? text.size() : start, chosen.SliceBytes, TLineRule::File)
                 : std::vector<TLineSlice>();
    // Every row but a failing last one holds at least ",,#" and a line break: a
    // bound that only reserves address space. Threads need one row's room more
    // for each slice.
    table.Reset(std::move(file), text.size() / 3 + 1 + slices.size());
    const TReleaseUnused release{table};
    if (!sectionFound) throw TError(TErrorKind::InvalidFile);
    if (threaded) {
        const std::size_t failedLine = LoadSectionOnThreads(text, slices, table, chosen.Threads);
        if (failedLine != std::string_view::npos) AddFailedRowAt(table, text, failedLine);
        return;
    }
    WalkColorLines(text, start, text.size(), lineNumber, [&](const TLineCut& line, std::size_t number) {
        AddColorLine(table, line, number);
        return true;
    });
}

} // namespace Quorvels
