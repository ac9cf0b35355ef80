// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

#include "TLargeBuffer.h"
#include "TPaddedText.h"

namespace Quorvels {

namespace System {
class TFile;
}
struct TLoadSplit;

// The loader's lines: a file buffer, the whole text in one block,
// whose lines are cut on demand by CutLine (ColorLine.h), so a million-line
// file costs no per-line memory.
//
// The text ends at the first NUL byte: nothing behind it becomes a line, and
// of a file nothing behind it is read but the few pieces read ahead, unless
// the whole file is asked for (the game's reading, for which a NUL ends only
// its line). A UTF-8 byte-order mark at the very start is not part of the
// first line.
class TFileBuffer {
public:
    // How far a file is read: up to its first NUL, or all of it.
    enum class TExtent { UpToNul, Whole };

    TFileBuffer() = default;
    TFileBuffer(TFileBuffer&&) noexcept = default;
    TFileBuffer& operator=(TFileBuffer&&) noexcept = default;

    // Reads the file in chunks: the size it had when opened (a file of size 0,
    // as the system's own files show, up to its end), or up to its first NUL.
    // A file whose size or change time differs after the read is read once
    // more, as it is then; one that changed again throws TErrorKind::Changed,
    // and one that cannot be opened or read, or when memory runs out, TError
    // too. Returns false (and keeps the old text) when the name turned out not
    // to be a regular file after all.
    bool LoadFromFile(const std::filesystem::path& name, TExtent extent = TExtent::UpToNul);
    // The same with a file of a size read in pieces of pieces->SliceBytes on
    // pieces->Threads threads, or as LoadFromFile above chooses when it is
    // null: tests read small files in many pieces.
    bool LoadFromFile(const std::filesystem::path& name, TExtent extent, const TLoadSplit* pieces);
    // The same for standard input, up to its end or its first NUL, in the same
    // chunks and within the same MaxSize. Throws TError naming it "-".
    void LoadFromStandardInput(TExtent extent = TExtent::UpToNul);

    // Takes a copy of `bytes` up to their first NUL (or all of them) as the
    // file's contents (tests, fuzzing).
    void SetText(std::string_view bytes, TExtent extent = TExtent::UpToNul);

    // The bytes the lines are cut from: no BOM, no NUL, padded behind.
    TPaddedText Text() const noexcept { return TextView; }
    // Every byte read, the BOM and what lies behind a NUL included (for a
    // file read whole), padded behind; Text() lies in it.
    TPaddedText WholeText() const noexcept { return WholeView; }
    // Whether it was asked to read the file whole (the game's reading keeps it so).
    bool ReadsWhole() const noexcept { return ReadWhole; }
    // Whether WholeText() holds every byte of the file: read whole, or no NUL stopped the read.
    bool IsWhole() const noexcept { return ReadWhole || !StoppedAtNul; }

    // Hands the buffer over to a new owner; Text() stays valid for as long as
    // that owner keeps the buffer.
    TLargeBuffer ReleaseBuffer() noexcept { return std::move(Buffer); }

    // The seam where tests change a file between its read and the look at
    // whether it changed meanwhile, as another program may by chance: called
    // with the file's name after each read of a named file. None by default.
    using TAfterRead = std::function<void(const std::filesystem::path&)>;
    static void SetAfterRead(TAfterRead afterRead);

    // Texts are addressed by 32-bit offsets, so larger files are refused as out of memory.
    static constexpr std::size_t MaxSize = 0xFFFFFFFFu - TPaddedText::Padding;

private:
    void Adopt(TLargeBuffer buffer, std::size_t size, TExtent extent, bool stoppedAtNul) noexcept;

    TLargeBuffer Buffer;
    TPaddedText TextView;
    TPaddedText WholeView;
    bool ReadWhole = false;
    bool StoppedAtNul = false;
};

} // namespace Quorvels
