// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "WindowText.h"

#include <QStringList>

#include <string>

#include "TTextCodec.h"
#include "VehicleLine.h"

namespace {

const QString Ellipsis = QStringLiteral("…");

// The first `limit` bytes of `bytes`, drawn back to the start of a UTF-8
// sequence the cut would split (a code page's text loses at most three bytes).
std::string_view Head(std::string_view bytes, std::size_t limit)
{
    std::size_t cut = limit;
    for (int back = 0; back < 3 && cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80; ++back)
        --cut;
    return bytes.substr(0, cut);
}

} // namespace

QString FileText(std::string_view bytes, const Quorvels::TColorTable& table, std::size_t limit)
{
    // A text cut short is decoded by its head alone.
    const bool cut = bytes.size() > limit;
    if (cut)
        bytes = Head(bytes, limit);
    // Most texts are plain ASCII, which needs no decoding pass.
    bool ascii = true;
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    QString text;
    if (ascii) {
        text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    } else {
        const std::string utf8 = table.Codec().ToUtf8(bytes);
        text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    }
    return cut ? text + Ellipsis : text;
}

QString ShownFileName(const std::filesystem::path& name)
{
    const std::u8string shown = name.filename().u8string();
    return QString::fromStdString(
        Quorvels::TTextCodec::NameText(std::string_view(reinterpret_cast<const char*>(shown.data()), shown.size())));
}

QString HexCodeText(std::uint32_t color)
{
    std::string hex;
    Quorvels::AppendHexCode(hex, color);
    return QString::fromLatin1(hex.data(), static_cast<qsizetype>(hex.size()));
}

QString VehicleToolTipLine(const Quorvels::TVehicleTable& vehicles, const Quorvels::TColorTable& table,
                           std::size_t color)
{
    if (!vehicles.HasSections())
        return {};
    // A name in both "car" and "car4", or repeated, is one vehicle here.
    const TToolTipVehicles shown = ToolTipVehicles(vehicles, color, Quorvels::SameVehicleName);
    if (shown.Names.empty())
        return QStringLiteral("Keine Fahrzeuge");
    QStringList names;
    for (const std::string_view name : shown.Names)
        names << FileText(name, table, CellTextLimit);
    QString line = QStringLiteral("Fahrzeuge: ") + names.join(QStringLiteral(", "));
    if (shown.More == 1)
        line += QStringLiteral(" und 1 weiteres");
    else if (shown.More > 1)
        line += QStringLiteral(" und %1 weitere").arg(shown.More);
    return line;
}
