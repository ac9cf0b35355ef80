// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ColorLine.h"
#include "TLargeBuffer.h"
#include "TLoadedFile.h"
#include "TPaddedText.h"
#include "TSectionIndex.h"
#include "TTextCodec.h"
#include "TVehicleTable.h"

namespace Quorvels {

// The rows of a load and their swatches. Row i's number is i; its column texts
// are, in order, red, green, blue and the comment. Swatch i belongs to row i;
// a swatch is its colour value.
//
// The table owns the loaded file (TLoadedFile) and keeps of each row only where
// its trimmed line starts (4 bytes): the texts are views into its text, cut again
// from the line when asked for, by CutLine and ColorRow as during the load. Only
// the last row of a failed load, which may lack texts or its swatch, is kept
// whole. The offsets sit in one block reserved for the most rows the text can
// hold; only the pages written become resident. After the load the table gives
// back the file's bytes behind the last row's line (or behind the colour section
// and the last vehicle section, when the file has one), and the unused offsets.
class TColorTable {
public:
    std::size_t RowCount() const noexcept { return Rows; }
    // Row `row` (< RowCount()) with its texts and swatch.
    TColorRow Row(std::size_t row) const noexcept;
    // The trimmed line of the file that row `row` (< RowCount()) was made from.
    std::string_view Line(std::size_t row) const noexcept;
    // Where that line starts in SourceText(), known without cutting it.
    std::size_t LineStart(std::size_t row) const noexcept
    {
        if (HasFailedRow && row + 1 == Rows) return static_cast<std::size_t>(FailedLine.data() - TextView.data());
        return Offset(row);
    }
    // The loaded file's text up to the end of the last row's line, which every
    // row's line lies in.
    TPaddedText SourceText() const noexcept { return TextView; }

    int TextCount(std::size_t row) const noexcept { return Row(row).TextCount; }
    // Column text `index` (0 red, 1 green, 2 blue, 3 comment); "" past TextCount.
    std::string_view Text(std::size_t row, int index) const noexcept;
    // The row's line has red, green and blue texts (converted or not): it passed the text-count check.
    bool HasColorTexts(std::size_t row) const noexcept { return Row(row).HasColorTexts; }

    // Every row has its swatch but a failed load's last one.
    std::size_t SwatchCount() const noexcept { return Rows - (HasFailedRow ? 1 : 0); }
    // The colour of the row's swatch, if it has one.
    [[nodiscard]] bool RowSwatch(std::size_t row, std::uint32_t& color) const noexcept;

    // The loaded file the rows were cut from: its text (as far as the table
    // kept it), its section index, code page and vehicle sections.
    const TLoadedFile& File() const noexcept { return LoadedFile; }
    // The file's section index, completed from where the rows end.
    const TSectionIndex& Sections() const;
    // The code page the file's texts are shown in: decided from the whole
    // colour section's lines, before the load gives any of them back.
    const TTextCodec& Codec() const;
    // The file's vehicle sections, read on first use after a load from the
    // text the table kept for them. Empty (no sections) when the file has none.
    // Throws std::bad_alloc when memory runs out.
    const TVehicleTable& Vehicles() const;

    // Empties rows and swatches and takes on `file`, whose text the following
    // rows point into; room is reserved for `maxRows` rows.
    void Reset(TLoadedFile file, std::size_t maxRows);
    void Clear() noexcept;

    // Appends the row of `line`, a colour line of the table's text whose row
    // came out whole (texts and swatch). Throws TError when
    // memory runs out.
    void AppendRow(const TLineCut& line)
    {
        if (Rows == Capacity) Grow();
        RowSlots()[Rows++] = SlotValue(line);
        LastLineEnd = line.Line + line.Tail;
    }
    // A load on several threads writes its rows' offsets itself, each thread
    // into slots of its own, then appends them in file order: the slots of the
    // room reserved by Reset, and what a row's slot holds.
    std::uint32_t* RowSlots() noexcept { return reinterpret_cast<std::uint32_t*>(LineMemory.Data()); }
    std::uint32_t SlotValue(const TLineCut& line) const noexcept
    {
        return static_cast<std::uint32_t>(line.Line + line.Lead - TextView.data());
    }
    // Appends the `count` rows whose slots were written at [from, from + count)
    // (from >= RowCount()); the last one's line ends at `lastLineEnd`.
    void AppendSlotRows(std::size_t from, std::size_t count, const char* lastLineEnd) noexcept;
    // Appends the row a failed line left; it stays the last row.
    void AppendFailedRow(const TLineCut& line, const TColorRow& row);

    // Gives back what the rows do not need: the text behind the last row's line,
    // but for the vehicle sections', and the offsets' unused room. Called when
    // a load ends, either way.
    void ReleaseUnused() noexcept;

    // Whether the loads from now on keep what a check of the file (CheckFile)
    // reads as well: all of it, past a NUL too, which a game's reading takes
    // (such a load reads the file whole: LoadColorFile's TExtent::Whole).
    void KeepCheckedText(bool keep) noexcept { KeepsCheckedText = keep; }
    bool KeepsChecked() const noexcept { return KeepsCheckedText; }
    // Whether File() still holds all a check of it reads.
    bool HoldsCheckedText() const noexcept { return HoldsChecked; }

private:
    void Grow();
    // Where row `row`'s trimmed line starts in the text.
    std::uint32_t Offset(std::size_t row) const noexcept
    {
        return reinterpret_cast<const std::uint32_t*>(LineMemory.Data())[row];
    }

    TLoadedFile LoadedFile;
    // The rows' text: the file's up to the end of the last row's line.
    TPaddedText TextView;
    TLargeBuffer LineMemory;
    std::size_t Capacity = 0;
    std::size_t Rows = 0;
    const char* LastLineEnd = nullptr;
    TColorRow FailedRow;
    std::string_view FailedLine;
    bool HasFailedRow = false;
    bool KeepsCheckedText = false;
    bool HoldsChecked = true;
};

} // namespace Quorvels
