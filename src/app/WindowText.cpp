// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "WindowText.h"

#include <QStringList>

#include <string>

#include "DecodedText.h"
#include "VehicleLine.h"

QString FileText(std::string_view bytes, const Quorvels::TColorTable& table, std::size_t limit)
{
    // A text cut short is decoded by its head alone, never half a character.
    const bool cut = bytes.size() > limit;
    if (cut)
        bytes = bytes.substr(0, Quorvels::CharacterStart(bytes, limit));
    // Most texts are plain ASCII, which needs no decoding pass.
    QString text;
    if (Quorvels::IsAscii(bytes)) {
        text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    } else {
        const std::string utf8 = table.Codec().ToUtf8(bytes);
        text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    }
    return cut ? text + QString::fromUtf8(Quorvels::Ellipsis.data(), Quorvels::Ellipsis.size()) : text;
}

QString HexCodeText(std::uint32_t color)
{
    std::string hex;
    Quorvels::AppendHexCode(hex, color);
    return QString::fromLatin1(hex.data(), static_cast<qsizetype>(hex.size()));
}

QString VehicleToolTipLine(const Quorvels::TColorTable& table, std::size_t color)
{
    const Quorvels::TVehicleTable& vehicles = table.Vehicles();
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
