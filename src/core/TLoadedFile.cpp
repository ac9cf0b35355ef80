// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TLoadedFile.h"

#include <algorithm>

namespace Quorvels {

namespace {

// Holds a read file's buffer and the views into it, and derives the section index, code page,
// vehicle table and game readings on demand. The const getters may be called from several threads:
// a once_flag guards each result, and a call that throws leaves its flag unset, so the next call
// tries again. The code page and the vehicle table go through Sections() first, while a game's
// reading needs only the whole text. Without Settled (default-constructed or moved from), getters
// return shared empty objects.
const TSectionIndex& NoSections()
{
    static const TSectionIndex none = TSectionIndex::Find(TPaddedText());
    return none;
}

} // namespace

TLoadedFile::TLoadedFile(TFileBuffer&& lines)
    : TextView(lines.Text()), WholeView(lines.WholeText()), KeepsWhole(lines.ReadsWhole()), Whole(lines.IsWhole()),
      Settled(std::make_unique<TSettled>())
{
    Settled->Index = TSectionIndex::FindHead(TextView);
    Buffer = lines.ReleaseBuffer();
}

const TSectionIndex& TLoadedFile::Head() const noexcept { return Settled ? Settled->Index : NoSections(); }

const TSectionIndex& TLoadedFile::Sections(std::size_t colorLinesTo) const
{
    if (!Settled) return NoSections();
    TSettled& settled = *Settled;
    std::call_once(settled.IndexOnce, [&] {
        // Only the call that completes the index has its `colorLinesTo` used. The default 0 is
        // raised to the colour section's start: with ColorBegin() at 120, the search starts at
        // 120.
        settled.Index.FindRest(TextView, std::max(colorLinesTo, settled.Index.ColorBegin()));
    });
    return settled.Index;
}

const TTextCodec& TLoadedFile::Codec() const
{
    static const TTextCodec noCodec = TTextCodec::Detect({});
    if (!Settled) return noCodec;
    const TSectionIndex& sections = Sections();
    TSettled& settled = *Settled;
    std::call_once(settled.CodecOnce, [&] { settled.Codec = TTextCodec::Detect(sections.ColorLines(TextView)); });
    return settled.Codec;
}

const TVehicleTable& TLoadedFile::Vehicles() const
{
    static const TVehicleTable noVehicles;
    if (!Settled) return noVehicles;
    const TSectionIndex& sections = Sections();
    TSettled& settled = *Settled;
    std::call_once(settled.VehiclesOnce, [&] {
        // Without vehicle sections the table stays as default-constructed, and the flag still
        // counts as done.
        if (sections.HasVehicleSections()) settled.Vehicles = TVehicleTable::Read(TextView, sections);
    });
    return settled.Vehicles;
}

const TGameReading& TLoadedFile::Game(TGameProfile profile) const
{
    static const TGameReading noReading;
    if (!Settled) return noReading;
    const auto at = static_cast<std::size_t>(profile);
    TSettled& settled = *Settled;
    std::call_once(settled.GameOnce[at], [&] { settled.Games[at] = TGameReading::Read(WholeView, profile); });
    return settled.Games[at];
}

// Writes the views without a lock, so no other thread may be in a getter meanwhile.
void TLoadedFile::Shrink(std::size_t size) noexcept
{
    if (Buffer.Data() == nullptr || KeepsWhole) return;
    // Settled survives, so results already derived stay readable.
    if (size == 0) {
        Buffer = TLargeBuffer();
        TextView = WholeView = TPaddedText();
        Whole = false;
        return;
    }
    // Whole only while nothing behind the new end is given back.
    if (TextView.data() + size != WholeView.data() + WholeView.size()) Whole = false;
    TextView = TextView.Prefix(size);
    // Both views must end at the same byte: with a 3-byte BOM in front and `size` 100, WholeView
    // keeps 103.
    WholeView = WholeView.Prefix(static_cast<std::size_t>(TextView.data() - WholeView.data()) + size);
    Buffer.Shrink(static_cast<std::size_t>(TextView.data() - Buffer.Data()) + size + TPaddedText::Padding);
}

} // namespace Quorvels
