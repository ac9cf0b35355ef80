// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <mutex>

#include "TFileBuffer.h"
#include "TGameReading.h"
#include "TLargeBuffer.h"
#include "TPaddedText.h"
#include "TSectionIndex.h"
#include "TTextCodec.h"
#include "TVehicleTable.h"

namespace Quorvels {

// A colour file as read: its padded text, where its sections lie, the code
// page its texts are written in, and its vehicle sections. The head of the
// index is found when the file is taken on; the rest of the index, the code
// page and the vehicle table are each settled once, on first use, on whichever
// thread asks first (the others wait for it). The code page is decided from
// the whole colour section's lines, so every output decodes the same way.
class TLoadedFile {
public:
    // No file: no sections, the code page of a text without high bytes.
    TLoadedFile() noexcept = default;
    // Takes over the buffer of `lines`, whose text Text() then is.
    explicit TLoadedFile(TFileBuffer&& lines);
    TLoadedFile(TLoadedFile&&) noexcept = default;
    TLoadedFile& operator=(TLoadedFile&&) noexcept = default;

    TPaddedText Text() const noexcept { return TextView; }
    // Every byte of the file as read (TFileBuffer::WholeText): its BOM, and
    // for a file read whole what lies behind a NUL; Text() lies in it.
    TPaddedText WholeText() const noexcept { return WholeView; }
    // Whether WholeText() still holds every byte of the file (TFileBuffer::IsWhole,
    // and no Shrink gave any back): what a game's reading needs.
    bool IsWhole() const noexcept { return Whole; }

    // The index's head (TSectionIndex::FindHead): the colour section's start,
    // readable while another thread completes the rest.
    const TSectionIndex& Head() const noexcept;
    // The whole index. The first call completes it, searching for the colour
    // section's end from `colorLinesTo` on: a place up to which the colour
    // lines are known to hold no "end" (where a walk of them stopped), or
    // their start. Throws std::bad_alloc.
    const TSectionIndex& Sections(std::size_t colorLinesTo = 0) const;
    // The code page of the file's texts. Throws std::bad_alloc.
    const TTextCodec& Codec() const;
    // The vehicle sections read; empty when there are none. Throws std::bad_alloc.
    const TVehicleTable& Vehicles() const;
    // The game's reading of the whole text, settled once per profile. Only a
    // file read whole (TFileBuffer::TExtent::Whole) has the bytes behind a NUL
    // that it needs. Throws std::bad_alloc.
    const TGameReading& Game(TGameProfile profile) const;

    // Gives back the text behind its first `size` bytes (all of it for 0);
    // their padding stays. What the index, the code page and the vehicle table
    // need of the text must lie in front of `size`, or be settled before.
    // A file read whole keeps all of its text, for the game's reading.
    void Shrink(std::size_t size) noexcept;

private:
    struct TSettled {
        TSectionIndex Index;
        std::once_flag IndexOnce;
        std::once_flag CodecOnce;
        TTextCodec Codec;
        std::once_flag VehiclesOnce;
        TVehicleTable Vehicles;
        std::once_flag GameOnce[std::size(GameProfiles)];
        TGameReading Games[std::size(GameProfiles)];
    };

    TLargeBuffer Buffer;
    TPaddedText TextView;
    TPaddedText WholeView;
    bool KeepsWhole = false;
    bool Whole = false;
    std::unique_ptr<TSettled> Settled;
};

} // namespace Quorvels
