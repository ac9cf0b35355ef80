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

// The loader's lines: a file buffer, the whole text in one block,
// whose lines are cut on demand by CutLine (ColorLine.h), so a million-line
// file costs no per-line memory.
//
// The text ends at the first NUL byte: nothing behind it becomes a line, and
// of a file nothing behind it is read but the few pieces read ahead. A UTF-8
// byte-order mark at the very start is not part of the first line.
class TFileBuffer {
public:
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
    bool LoadFromFile(const std::filesystem::path& name);
    // The same for standard input, up to its end or its first NUL, in the same
    // chunks and within the same MaxSize. Throws TError naming it "-".
    void LoadFromStandardInput();

    // Takes a copy of `bytes` up to their first NUL as the file's contents (tests, fuzzing).
    void SetText(std::string_view bytes);

    // The bytes the lines are cut from: no BOM, no NUL, padded behind.
    TPaddedText Text() const noexcept { return TextView; }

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
    void Adopt(TLargeBuffer buffer, std::size_t size) noexcept;

    TLargeBuffer Buffer;
    TPaddedText TextView;
};

} // namespace Quorvels
