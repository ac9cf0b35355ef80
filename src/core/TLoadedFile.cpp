// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TLoadedFile.h"

#include <algorithm>

namespace Quorvels {

namespace {

const TSectionIndex& NoSections()
{
    static const TSectionIndex none = TSectionIndex::Find(TPaddedText());
    return none;
}

} // namespace

TLoadedFile::TLoadedFile(TFileBuffer&& lines) : TextView(lines.Text()), Settled(std::make_unique<TSettled>())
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
        if (sections.HasVehicleSections()) settled.Vehicles = TVehicleTable::Read(TextView, sections);
    });
    return settled.Vehicles;
}

void TLoadedFile::Shrink(std::size_t size) noexcept
{
    if (Buffer.Data() == nullptr) return;
    if (size == 0) {
        Buffer = TLargeBuffer();
        TextView = TPaddedText();
        return;
    }
    TextView = TextView.Prefix(size);
    Buffer.Shrink(static_cast<std::size_t>(TextView.data() - Buffer.Data()) + size + TPaddedText::Padding);
}

} // namespace Quorvels
